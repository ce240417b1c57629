#include "astro/SGP8Orbit.h"

#include "ElementSets.h"
#include "ReferenceTable.h"
#include "astro/Math2.h"
#include "astro/Time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace astro {
namespace {

using test::FALLBACK;
using test::HEAVY_DRAG;
using test::NO_DRAG;

constexpr double DEG = Math2::DEGREES_TO_RADIANS;
constexpr double MINUTE = 60000.0;

bool isFinite(const Vector3& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

bool isAllNaN(const Vector3& v)
{
    return std::isnan(v.x()) && std::isnan(v.y()) && std::isnan(v.z());
}

TEST(SGP8Orbit, ReadsFallbackElementSet)
{
    const SGP8Orbit orbit(FALLBACK);
    const auto& el = orbit.elements();
    // Epoch 2012 day 356.31492895 is 2012-12-21 07:33:29.861 UTC (and 0.28 ms).
    EXPECT_NEAR(orbit.getEpoch(), Time::getGMT(2012, 11, 21, 7, 33, 29, 861), 0.5);
    EXPECT_NEAR(orbit.getEpoch(), Time::getGMT(2012, 0, 1) + 355.31492895 * 86400000.0, 1e-3);
    EXPECT_NEAR(el.BSTAR, 0.00021339, 1e-15);
    EXPECT_NEAR(el.XINCL, 51.6476 * DEG, 1e-15);
    EXPECT_NEAR(el.XNODEO, 271.9428 * DEG, 1e-15);
    EXPECT_NEAR(el.EO, 0.0017279, 1e-16);
    EXPECT_NEAR(el.OMEGAO, 70.3316 * DEG, 1e-15);
    EXPECT_NEAR(el.XMO, 290.0056 * DEG, 1e-15);
    EXPECT_NEAR(el.XNO, 0.0677180919, 1e-10);
    EXPECT_EQ(orbit.getEpochOrbitNumber(), 21123);
    EXPECT_EQ(orbit.twoLines(), FALLBACK);
    // About 92.8 minutes: below the 0.1 day of the pass search's finest step.
    EXPECT_DOUBLE_EQ(orbit.getPeriod(), 1.0 / 15.51984345);
    EXPECT_NEAR(orbit.getPeriod() * 1440.0, 92.79, 0.01);
    // (GM / n²)^⅓ · (1 - e) - 6378.14 km with n = 15.51984345 rev/day.
    EXPECT_NEAR(orbit.getRoughPerigeeHeight(), 399.19945, 1e-4);
}

TEST(SGP8Orbit, EpochYearPivotsAt1957)
{
    struct Case {
        const char* digits;
        double year;
    };
    const Case cases[] = {{"56", 2056}, {"57", 1957}, {"00", 2000}, {"99", 1999}, {"12", 2012}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.digits);
        // Day 1.0 is January 1, 0h UTC.
        const SGP8Orbit orbit(test::withColumns(18, std::string(c.digits) + "001.00000000"));
        EXPECT_EQ(orbit.getEpoch(), Time::getGMT(c.year, 0, 1));
    }
}

TEST(SGP8Orbit, ReadsFieldsLeniently)
{
    struct Case {
        const char* name;
        std::string text;
        double BSTAR;
        double EO;
    };
    const Case cases[] = {
        {"negative drag mantissa", test::withDragTerm("-11606-4"), -0.000011606, 0.0017279},
        {"positive exponent", test::withDragTerm(" 00012+1"), 0.0012, 0.0017279},
        {"blank-padded eccentricity", test::withColumns(69 + 26, "  17279"), 0.00021339, 0.0017279},
        {"trailing junk in a field", test::withColumns(69 + 26, "0017xyz"), 0.00021339, 0.0000017},
        {"longer text reads line 2 as before", FALLBACK + "\n", 0.00021339, 0.0017279},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SGP8Orbit orbit(c.text);
        EXPECT_NEAR(orbit.elements().BSTAR, c.BSTAR, 1e-15);
        EXPECT_NEAR(orbit.elements().EO, c.EO, 1e-16);
        EXPECT_TRUE(isFinite(orbit.GetPos(orbit.getEpoch() + 60 * MINUTE)));
    }
}

// A text too short or a field without a number never throws: the orbit's numbers are not numbers.
TEST(SGP8Orbit, UnreadableElementSetGivesNotANumber)
{
    struct Case {
        const char* name;
        std::string text;
        bool epochReadable;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"line 1 only", test::FALLBACK_LINE1, false},
        {"one character short", FALLBACK.substr(0, 137), false},
        {"letters for the inclination", test::withColumns(69 + 8, "abcdefgh"), true},
        {"blank mean motion", test::withColumns(69 + 52, "           "), true},
        {"sign without digits", test::withColumns(69 + 43, "-.      "), true},
        {"letters for the year", test::withColumns(18, "ab"), false},
        {"eccentricity of 1", test::withColumns(69 + 26, "1e7    "), true},
    };
    const double instant = Time::getGMT(2012, 11, 21, 12);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SGP8Orbit orbit(c.text);
        EXPECT_EQ(std::isnan(orbit.getEpoch()), !c.epochReadable);
        const auto state = orbit.GetPosVel(instant, true);
        EXPECT_TRUE(isAllNaN(state.position));
        ASSERT_TRUE(state.velocity.has_value());
        EXPECT_TRUE(isAllNaN(*state.velocity));
    }
    const SGP8Orbit shortText(FALLBACK.substr(0, 137));
    EXPECT_TRUE(std::isnan(shortText.elements().XNO));
    EXPECT_TRUE(std::isnan(shortText.getPeriod()));
    EXPECT_TRUE(std::isnan(shortText.getRoughPerigeeHeight()));
    EXPECT_FALSE(shortText.getEpochOrbitNumber().has_value());
}

