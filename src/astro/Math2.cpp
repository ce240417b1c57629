#include "astro/Math2.h"

#include <cmath>

namespace astro {

namespace {

// Beyond this |x| the quotient of tanh is ±1 in double precision.
constexpr double TANH_SATURATION = 20.0;

} // namespace

double Math2::log10(double x)
{
    // Dividing by the exactly representable 1e14, rather than multiplying by the inexact 1e-14,
    // keeps the whole results exact.
    return std::floor(std::log(x) * 1.0e14 / std::log(10.0) + 0.5) / 1.0e14;
}

double Math2::sinh(double x)
{
    return (std::exp(x) - std::exp(-x)) / 2.0;
}

double Math2::cosh(double x)
{
    return (std::exp(x) + std::exp(-x)) / 2.0;
}

double Math2::tanh(double x)
{
    // For large |x| both exponentials overflow the quotient into inf / inf; the quotient is
    // already exactly ±1 long before that.
    if (std::fabs(x) > TANH_SATURATION) {
        return std::copysign(1.0, x);
    }
    const double ePlus = std::exp(x);
    const double eMinus = std::exp(-x);
    return (ePlus - eMinus) / (ePlus + eMinus);
}

} // namespace astro
