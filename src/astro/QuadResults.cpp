#include "astro/QuadResults.h"

#include <cmath>

namespace astro {

QuadResults QuadResults::quad(double yMinus, double y0, double yPlus, double h)
{
    QuadResults r;
    const double a = (0.5 * (yMinus + yPlus) - y0) / (h * h);
    const double b = 0.5 * (yPlus - yMinus) / h;
    const double c = y0;
    r.xe = -b / (2.0 * a);
    r.ye = (a * r.xe + b) * r.xe + c;
    const double discriminant = b * b - 4.0 * a * c;
    if (discriminant >= 0.0) {
        const double d = 0.5 * std::sqrt(discriminant) / std::abs(a);
        r.xRoot1 = r.xe - d;
        r.xRoot2 = r.xe + d;
        if (std::abs(r.xRoot1) <= h) {
            ++r.rootCount;
        }
        if (std::abs(r.xRoot2) <= h) {
            ++r.rootCount;
        }
        if (r.xRoot1 < -h) {
            r.xRoot1 = r.xRoot2;
        }
    }
    return r;
}

} // namespace astro