// The two lines arrive joined, or with a line break between them: LF or CR LF separate them and
// give the same orbit; any other text is refused. A line feed used to shift line 2 by one column
// (an eccentricity ten times too small, positions kilometres off).
TEST(SGP8Orbit, ReadsTheTwoLinesJoinedOrSeparatedByALineBreak)
{
    const std::string& line1 = test::FALLBACK_LINE1;
    const std::string& line2 = test::FALLBACK_LINE2;
    struct Case {
        const char* name;
        std::string text;
        bool read;
    };
    const Case cases[] = {
        {"138 characters", line1 + line2, true},
        {"69 + LF + 69", line1 + "\n" + line2, true},
        {"69 + CR LF + 69", line1 + "\r\n" + line2, true},
        {"69 + CR LF + 69 + CR LF", line1 + "\r\n" + line2 + "\r\n", true},
        {"69 + blank line + 69", line1 + "\n\n" + line2, false},
        {"69 + CR LF CR LF + 69", line1 + "\r\n\r\n" + line2, false},
        {"69 + CR + 69", line1 + "\r" + line2, false},
        {"68 + 69", line1.substr(0, 68) + line2, false},
        {"68 + LF + 69", line1.substr(0, 68) + "\n" + line2, false},
        {"69 + LF + 68 + LF", line1 + "\n" + line2.substr(0, 68) + "\n", false},
        {"69 + LF + 70", line1 + "\n" + line2 + "0", false},
    };
    const SGP8Orbit joined(FALLBACK);
    const double instant = joined.getEpoch() + 90 * MINUTE;
    const Vector3 expected = joined.GetPos(instant);
    EXPECT_NEAR(joined.elements().EO, 0.0017279, 1e-16);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const SGP8Orbit orbit(c.text);
        EXPECT_EQ(orbit.twoLines(), c.text);
        const Vector3 position = orbit.GetPos(instant);
        if (c.read) {
            EXPECT_EQ(orbit.elements().EO, joined.elements().EO);
            EXPECT_EQ(position.x(), expected.x());
            EXPECT_EQ(position.y(), expected.y());
            EXPECT_EQ(position.z(), expected.z());
        } else {
            EXPECT_TRUE(std::isnan(orbit.elements().EO));
            EXPECT_TRUE(isAllNaN(position));
        }
    }
}

