#pragma once

#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <QString>

namespace platform {
class DisplayObjectContainer;
}

namespace sky {

// Puts text fields into the text places of named graphics.
class GraphicTextField {
public:
    // Replaces the placeholder child `name` of `part` by a text field of its
    // place and size, named the same, in the format: one line, embedded
    // fonts, not selectable, taking no taps. Null when the part has no such child.
    static platform::TextFieldPtr replace(platform::DisplayObjectContainer& part, const QString& name,
                                          const platform::TextFormat& format);
};

} // namespace sky
