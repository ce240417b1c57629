#pragma once

namespace platform {

// Measures of one laid-out line of a text field, in px: x from the field's
// left edge, the ink width, ascent and descent of its tallest font, the
// leading after it, and height = ascent + descent + leading.
struct TextLineMetrics {
    double x = 0;
    double width = 0;
    double height = 0;
    double ascent = 0;
    double descent = 0;
    double leading = 0;
};

} // namespace platform
