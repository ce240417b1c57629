#pragma once

#include <cmath>

namespace astro {

// Math functions and angle conversion factors of the engine.
//
// Angles are radians inside the engine. Every reduction of an angle is IEEEremainder(angle, 2π),
// followed, where a range of 0..2π is needed, by adding 2π to a negative result; fractions of a
// revolution are reduced with IEEEremainder(x, 1) into -0.5..0.5.
class Math2 {
public:
    Math2() = delete;

    // Radians per degree.
    static constexpr double DEGREES_TO_RADIANS = 0.0174532925199433;
    // Radians per hour of right ascension (π/12).
    static constexpr double HOURS_TO_RADIANS = 0.2617993877991494;
    // Radians per arcsecond.
    static constexpr double ARCSECONDS_TO_RADIANS = 0.00000484813681109536;

    // The decimal logarithm rounded to 14 decimals, so that exact powers of ten give whole
    // numbers: log10(1000) is exactly 3.
    static double log10(double x);

    // x - y·floor(x / y + 0.5): halves round upward, unlike the ties-to-even rule of
    // std::remainder. For y > 0 the result lies in [-y/2, y/2).
    // Example: IEEEremainder(π, 2π) and IEEEremainder(-3π, 2π) are both -π.
    static double IEEEremainder(double x, double y) { return x - y * std::floor(x / y + 0.5); }

    // An angle reduced to 0..2π: IEEEremainder by 2π, plus 2π when negative, with the quotient
    // by 2π taken as a product with 1 / 2π. Where that rounds a quotient a hair below a half to a
    // half (or back), the remainder comes out as +π instead of -π, and the 2π added to a negative
    // one makes both the same.
    static double reduceToTwoPi(double angle)
    {
        constexpr double TWO_PI = 2.0 * 3.14159265358979323846;
        if (angle >= 0.0 && angle < TWO_PI) {
            // The formula below gives such an angle back unchanged: below π the remainder is the
            // angle itself, from π on the angle minus 2π, exact for being within a factor of 2 of
            // 2π, and 2π added back gives the angle again.
            return angle;
        }
        const double reduced = angle - TWO_PI * std::floor(angle * (1.0 / TWO_PI) + 0.5);
        return reduced < 0.0 ? reduced + TWO_PI : reduced;
    }

    struct SinCos {
        double sin;
        double cos;
    };
    // The sine and cosine of angle (radians) together, within an ulp of the true values, at a
    // fraction of the cost of std::sin and std::cos for the angles the engine meets (below
    // 1.6e6 rad); larger angles, infinities and not-a-number go to std::sin and std::cos.
    static SinCos sinCos(double angle);

    // Below this |d| (rad) the series of sin d and cos d up to d⁵ and d⁶ are exact to double
    // precision in the angle sums of sinCosOfSum: the first term left out is below 2e-16 of
    // sin d and 3e-21 of cos d.
    static constexpr double SMALL_ANGLE = 0.01;
    // The sine and cosine of a + d from those of a, for |d| below SMALL_ANGLE: the angle sums,
    // with d's own sine and cosine from their series. Within a few ulps of sinCos(a + d).
    static SinCos sinCosOfSum(const SinCos& a, double d)
    {
        const double d2 = d * d;
        const double sinD = d * (1.0 - d2 * (1.0 / 6.0) * (1.0 - d2 * (1.0 / 20.0)));
        const double cosD = 1.0 - d2 * 0.5 * (1.0 - d2 * (1.0 / 12.0) * (1.0 - d2 * (1.0 / 30.0)));
        return {a.sin * cosD + a.cos * sinD, a.cos * cosD - a.sin * sinD};
    }

    // Below this |x| the arcsine series up to x⁹ is exact to double precision: the first term
    // left out, 63/2816·x¹¹, is below 2e-20 of x.
    static constexpr double SMALL_SINE = 1.0 / 64.0;
    // asin(x) by its series, for |x| below SMALL_SINE: x + x³/6 + 3x⁵/40 + 5x⁷/112 + 35x⁹/1152,
    // summed in pairs (Estrin).
    static double smallArcsine(double x)
    {
        const double x2 = x * x;
        const double x4 = x2 * x2;
        return x + x * x2 * ((1.0 / 6.0 + x2 * (3.0 / 40.0)) + x4 * (5.0 / 112.0 + x2 * (35.0 / 1152.0)));
    }

    // Below this |e| the binomial series of (1 + e)^(-2/3) up to e⁷ is exact to double precision:
    // the first term left out, about 0.37·e⁸, is below 2e-20.
    static constexpr double SMALL_RELATIVE_CHANGE = 1.0 / 256.0;
    // (1 + e)^(-2/3) by the binomial series, for |e| below SMALL_RELATIVE_CHANGE. The
    // coefficients are c(k) = c(k-1)·(-2/3 - k + 1) / k; the terms are summed in pairs and pairs
    // of pairs (Estrin), so that the sums do not wait on each other.
    static double inverseTwoThirdsPower(double e)
    {
        constexpr double C1 = -2.0 / 3.0;
        constexpr double C2 = 5.0 / 9.0;
        constexpr double C3 = -40.0 / 81.0;
        constexpr double C4 = 110.0 / 243.0;
        constexpr double C5 = -308.0 / 729.0;
        constexpr double C6 = 2618.0 / 6561.0;
        constexpr double C7 = -7480.0 / 19683.0;
        const double e2 = e * e;
        const double e4 = e2 * e2;
        return (1.0 + e * C1 + e2 * (C2 + e * C3)) + e4 * ((C4 + e * C5) + e2 * (C6 + e * C7));
    }

