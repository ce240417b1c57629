#include "astro/Earth.h"

#include "astro/Math2.h"
#include "astro/Time.h"

#include <cmath>

namespace astro {

namespace {

// Seconds of time per radian of the Earth's rotation (86400 / 2π, to three decimals).
constexpr double SECONDS_PER_RADIAN = 13750.987;

constexpr double MS_PER_DAY = 86400000.0;

// The milliseconds of date's UTC day, with the sign of date (as std::fmod gives them, at a
// fraction of its cost): the product of the whole days and MS_PER_DAY is exact below 2^53 ms, and
// so is the difference of the two nearby numbers. The whole days come from a product with
// 1 / MS_PER_DAY; where that lands on the neighbouring whole day (date within a ten-thousandth of
// a ms of midnight) the remainder is moved back into the day.
double dayMilliseconds(double date)
{
    double ms = date - std::trunc(date * (1.0 / MS_PER_DAY)) * MS_PER_DAY;
    if (date >= 0.0) {
        if (ms < 0.0) {
            ms += MS_PER_DAY;
        } else if (ms >= MS_PER_DAY) {
            ms -= MS_PER_DAY;
        }
    } else {
        if (ms > 0.0) {
            ms -= MS_PER_DAY;
        } else if (ms <= -MS_PER_DAY) {
            ms += MS_PER_DAY;
        }
    }
    return ms;
}

} // namespace

double Earth::gha(double date)
{
    // Greenwich mean sidereal time by the IAU 1982 polynomial, with T taken at the instant itself
    // rather than at the preceding 0h: the polynomial then already carries the daily sidereal
    // gain, so the UTC seconds of the day are added without a sidereal-rate factor.
    const double t = Time::GetCenturiesSinceJ2000(date);
    double seconds = 24110.54841 + (8640184.812866 + (0.093104 - 0.0000062 * t) * t) * t;
    seconds += dayMilliseconds(date) * 0.001;
    return Math2::reduceToTwoPi(seconds / SECONDS_PER_RADIAN);
}

} // namespace astro
