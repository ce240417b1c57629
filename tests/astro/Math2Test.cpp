#include "astro/Math2.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>
#include <limits>
#include <numbers>
#include <vector>

namespace astro {
namespace {

constexpr double PI = std::numbers::pi;

TEST(Math2, IEEEremainderRoundsHalvesUpward)
{
    struct Case {
        double x, y, expected;
    };
    const Case cases[] = {
        {PI, 2 * PI, -PI}, {-3 * PI, 2 * PI, -PI}, {5, 2, -1},       {7, 2, -1},       {-5, 2, -1}, {0.5, 1, -0.5},
        {-0.5, 1, -0.5},   {1.25, 1, 0.25},        {0.75, 1, -0.25}, {-0.75, 1, 0.25}, {10, 3, 1},  {0, 2 * PI, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " by " << c.y);
        EXPECT_NEAR(Math2::IEEEremainder(c.x, c.y), c.expected, 1e-12);
    }
    // The standard library's ties-to-even rule would keep π and give +1 for 5 by 2.
    EXPECT_NEAR(std::remainder(PI, 2 * PI), PI, 1e-15);
    EXPECT_EQ(std::remainder(5.0, 2.0), 1.0);
}

TEST(Math2, IEEEremainderStaysInLowerHalfOpenRange)
{
    for (double x = -50.0; x <= 50.0; x += 0.37) {
        const double r = Math2::IEEEremainder(x, 2 * PI);
        EXPECT_GE(r, -PI) << x;
        EXPECT_LT(r, PI) << x;
        EXPECT_NEAR(std::cos(r), std::cos(x), 1e-12) << x;
    }
}

TEST(Math2, Log10IsRoundedToFourteenDecimals)
{
    struct Case {
        double x, expected;
    };
    const Case cases[] = {
        {1000, 3}, {1, 0}, {0.01, -2}, {1e-7, -7}, {1e15, 15}, {2, 0.30102999566398},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(Math2::log10(c.x), c.expected);
    }
    EXPECT_EQ(Math2::log10(0), -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(Math2::log10(-1)));
}

TEST(Math2, HyperbolicFunctions)
{
    const double xs[] = {-5, -1, -0.25, 0, 0.25, 1, 3, 10};
    for (double x : xs) {
        SCOPED_TRACE(x);
        EXPECT_NEAR(Math2::sinh(x), std::sinh(x), 1e-12 * std::cosh(x));
        EXPECT_NEAR(Math2::cosh(x), std::cosh(x), 1e-12 * std::cosh(x));
        EXPECT_NEAR(Math2::tanh(x), std::tanh(x), 1e-14);
    }
    // Where both exponentials overflow, tanh is still ±1.
    EXPECT_EQ(Math2::tanh(800), 1.0);
    EXPECT_EQ(Math2::tanh(-800), -1.0);
    EXPECT_EQ(Math2::tanh(20), 1.0);
}

// The engine's own sine and cosine against the library's: within an ulp of the true values, so
// within two ulps of the library's (itself within half an ulp), over every quadrant, near the
// multiples of π/2 where the reduction cancels most, for tiny and large angles, and beyond
// 1.6e6 rad, where the library answers.
TEST(Math2, SinCosMatchesTheLibraryWithinUlps)
{
    const auto ulp = [](double v) {
        v = std::fabs(v);
        return std::nextafter(v, std::numeric_limits<double>::infinity()) - v;
    };
    std::vector<double> angles = {0.0,    1e-300,    -1e-10, 1e-3,   0.5,   PI / 4, -PI / 4, 1.0,
                                  PI / 2, PI,        -PI,    2 * PI, 3.0,   -3.0,   10.0,    -10.0,
                                  100.0,  12345.678, -9e5,   1.5e6,  1.7e6, -2.5e7, 1e300};
    for (int k = -64; k <= 64; ++k) {
        for (const double d : {-1e-9, 0.0, 1e-9, 0.3, 0.7853981}) {
            angles.push_back(k * PI / 2 + d);
        }
    }
    for (double x = -20.0; x < 20.0; x += 0.0137) {
        angles.push_back(x);
    }
    for (const double x : angles) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << x);
        const Math2::SinCos sc = Math2::sinCos(x);
        EXPECT_LE(std::fabs(sc.sin - std::sin(x)), 2.0 * ulp(std::sin(x)) + 1e-300);
        EXPECT_LE(std::fabs(sc.cos - std::cos(x)), 2.0 * ulp(std::cos(x)) + 1e-300);
    }
    for (const double x : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        EXPECT_TRUE(std::isnan(Math2::sinCos(x).sin));
        EXPECT_TRUE(std::isnan(Math2::sinCos(x).cos));
    }
}

// The series the propagation takes for small angles and changes, against the library up to the
// edges where it hands over to the plain formulas: within a few ulps.
TEST(Math2, SmallAngleSeriesMatchTheLibrary)
{
    const auto ulp = [](double v) {
        v = std::fabs(v);
        return std::nextafter(v, std::numeric_limits<double>::infinity()) - v;
    };
    const double fractions[] = {-1.0, -0.999, -0.7, -0.31, -1e-3, -1e-9, 0.0, 1e-12, 2e-6, 0.05, 0.5, 0.9, 0.999};
    for (const double f : fractions) {
        SCOPED_TRACE(f);
        // Angle sums from a's sine and cosine, for angles a in every quadrant; a + d taken in
        // long double, as the sum rounded to a double would move the reference itself.
        const double d = f * Math2::SMALL_ANGLE;
        for (const double a : {0.0, 0.3, 1.4, 2.9, -2.2, 4.0, 100.0}) {
            const Math2::SinCos sum = Math2::sinCosOfSum({std::sin(a), std::cos(a)}, d);
            const long double exact = static_cast<long double>(a) + d;
            EXPECT_LE(std::fabs(sum.sin - static_cast<double>(std::sin(exact))), 4.0 * ulp(1.0)) << a;
            EXPECT_LE(std::fabs(sum.cos - static_cast<double>(std::cos(exact))), 4.0 * ulp(1.0)) << a;
        }
        const double x = f * Math2::SMALL_SINE;
        EXPECT_LE(std::fabs(Math2::smallArcsine(x) - std::asin(x)), 2.0 * ulp(std::asin(x)) + 1e-300);
        const double e = f * Math2::SMALL_RELATIVE_CHANGE;
        const double power = std::pow(1.0 + e, -2.0 / 3.0);
        EXPECT_LE(std::fabs(Math2::inverseTwoThirdsPower(e) - power), 2.0 * ulp(power));
    }
}

} // namespace
} // namespace astro