    // Hyperbolic functions from the exponential: (eˣ - e⁻ˣ)/2, (eˣ + e⁻ˣ)/2 and their quotient.
    static double sinh(double x);
    static double cosh(double x);
    static double tanh(double x);
};

// The angle is n quarter turns plus r + c, |r| ≤ π/4 (a hair more where the rounded quotient ties),
// c the bits that r as a double cannot hold. π/2 is taken in three parts (Cody and Waite): the
// first two carry 33 bits each, so that their products with n (below 2^20 here) are exact, and
// angle - n·HIGH is exact (the two are within a factor of 2); so is the rounding error of each
// difference below, taken the larger minus the smaller (Dekker). The error left is below 2^-100.
// Then the Taylor series of sin r and cos r: for |r| < 0.8 the first terms left out, r¹⁹/19! and
// r²⁰/20!, are below 2e-19. c enters by the first terms of sin(r + c) = sin r + c·cos r and
// cos(r + c) = cos r - c·sin r. The leading 1 - r²/2 of the cosine is rounded once and its
// rounding error (1 - w) - r²/2 added back with the smaller terms. Both results stay within an
// ulp (0.85 ulp at most in a test of ten million angles), where std::sin and std::cos are within
// 0.52. Inline so that the independent sines and cosines of a formula overlap.
[[gnu::always_inline]] inline Math2::SinCos Math2::sinCos(double angle)
{
    constexpr double PI_OVER_2_HIGH = 0x1.921fb544p+0;
    constexpr double PI_OVER_2_MIDDLE = 0x1.0b4611a6p-34;
    constexpr double PI_OVER_2_LOW = 0x1.3198a2e037073p-69;
    constexpr double TWO_OVER_PI = 0.6366197723675814;
    // Below this |angle| n stays below 2^20.
    constexpr double REDUCTION_LIMIT = 1.6e6;
    // Adding and taking away 1.5·2^52 rounds a number below 2^51 to a whole one (as
    // std::nearbyint does, which is a library call on the baseline instruction set).
    constexpr double ROUNDING_SHIFT = 0x1.8p52;

    if (!(std::fabs(angle) < REDUCTION_LIMIT)) {
        return {std::sin(angle), std::cos(angle)};
    }
    const double n = (angle * TWO_OVER_PI + ROUNDING_SHIFT) - ROUNDING_SHIFT;
    const double high = angle - n * PI_OVER_2_HIGH;
    const double middle = n * PI_OVER_2_MIDDLE;
    const double withMiddle = high - middle;
    const double low = n * PI_OVER_2_LOW;
    const double r = withMiddle - low;
    const double c = ((high - withMiddle) - middle) + ((withMiddle - r) - low);

    // Taylor coefficients: S(k) = (-1)^k / (2k + 1)!, C(k) = (-1)^k / (2k)!.
    constexpr double S1 = -1.0 / 6.0, S2 = 1.0 / 120.0, S3 = -1.0 / 5040.0, S4 = 1.0 / 362880.0;
    constexpr double S5 = -1.0 / 39916800.0, S6 = 1.0 / 6227020800.0, S7 = -1.0 / 1307674368000.0;
    constexpr double S8 = 1.0 / 355687428096000.0;
    constexpr double C2 = 1.0 / 24.0, C3 = -1.0 / 720.0, C4 = 1.0 / 40320.0, C5 = -1.0 / 3628800.0;
    constexpr double C6 = 1.0 / 479001600.0, C7 = -1.0 / 87178291200.0, C8 = 1.0 / 20922789888000.0;
    constexpr double C9 = -1.0 / 6402373705728000.0;
    const double r2 = r * r;
    // The series from r³ on over r³, and from r⁴ on over r⁴, in powers of r², summed in pairs
    // and pairs of pairs (Estrin) rather than one term after the other, so that the sums do not
    // wait on each other.
    const double r4 = r2 * r2;
    const double r8 = r4 * r4;
    const double sinSeries = ((S1 + r2 * S2) + r4 * (S3 + r2 * S4)) + r8 * ((S5 + r2 * S6) + r4 * (S7 + r2 * S8));
    const double cosSeries = ((C2 + r2 * C3) + r4 * (C4 + r2 * C5)) + r8 * ((C6 + r2 * C7) + r4 * (C8 + r2 * C9));
    const double sinR = r + (r * r2 * sinSeries + c * (1.0 - 0.5 * r2));
    const double halfR2 = 0.5 * r2;
    const double w = 1.0 - halfR2;
    const double cosR = w + (((1.0 - w) - halfR2) + (r4 * cosSeries - c * r));
    // The quadrant q = n mod 4 (for negative n too) turns (sin r, cos r) by q quarter turns:
    // odd quadrants swap the two, the sine is negative in quadrants 2 and 3, the cosine in 1
    // and 2.
    const long q = static_cast<long>(n) & 3;
    const bool odd = (q & 1) != 0;
    const double sinSign = (q & 2) != 0 ? -1.0 : 1.0;
    const double cosSign = ((q + 1) & 2) != 0 ? -1.0 : 1.0;
    return {sinSign * (odd ? cosR : sinR), cosSign * (odd ? sinR : cosR)};
}

} // namespace astro
