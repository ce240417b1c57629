#pragma once

#include <QString>

#include <cstdint>

namespace toolkit {

// Text helpers. Texts are sequences of UTF-16 code units; lengths,
// positions and character codes count and compare such units.
class StringUtils {
public:
    // "0" put in front until the text is `length` units long: ("7", 2) gives "07".
    static QString prependZero(const QString& text, int length);
    // The number's shortest text cut (not rounded) to `decimals` digits after
    // the point and padded with "0": (51.3099, 2) gives "51.30", (7, 2)
    // "7.00", (7.25, 0) "7".
    static QString appendZero(double number, int decimals);
    // Lower-case hexadecimal of a 0xRRGGBB colour, six digits; a number above
    // 0xFFFFFF gives eight, the top byte first: 0x0000FF gives "0000ff".
    static QString toHexString(std::uint32_t colour);
    // Without control characters and surplus blanks: of a run of blanks only
    // the last stays, none at the start or end; other units up to code 32
    // are dropped, not turned into blanks.
    static QString stripSpaces(const QString& text);
    // True when the text begins with the prefix; an empty prefix always matches.
    static bool startsWith(const QString& text, const QString& prefix);
    // Without its first `count` units; unchanged when count exceeds the length.
    static QString trimL(const QString& text, int count);
    // Every CR LF pair, then every remaining CR, then every remaining LF
    // replaced by the replacement.
    static QString replaceLineFeed(const QString& text, const QString& replacement = QString());
};

} // namespace toolkit