TEST(SGP8Orbit, ZeroDragTermGivesSimplifiedModelWithoutDecay)
{
    const SGP8Orbit orbit(NO_DRAG);
    EXPECT_EQ(orbit.elements().BSTAR, 0.0);
    EXPECT_EQ(orbit.drag().ISIMP(), 1);
    EXPECT_EQ(orbit.drag().XNDT(), 0.0);
    EXPECT_EQ(orbit.drag().EDOT(), 0.0);
    const auto state = orbit.drag().at(5000.0);
    EXPECT_EQ(state.meanMotion, orbit.drag().XNODP());
    EXPECT_EQ(state.eccentricity, orbit.elements().EO);
    EXPECT_EQ(state.Z1, 0.0);
}

TEST(SGP8Orbit, DragModelIsChosenByDecayRate)
{
    EXPECT_EQ(SGP8Orbit(FALLBACK).drag().ISIMP(), 1);
    const SGP8Orbit heavy(HEAVY_DRAG);
    EXPECT_EQ(heavy.drag().ISIMP(), 0);
    EXPECT_GT(heavy.drag().GAMMA(), 0.0);
    EXPECT_TRUE(std::isfinite(heavy.drag().PP()));
}

TEST(SGP8Orbit, BothDragModelsStartFromMeanElementsAtEpoch)
{
    for (const auto& text : {FALLBACK, HEAVY_DRAG}) {
        const SGP8Orbit orbit(text);
        SCOPED_TRACE(testing::Message() << "ISIMP " << orbit.drag().ISIMP());
        const auto state = orbit.drag().at(0.0);
        EXPECT_EQ(state.meanMotion, orbit.drag().XNODP());
        EXPECT_EQ(state.eccentricity, orbit.elements().EO);
        EXPECT_EQ(state.Z1, 0.0);
        // The J2 correction lowers the mean motion a little.
        EXPECT_LT(orbit.drag().XNODP(), orbit.elements().XNO);
        EXPECT_GT(orbit.drag().XNODP(), 0.999 * orbit.elements().XNO);
        // Drag speeds the satellite up and circularises the orbit.
        const auto later = orbit.drag().at(1440.0);
        EXPECT_GT(later.meanMotion, state.meanMotion);
        EXPECT_LT(later.eccentricity, state.eccentricity);
        EXPECT_GT(later.Z1, 0.0);
    }
}

TEST(SGP8Orbit, FarBeyondEpochStillGivesNumbers)
{
    const SGP8Orbit orbit(HEAVY_DRAG);
    const double GAMMA = orbit.drag().GAMMA();
    ASSERT_GT(GAMMA, 0.0);
    // 1 - GAMMA·t is 0 at t = 1 / GAMMA (about 3.7 days here) and negative beyond.
    const double zeroAt = 1.0 / GAMMA;
    for (double factor : {0.5, 1.0, 1.5, 3.0, 20.0}) {
        const double t = factor * zeroAt;
        SCOPED_TRACE(testing::Message() << t << " min");
        const auto state = orbit.drag().at(t);
        EXPECT_TRUE(std::isfinite(state.meanMotion));
        EXPECT_TRUE(std::isfinite(state.eccentricity));
        EXPECT_TRUE(std::isfinite(state.Z1));
        const auto posVel = orbit.GetPosVel(orbit.getEpoch() + t * MINUTE, true);
        EXPECT_TRUE(isFinite(posVel.position));
        EXPECT_TRUE(isFinite(*posVel.velocity));
    }
    // The odd extension makes the mean motion symmetric about its value where the base is 0:
    // XNODP + XND·(1 - b^PP) and XNODP + XND·(1 + |b|^PP) for b of either sign.
    const double middle = orbit.drag().XNODP() + orbit.drag().XND();
    EXPECT_NEAR(orbit.drag().at(zeroAt).meanMotion, middle, 1e-15);
    for (double offset : {0.1, 0.5, 0.9}) {
        const auto before = orbit.drag().at(zeroAt * (1 - offset));
        const auto after = orbit.drag().at(zeroAt * (1 + offset));
        EXPECT_NEAR((before.meanMotion + after.meanMotion) / 2, middle, 1e-15) << offset;
        EXPECT_GT(after.meanMotion, before.meanMotion) << offset;
    }
}

