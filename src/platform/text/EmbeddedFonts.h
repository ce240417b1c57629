#pragma once

#include <QFont>
#include <QString>

namespace platform {

// The typefaces shipped in assets/fonts/ and the names text uses for them.
// Text fields draw with these only: any other font name falls back to
// RegularFont, and no system font is merged in for missing characters.
//   RegularFont  DejaVu Sans
//   BoldFont     DejaVu Sans Bold (always bold)
//   ButtonFont   DejaVu Sans Condensed Bold (always bold)
class EmbeddedFonts {
public:
    inline static const QString REGULAR = QStringLiteral("RegularFont");
    inline static const QString BOLD = QStringLiteral("BoldFont");
    inline static const QString BUTTON = QStringLiteral("ButtonFont");

    // Registers the font files once per process; a programming error when
    // a file is missing. Text fields call it on first use.
    static void registerFonts();
    // The font for a name at a size in px. Hinting is off and metrics are
    // the design's, so text measures the same on every machine.
    static QFont font(const QString& name, double sizePx, bool bold, bool italic);
    // Whether the name (or the weight asked for) gives a bold face.
    static bool isBoldFace(const QString& name);
    // The size in px of a font made by font().
    static double pixelSize(const QFont& font);
};

} // namespace platform
