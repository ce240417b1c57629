#pragma once

#include "toolkit/layout/SizeInput.h"

namespace toolkit {

// One desired dimension of a box: pixels or percent of the layout parent's
// inner box, or unset (liquid). An unset dimension is not defined, in pixel
// mode with both values 0, and counts as 0 pixels in layout.
//
// Values are rounded on every write, halves upward: percents to 0.001
// (33.33333 % is stored as 33.333), pixels to 0.1 (12.34 px as 12.3).
class SizeValue {
public:
    SizeValue() = default;

    bool pixelMode() const { return pixelMode_; }
    // Percent of the parent's inner box.
    double percentValue() const { return percentValue_; }
    void setPercentValue(double percent);
    // Pixels.
    double pixelValue() const { return pixelValue_; }
    void setPixelValue(double pixels);
    bool isDefined() const { return isDefined_; }
    // Set only by the form "*"; no layout rule reads it.
    bool isFiller() const { return isFiller_; }

    // Parses a size form and marks the dimension defined: a text with "%"
    // is percent, a text with "px" or any other text is pixels (the number at
    // its start; none gives not-a-number), "" and " " are unset, "*" is 100 %
    // filler, a number is pixels. An unsupported type raises "[SizeValue] The
    // passed value's data type is not supported." and leaves the value as it
    // was, only marked defined.
    void setValue(const SizeInput& value);
    // Derives the secondary unit against a reference length in pixels:
    // percent from pixels, or pixels from percent; nothing when unset.
    void calcSecondary(double referencePixels);
    // Unset: not defined, pixel mode, both values 0.
    void liquify();

    // The number at the start of a text, as the size forms read it: blanks
    // skipped, anything after the number ignored, not-a-number when none.
    static double leadingNumber(const QString& text);

private:
    bool pixelMode_ = true;
    double percentValue_ = 0.0;
    double pixelValue_ = 0.0;
    bool isDefined_ = false;
    bool isFiller_ = false;
};

} // namespace toolkit