TEST(SGP8Orbit, PositionWithoutVelocityRequest)
{
    const SGP8Orbit orbit(FALLBACK);
    const double instant = orbit.getEpoch() + 37 * MINUTE;
    const auto positionOnly = orbit.GetPosVel(instant, false);
    EXPECT_FALSE(positionOnly.velocity.has_value());
    const auto both = orbit.GetPosVel(instant, true);
    const Vector3 position = orbit.GetPos(instant);
    EXPECT_EQ(position.x(), both.position.x());
    EXPECT_EQ(position.y(), both.position.y());
    EXPECT_EQ(position.z(), both.position.z());
    EXPECT_EQ(positionOnly.position.x(), position.x());
}

// The velocity is close to the time derivative of the position (a central difference over ±0.5 s,
// itself good to 1e-6 km/s). The model's velocity leaves out how the slowly changing elements
// move the short-period terms (a few cm/s) and the sinking of the orbit under drag: the radius
// shrinks at ⅔·r·ṅ/n, 0.2 m/s for the heavy-drag set.
TEST(SGP8Orbit, VelocityIsDerivativeOfPosition)
{
    for (const auto& text : {FALLBACK, HEAVY_DRAG}) {
        const SGP8Orbit orbit(text);
        for (double minutes : {-300.0, 0.0, 45.0, 1000.0}) {
            SCOPED_TRACE(testing::Message() << minutes << " min, ISIMP " << orbit.drag().ISIMP());
            const double instant = orbit.getEpoch() + minutes * MINUTE;
            const Vector3 ahead = orbit.GetPos(instant + 500.0);
            const Vector3 behind = orbit.GetPos(instant - 500.0);
            const Vector3 numeric = ahead.subtract(behind);
            const auto state = orbit.GetPosVel(instant, true);
            const double n = orbit.drag().at(minutes).meanMotion;
            const double nDot = (orbit.drag().at(minutes + 1).meanMotion - orbit.drag().at(minutes - 1).meanMotion) / 2;
            const double sinking = 2.0 / 3.0 * state.position.magnitude() * nDot / n / 60.0;
            EXPECT_LT(numeric.subtract(*state.velocity).magnitude(), 5e-5 + 1.5 * sinking);
            EXPECT_NEAR(state.velocity->magnitude(), 7.66, 0.05);
        }
    }
}

// Against SGP4 of an independent implementation (tools/make_sgp4_reference.py), from the same
// element sets and gravity constants, in the same frame. The two models share the mean elements
// and the secular gravity terms but differ in their drag laws and short-period terms: at the
// epoch, where drag plays no part yet, they agree to 30 m, and to a few hundred metres nearby. Away from it the drag
// laws part: we allow 1 km plus 2% of how far drag has moved the satellite from its drag-free orbit by then (5.5 km
// after a day for the built-in set, 1430 km for the heavy-drag set, where the two models differ by 0.7%). The velocity
// may differ by that distance times the orbit's angular rate (0.00113 rad/s), as the difference is mostly one of phase
// along the orbit.
void expectCloseToSgp4(const std::string& text, const std::string& fixture)
{
    const auto rows = test::readReferenceTable(fixture);
    ASSERT_GE(rows.size(), 10u) << fixture;
    const SGP8Orbit orbit(text);
    const SGP8Orbit dragFree(NO_DRAG);
    const double angularRate = orbit.elements().XNO / 60.0;
    for (const auto& row : rows) {
        const double minutes = row[0];
        SCOPED_TRACE(testing::Message() << fixture << " at " << minutes << " min");
        const double instant = orbit.getEpoch() + minutes * MINUTE;
        const auto state = orbit.GetPosVel(instant, true);
        const Vector3 position(row[1], row[2], row[3]);
        const Vector3 velocity(row[4], row[5], row[6]);
        const double dragShift = state.position.subtract(dragFree.GetPos(instant)).magnitude();
        const double tolerance = 1.0 + 0.02 * dragShift;
        EXPECT_LT(state.position.subtract(position).magnitude(), tolerance);
        EXPECT_LT(state.velocity->subtract(velocity).magnitude(), tolerance * angularRate);
        if (minutes == 0.0) {
            EXPECT_LT(state.position.subtract(position).magnitude(), 0.1);
        }
    }
}

TEST(SGP8Orbit, MatchesSgp4ForFallbackElementSet)
{
    expectCloseToSgp4(FALLBACK, "sgp4_fallback.csv");
}

