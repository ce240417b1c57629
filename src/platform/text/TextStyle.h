#pragma once

#include "platform/text/TextFormat.h"

#include <QVariantMap>

#include <optional>

namespace platform {

// How a tag shows: inline (a span within its paragraph), as a paragraph of
// its own, or not at all.
enum class TextDisplay { Inline, Block, None };

// The properties of one style-sheet selector.
struct TextStyle {
    TextFormat format;
    std::optional<TextDisplay> display;

    // From the properties of a style object: color ("#rrggbb"), fontFamily,
    // fontSize, fontWeight ("bold", "normal"), fontStyle ("italic",
    // "normal"), leading, letterSpacing, textAlign ("left", "center",
    // "right", "justify"), textDecoration ("underline", "none"), marginLeft,
    // marginRight, textIndent, display ("inline", "block", "none"). Numbers
    // may be given as numbers or texts ("28", "28px"). Unknown names and
    // unreadable values are left out.
    static TextStyle fromProperties(const QVariantMap& properties);

    bool operator==(const TextStyle&) const = default;
};

} // namespace platform
