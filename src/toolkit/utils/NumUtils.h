#pragma once

namespace toolkit {

// Random numbers and angles.
class NumUtils {
public:
    // Uniform in [min, max); with decimals 0 or more rounded to that many
    // places (floor(x + 0.5) on the scaled value) and kept within min..max.
    // randRange(0, n, 0) gives the whole numbers 0..n, the two ends half as
    // likely as each value between them.
    static double randRange(double min = 0.0, double max = 1.0, int decimals = -1);
    static double degToRad(double degrees);
    static double radToDeg(double radians);
    // Degrees brought into 0..360 by whole turns, both ends kept: 720 gives
    // 360, -360 gives 0, -30 gives 330; not-a-number stays.
    static double get360Value(double angleDegrees);
};

} // namespace toolkit