TEST(SGP8Orbit, MatchesSgp4WithFullDragModel)
{
    expectCloseToSgp4(HEAVY_DRAG, "sgp4_heavy_drag.csv");
}

// Propagation takes several angles by series while they are small and by the plain formulas
// otherwise: the first Kepler step (e·sin M·(1 + e·cos M), by series below 0.01), the true minus
// the mean anomaly (sine below 1/64) and the semi-major axis (mean motion within 1/256 of the
// epoch's). Where a series hands over, the position must not jump: its second difference over
// dense steps stays at the size of the orbit's curvature (about 8.4e-3 km/s² · step²).
void expectSmoothAround(const SGP8Orbit& orbit, double from, double to, double stepMs)
{
    const double bound = 10.0 * 8.4e-3 * (stepMs / 1000.0) * (stepMs / 1000.0);
    Vector3 before = orbit.GetPos(from - stepMs);
    Vector3 at = orbit.GetPos(from);
    double worst = 0.0;
    for (double instant = from; instant < to; instant += stepMs) {
        const Vector3 after = orbit.GetPos(instant + stepMs);
        worst = std::max(worst, after.subtract(at).subtract(at.subtract(before)).magnitude());
        before = at;
        at = after;
    }
    EXPECT_LT(worst, bound);
}

// The instant after the epoch at which the mean motion has moved by the fraction 1/256.
double meanMotionMovedBy256th(const SGP8Orbit& orbit)
{
    const auto moved = [&](double minutes) {
        return std::fabs(orbit.drag().at(minutes).meanMotion / orbit.drag().XNODP() - 1.0) >= 1.0 / 256.0;
    };
    double lo = 0.0;
    double hi = 1.0;
    while (!moved(hi)) {
        hi *= 2.0;
    }
    while (hi - lo > 1e-9) {
        const double mid = 0.5 * (lo + hi);
        (moved(mid) ? hi : lo) = mid;
    }
    return orbit.getEpoch() + hi * MINUTE;
}

TEST(SGP8Orbit, PositionIsSmoothWhereSeriesHandOverToPlainFormulas)
{
    {
        // Eccentricity 0.0101: within one revolution the first Kepler step passes 0.01 and the
        // sine of the true minus the mean anomaly passes 1/64, each a few times. The instants
        // are found from the mean anomaly at the epoch's mean motion (a few seconds off at most)
        // and each is checked over ±20 s.
        SCOPED_TRACE("eccentricity 0.0101");
        const SGP8Orbit orbit(test::withColumns(69 + 26, "0101000"));
        const auto& el = orbit.elements();
        ASSERT_NEAR(el.EO, 0.0101, 1e-12);
        const auto firstStep = [&](double m) { return el.EO * std::sin(m) * (1.0 + el.EO * std::cos(m)); };
        const auto sine = [&](double m) {
            const double e = el.EO;
            return 2.0 * e * std::sin(m) + 1.25 * e * e * std::sin(2.0 * m);
        };
        int handOvers = 0;
        for (double minutes = 0.0; minutes < orbit.getPeriod() * 1440.0; minutes += 1.0 / 60.0) {
            const double m0 = el.XMO + el.XNO * minutes;
            const double m1 = m0 + el.XNO / 60.0;
            const bool kepler = (std::fabs(firstStep(m0)) < 0.01) != (std::fabs(firstStep(m1)) < 0.01);
            const bool trueAnomaly = (std::fabs(sine(m0)) < 1.0 / 64.0) != (std::fabs(sine(m1)) < 1.0 / 64.0);
            if (kepler || trueAnomaly) {
                ++handOvers;
                const double instant = orbit.getEpoch() + minutes * MINUTE;
                expectSmoothAround(orbit, instant - 20000.0, instant + 20000.0, 5.0);
            }
        }
        EXPECT_EQ(handOvers, 8);
    }
    for (const auto& text : {FALLBACK, HEAVY_DRAG}) {
        const SGP8Orbit orbit(text);
        SCOPED_TRACE(testing::Message() << "mean motion moved by 1/256, ISIMP " << orbit.drag().ISIMP());
        const double handOver = meanMotionMovedBy256th(orbit);
        expectSmoothAround(orbit, handOver - 2000.0, handOver + 2000.0, 5.0);
    }
}

} // namespace
} // namespace astro
