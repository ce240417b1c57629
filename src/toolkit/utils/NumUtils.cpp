#include "toolkit/utils/NumUtils.h"

#include <cmath>
#include <numbers>
#include <random>

namespace toolkit {

namespace {
std::mt19937_64& generator()
{
    static std::mt19937_64 engine {std::random_device {}()};
    return engine;
}
} // namespace

double NumUtils::randRange(double min, double max, int decimals)
{
    // 53 random bits: uniform in [0, 1), never 1.
    const double u = static_cast<double>(generator()() >> 11) * 0x1.0p-53;
    double r = min + u * (max - min);
    if (decimals >= 0) {
        const double f = std::pow(10.0, decimals);
        r = std::floor(r * f + 0.5) / f;
        if (r < min)
            r = min;
        if (r > max)
            r = max;
    }
    return r;
}

double NumUtils::degToRad(double degrees)
{
    return degrees * (std::numbers::pi / 180.0);
}

double NumUtils::radToDeg(double radians)
{
    return radians * (180.0 / std::numbers::pi);
}

double NumUtils::get360Value(double angleDegrees)
{
    // One remainder step gives what repeated whole turns give; a multiple of
    // 360 above 360 ends on 360, as subtracting turns stops there.
    double a = angleDegrees;
    if (a > 360.0) {
        a = std::fmod(a, 360.0);
        if (a == 0.0)
            a = 360.0;
    } else if (a < 0.0) {
        a = std::fmod(a, 360.0);
        if (a < 0.0)
            a += 360.0;
        a += 0.0; // -0 becomes 0
    }
    return a;
}

} // namespace toolkit
