// The visible-pass search on scripted skies: the scan's step and skip rules, the refinement's
// crossings, the acceptance tests and the handling of passes cut by the window.

#include "ScriptedSky.h"

#include "astro/PassSearch.h"
#include "astro/QuadResults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

namespace astro {
namespace {

using test::parabolaCrossingMin;
using test::parabolicPass;
using test::ScriptedSky;

constexpr double MIN = 60000.0;
constexpr double MIN_ELEVATION = 0.174532925199433; // 10° in radians
constexpr double SUN_LIMIT = -0.1047197551196598;   // -6°
constexpr double LIGHT_OFF = 1.570796326794897;
// The elevation whose sine is the minimum elevation in radians: where the crossing fits lie.
const double CROSSING_DEG = std::asin(MIN_ELEVATION) * 180.0 / std::numbers::pi;

const PassCriteria CRITERIA {MIN_ELEVATION, SUN_LIMIT, true};

constexpr double FROM = 1000.0 * MIN;
constexpr double DAY = 1440.0 * MIN;

std::vector<PassSearch::Found> searchOne(ScriptedSky& sky, double from, double to, double sunLimit = SUN_LIMIT,
                                         bool keepPartial = true)
{
    sky.gridOrigin = from;
    return PassSearch::search(sky, sky.satellites.size(), from, to,
                              PassCriteria {MIN_ELEVATION, sunLimit, keepPartial});
}

TEST(QuadResults, FitsExtremumAndRootsInsideTheInterval)
{
    const QuadResults both = QuadResults::quad(-1.0, 1.0, -1.0, 1.0);
    EXPECT_EQ(both.rootCount, 2);
    EXPECT_DOUBLE_EQ(both.xe, 0.0);
    EXPECT_DOUBLE_EQ(both.ye, 1.0);
    EXPECT_NEAR(both.xRoot1, -std::sqrt(0.5), 1e-15);
    EXPECT_NEAR(both.xRoot2, std::sqrt(0.5), 1e-15);

    // Rising line through 0 at 0.25: one root, moved into xRoot1 when the first lies outside.
    const QuadResults one = QuadResults::quad(-1.0, -0.2, 0.4, 1.0);
    EXPECT_EQ(one.rootCount, 1);
    EXPECT_GE(one.xRoot1, -1.0);
    EXPECT_LE(one.xRoot1, 1.0);

    // Roots at ±1.414, outside the interval.
    const QuadResults none = QuadResults::quad(1.0, 2.0, 1.0, 1.0);
    EXPECT_EQ(none.rootCount, 0);
    EXPECT_DOUBLE_EQ(none.ye, 2.0);

    // Three collinear values: extremum at infinity, no root counted.
    const QuadResults line = QuadResults::quad(-1.0, 0.0, 1.0, 1.0);
    EXPECT_EQ(line.rootCount, 0);
    EXPECT_FALSE(std::isfinite(line.xe));
}

TEST(PassSearchStep, ByPeriodAndPerigee)
{
    struct Case {
        double periodDays;
        double perigeeKm;
        double seconds;
    };
    const std::vector<Case> cases = {
        {1.0 / 15.51984345, 399.0, 15.0}, // the ISS
        {0.09, 40000.0, 15.0},            // a period below 0.1 day decides alone
        {0.1, 600.0, 30.0},
        {0.1, 500.0, 15.0}, // not above 500 km
        {0.2, 6000.0, 200.0},
        {0.5, 5000.0, 30.0},
        {1.0, 35000.0, 1000.0},
        {1.0, 30000.0, 200.0},
        {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN(), 15.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PassSearch::stepSeconds(c.periodDays, c.perigeeKm), c.seconds)
            << c.periodDays << " d, " << c.perigeeKm << " km";
    }
}

// Where the scan looks for one satellite held at a constant elevation over 60 minutes.
TEST(PassSearchScan, SkipsAheadBelowTheHorizon)
{
    struct Case {
        double elevationDeg;
        std::vector<double> minutes;
    };
    const std::vector<Case> cases = {
        {-50.0, {0, 20, 40}},                                    // sine below -0.707: 20 minutes on
        {-35.0, {0, 10, 20, 30, 40, 50}},                        // below -0.5: 10 minutes on
        {-30.0, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}}, // -0.5 itself: no skip
        {0.0, {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 55}},   // 0: no skip, no refinement
    };
    for (const Case& c : cases) {
        ScriptedSky sky;
        sky.satellites.push_back({[&](double) { return c.elevationDeg; }});
        const auto passes = searchOne(sky, FROM, FROM + 60.0 * MIN);
        EXPECT_TRUE(passes.empty());
        std::vector<double> minutes;
        for (const double t : sky.gridQueries) {
            minutes.push_back((t - FROM) / MIN);
        }
        EXPECT_EQ(minutes, c.minutes) << c.elevationDeg << "°";
        EXPECT_EQ(sky.shadowQueries, 0) << "refined at " << c.elevationDeg << "°";
    }
}

TEST(PassSearchScan, SkipsScanInstantsWithTheSunAboveTheLimit)
{
    ScriptedSky sky;
    sky.satellites.push_back({[](double) { return -10.0; }});
    // The Sun is above the limit for minutes 10..25, exactly at it at minute 30.
    sky.sunElevationRad = [](double t) {
        const double minute = (t - FROM) / MIN;
        if (minute == 30.0) {
            return SUN_LIMIT;
        }
        return minute >= 10.0 && minute <= 25.0 ? 0.1 : -0.5;
    };
    searchOne(sky, FROM, FROM + 40.0 * MIN);
    std::vector<double> minutes;
    for (const double t : sky.gridQueries) {
        minutes.push_back((t - FROM) / MIN);
    }
    EXPECT_EQ(minutes, (std::vector<double> {0, 5, 30, 35}));
}

TEST(PassSearchScan, SunLimitOfHalfPiSwitchesTheLightTestsOff)
{
    for (const double limit : {LIGHT_OFF, std::numbers::pi / 2.0, 2.0}) {
        ScriptedSky sky;
        // A pass in the Earth's shadow all the way, under a Sun above the horizon.
        sky.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0), [](double) { return -1.0; }});
        sky.sunElevationRad = [](double) { return 0.5; };
        const auto passes = searchOne(sky, FROM, FROM + 120.0 * MIN, limit);
        ASSERT_EQ(passes.size(), 1u) << limit;
        EXPECT_FALSE(passes[0].times.exitShadowTime);
        EXPECT_FALSE(passes[0].times.enterShadowTime);
        EXPECT_EQ(sky.sunQueries, 0);
        EXPECT_EQ(sky.shadowQueries, 0);
    }
    // Just below π/2 the same pass is rejected: the sky is bright at every scan instant.
    ScriptedSky sky;
    sky.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0), [](double) { return -1.0; }});
    sky.sunElevationRad = [](double) { return 0.5; };
    EXPECT_TRUE(searchOne(sky, FROM, FROM + 120.0 * MIN, 1.5707963).empty());
}

// Windows with a start or end that is not finite, or an end before the start, give no passes
// (an infinite end used to scan forever).
TEST(PassSearchScan, WindowsNotFiniteOrReversedGiveNoPasses)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<std::pair<double, double>> windows = {{FROM, inf},       {-inf, FROM + DAY}, {-inf, inf},
                                                            {nan, FROM + DAY}, {FROM, nan},        {FROM + DAY, FROM}};
    for (const auto& [from, to] : windows) {
        ScriptedSky sky;
        sky.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0)});
        EXPECT_TRUE(searchOne(sky, from, to).empty()) << from << " .. " << to;
        EXPECT_TRUE(sky.gridQueries.empty());
        EXPECT_FALSE(PassSearch::computePass(sky, 0, from, to, FROM + 60.0 * MIN, CRITERIA));
    }
}

TEST(PassSearchScan, EmptyWindowGivesNoPasses)
{
    ScriptedSky sky;
    sky.satellites.push_back({parabolicPass(FROM, 40.0)});
    EXPECT_TRUE(searchOne(sky, FROM, FROM).empty());
    EXPECT_TRUE(searchOne(sky, FROM, FROM - 60.0 * MIN).empty());
    EXPECT_TRUE(sky.gridQueries.empty());
    EXPECT_TRUE(PassSearch::search(sky, 0, FROM, FROM + DAY, CRITERIA).empty());
    // The refinement's own preconditions.
    EXPECT_FALSE(PassSearch::computePass(sky, 0, FROM, FROM, FROM, CRITERIA));
    EXPECT_FALSE(PassSearch::computePass(sky, 0, FROM, FROM + DAY, FROM - MIN, CRITERIA));
    EXPECT_FALSE(PassSearch::computePass(sky, 0, FROM, FROM + DAY, FROM + 30.0 * MIN,
                                         CRITERIA)); // below the horizon
}

TEST(PassSearchScan, PassBetweenTwoScanInstantsIsNotFound)
{
    ScriptedSky sky;
    // Above the horizon for 2 minutes on each side of minute 62.5, between scan instants 60, 65.
    sky.satellites.push_back({parabolicPass(FROM + 62.5 * MIN, 30.0, 2.0)});
    EXPECT_TRUE(searchOne(sky, FROM, FROM + 120.0 * MIN).empty());
}

TEST(PassSearchRefinement, LitPassRunsBetweenTheCrossingsOfTheMinimumSine)
{
    for (const double peak : {12.0, 40.0, 85.0}) {
        ScriptedSky sky;
        // The scan first sees it 3.9 minutes before its top (see HighPointNearTheScanInstant).
        const double centre = FROM + 63.9 * MIN;
        sky.satellites.push_back({parabolicPass(centre, peak)});
        const auto passes = searchOne(sky, FROM, FROM + 180.0 * MIN);
        ASSERT_EQ(passes.size(), 1u) << peak;
        const PassSearch::Found& p = passes[0];
        const double crossing = parabolaCrossingMin(peak, CROSSING_DEG) * MIN;
        const double horizon = parabolaCrossingMin(peak, 0.0) * MIN;
        EXPECT_NEAR(*p.times.ceRiseTime, centre - crossing, 1000.0) << peak;
        EXPECT_NEAR(*p.times.ceSetTime, centre + crossing, 1000.0) << peak;
        EXPECT_NEAR(*p.times.riseTime, centre - horizon, 1000.0) << peak;
        EXPECT_NEAR(*p.times.setTime, centre + horizon, 1000.0) << peak;
        EXPECT_NEAR(p.times.maxElevTime, centre, 2500.0) << peak;
        EXPECT_FALSE(p.times.exitShadowTime);
        EXPECT_FALSE(p.times.enterShadowTime);
    }
}

// Shadow cases of one pass peaking at 40° at minute 60, lit by a shadow value crossing 0 at
// shadowMin (rising when exits, falling otherwise). The crossings of 10.05° lie at ±5.1 minutes.
TEST(PassSearchRefinement, ShadowTimesBoundTheVisiblePart)
{
    struct Case {
        const char* what;
        double shadowMin; // minutes from the centre where the shadow value crosses 0
        bool exits;       // true: in shadow before, lit after
        bool accepted;
        bool hasExit;
        bool hasEnter;
    };
    const std::vector<Case> cases = {
        {"leaves the shadow above the minimum", -2.1, true, true, true, false},
        {"enters the shadow above the minimum", 3.1, false, true, false, true},
        {"leaves the shadow before the upward crossing", -5.7, true, true, false, false},
        {"enters the shadow after the downward crossing", 5.7, false, true, false, false},
        {"enters the shadow before the upward crossing", -5.7, false, false, false, false},
        {"leaves the shadow after the downward crossing", 5.7, true, false, false, false},
    };
    for (const Case& c : cases) {
        ScriptedSky sky;
        const double centre = FROM + 60.0 * MIN;
        const double crossing = centre + c.shadowMin * MIN;
        const double sign = c.exits ? 1.0 : -1.0;
        // Slightly curved: three collinear values give the fit no root.
        sky.satellites.push_back({parabolicPass(centre, 40.0), [=](double t) {
                                      const double m = (t - crossing) / MIN;
                                      return sign * m * 0.01 + m * m * 0.0001;
                                  }});
        const auto passes = searchOne(sky, FROM, FROM + 180.0 * MIN);
        ASSERT_EQ(passes.size(), c.accepted ? 1u : 0u) << c.what;
        if (!c.accepted) {
            continue;
        }
        EXPECT_EQ(passes[0].times.exitShadowTime.has_value(), c.hasExit) << c.what;
        EXPECT_EQ(passes[0].times.enterShadowTime.has_value(), c.hasEnter) << c.what;
        const auto shadowTime = c.hasExit ? passes[0].times.exitShadowTime : passes[0].times.enterShadowTime;
        if (shadowTime) {
            EXPECT_NEAR(*shadowTime, crossing, 500.0) << c.what;
        }
    }

    // In the shadow all the way, with no shadow time: rejected.
    ScriptedSky dark;
    dark.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0), [](double) { return -0.2; }});
    EXPECT_TRUE(searchOne(dark, FROM, FROM + 180.0 * MIN).empty());
}

// The high point is the pass's top wherever the scan first meets the pass, also where the elevation
// angle at the scan instant exceeds the sine of the top (38.1° at minute 60 is 0.665 rad, above
// sin 40° = 0.643) and where a fit has a minimum with a positive value (the dip of a pass with two
// tops): only sines are compared, and only fits with a maximum inside their bracket count.
TEST(PassSearchRefinement, HighPointIsTheTopWhereverTheScanMeetsThePass)
{
    struct Case {
        const char* what;
        double centreMin; // minutes after the window start
        double peakDeg;
        double dipDeg; // depth of a dip 40 s after the centre, 0 for none
    };
    const std::vector<Case> cases = {
        {"scan instant 1.3 min before a 40° top", 61.3, 40.0, 0.0},
        {"scan instant 1.3 min before an 85° top", 61.3, 85.0, 0.0},
        {"scan instant 3.9 min before a 40° top", 63.9, 40.0, 0.0},
        {"scan instant 3.9 min before an 85° top", 63.9, 85.0, 0.0},
        {"top on a scan instant", 60.0, 60.0, 0.0},
        {"two tops around a dip to 37°", 61.3, 41.0, 4.0},
    };
    for (const Case& c : cases) {
        ScriptedSky sky;
        const double centre = FROM + c.centreMin * MIN;
        const auto pass = parabolicPass(centre, c.peakDeg);
        const auto elevation = [=](double t) {
            const double s = (t - centre - 40000.0) / 20000.0;
            return pass(t) - c.dipDeg * std::exp(-s * s);
        };
        sky.satellites.push_back({elevation});
        const auto passes = searchOne(sky, FROM, FROM + 180.0 * MIN);
        ASSERT_EQ(passes.size(), 1u) << c.what;
        double top = centre;
        for (double t = centre - 3.0 * MIN; t < centre + 3.0 * MIN; t += 10.0) {
            top = elevation(t) > elevation(top) ? t : top;
        }
        EXPECT_NEAR(elevation(passes[0].times.maxElevTime), elevation(top), 0.01) << c.what;
        if (c.dipDeg == 0.0) {
            EXPECT_NEAR(passes[0].times.maxElevTime, top, 1000.0) << c.what;
        }
    }
}

TEST(PassSearchRefinement, GreatestElevationAgainstTheMinimum)
{
    struct Case {
        double peakDeg;
        std::size_t passes;
    };
    const std::vector<Case> cases = {
        {9.99, 0},  // below the minimum
        {10.02, 0}, // accepted by its angle but without a crossing of the minimum's sine: dropped
        {10.2, 1},
    };
    for (const Case& c : cases) {
        for (const bool keepPartial : {true, false}) {
            ScriptedSky sky;
            sky.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, c.peakDeg)});
            EXPECT_EQ(searchOne(sky, FROM, FROM + 180.0 * MIN, SUN_LIMIT, keepPartial).size(), c.passes)
                << c.peakDeg << "° keepPartial " << keepPartial;
        }
    }
}

TEST(PassSearchRefinement, AcceptedPassHoldsTheSatelliteOffUntilHalfAnHourAfterItsSet)
{
    // Two passes 20 minutes apart: the second lies before the first's set + 30 minutes.
    ScriptedSky sky;
    const double first = FROM + 60.0 * MIN;
    const double second = first + 20.0 * MIN;
    const auto a = parabolicPass(first, 40.0);
    const auto b = parabolicPass(second, 40.0);
    sky.satellites.push_back({[=](double t) { return std::max(a(t), b(t)); }});
    const auto passes = searchOne(sky, FROM, FROM + 180.0 * MIN);
    ASSERT_EQ(passes.size(), 1u);
    EXPECT_NEAR(passes[0].times.maxElevTime, first, 1000.0);
    // The scan looks again at the first grid instant after set + 30 minutes.
    const double resume = *passes[0].times.setTime + PassSearch::AFTER_SET_MS;
    for (const double t : sky.gridQueries) {
        EXPECT_FALSE(t > first && t < resume) << (t - FROM) / MIN;
    }

    // After a rejected pass (too low) the satellite is tested again soon after it set.
    ScriptedSky low;
    const auto c = parabolicPass(first, 5.0);
    low.satellites.push_back({[=](double t) { return std::max(c(t), b(t)); }});
    const auto found = searchOne(low, FROM, FROM + 180.0 * MIN);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_NEAR(found[0].times.maxElevTime, second, 1000.0);
}

TEST(PassSearchRefinement, EachSatelliteKeepsItsOwnNextTry)
{
    ScriptedSky sky;
    sky.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0)});
    sky.satellites.push_back({parabolicPass(FROM + 70.0 * MIN, 30.0)});
    const auto passes = searchOne(sky, FROM, FROM + 180.0 * MIN);
    ASSERT_EQ(passes.size(), 2u);
    EXPECT_EQ(passes[0].satellite, 0u);
    EXPECT_EQ(passes[1].satellite, 1u);
}

// The observer's Sun crossing the limit during a pass clips its visible part, as the shadow
// crossings do. The pass peaks at 40° at minute 60 (crossings of 10.05° at ±5.2 minutes); the
// Sun moves by 0.25° a minute, as fast as it ever does, crossing the limit at sunMin.
TEST(PassSearchLight, SunCrossingTheLimitClipsTheVisiblePart)
{
    struct Case {
        const char* what;
        double sunMin; // minutes from the centre where the Sun crosses the limit
        bool sinking;  // dusk (true) or dawn
        bool accepted;
        bool hasDusk;
        bool hasDawn;
    };
    const std::vector<Case> cases = {
        {"dusk during the pass", 1.5, true, true, true, false},
        {"dawn during the pass", -2.5, false, true, false, true},
        // The scan instants of minutes 55 and 60 are dark; the sky turns bright at 56.
        {"dawn soon after the upward crossing", -4.0, false, true, false, true},
        {"dusk after the downward crossing", 6.0, true, false, false, false},
        {"dawn before the upward crossing", -6.0, false, false, false, false},
        {"dusk before the upward crossing", -6.0, true, true, false, false},
    };
    const double rate = 0.25 * std::numbers::pi / 180.0; // rad a minute
    for (const Case& c : cases) {
        for (double phase = 0.0; phase < 5.0; phase += 1.0) {
            ScriptedSky sky;
            const double start = FROM + phase * MIN;
            const double centre = FROM + 60.0 * MIN;
            const double crossing = centre + c.sunMin * MIN;
            sky.satellites.push_back({parabolicPass(centre, 40.0)});
            sky.sunElevationRad = [=](double t) {
                return SUN_LIMIT + (c.sinking ? -rate : rate) * (t - crossing) / MIN;
            };
            const auto passes = searchOne(sky, start, start + 180.0 * MIN);
            ASSERT_EQ(passes.size(), c.accepted ? 1u : 0u) << c.what << " from minute " << phase;
            if (!c.accepted) {
                continue;
            }
            const PassTimes& times = passes[0].times;
            EXPECT_EQ(times.duskTime.has_value(), c.hasDusk) << c.what;
            EXPECT_EQ(times.dawnTime.has_value(), c.hasDawn) << c.what;
            const double edge = parabolaCrossingMin(40.0, CROSSING_DEG) * MIN;
            EXPECT_NEAR(*times.visibleStart(), c.hasDusk ? crossing : centre - edge, 1000.0) << c.what;
            EXPECT_NEAR(*times.visibleEnd(), c.hasDawn ? crossing : centre + edge, 1000.0) << c.what;
        }
    }
}

// A pass the scan meets only at scan instants with the Sun a little above the limit is found
// when the sky turns dark during it, whatever minute of the grid the search starts on.
TEST(PassSearchLight, TwilightPassIsFoundFromEveryMinuteOfTheGrid)
{
    const double rate = 0.25 * std::numbers::pi / 180.0;
    for (const double sunMin : {-3.0, 0.0, 1.5, 2.5}) {
        std::vector<double> starts;
        for (double phase = 0.0; phase < 5.0; phase += 1.0) {
            ScriptedSky sky;
            const double centre = FROM + 62.0 * MIN;
            // Above the horizon for 3.4 minutes on each side of the centre.
            sky.satellites.push_back({parabolicPass(centre, 30.0, 3.4)});
            sky.sunElevationRad = [=](double t) { return SUN_LIMIT - rate * (t - centre - sunMin * MIN) / MIN; };
            const double start = FROM + phase * MIN;
            const auto passes = searchOne(sky, start, start + 180.0 * MIN);
            ASSERT_EQ(passes.size(), 1u) << sunMin << " from minute " << phase;
            starts.push_back(*passes[0].times.visibleStart());
        }
        for (const double start : starts) {
            EXPECT_NEAR(start, starts[0], 1000.0) << sunMin;
        }
    }
}

// The scan asks the Sun only where its rate bound leaves the daylight test open. Under a Sun
// that rises and sets once a day, passes at dusk and dawn, just above the minimum elevation,
// short arcs at the window's edges and a pass crossing the window's end are found exactly as
// by a scan that asks the Sun at every instant it examines.
TEST(PassSearchLight, TheSunsRateBoundChangesNoPass)
{
    // The Sun between -0.9 and 0.5 rad, at most 0.7 rad × 2π a day fast.
    const auto sun = [](double t) { return -0.2 + 0.7 * std::sin(2.0 * std::numbers::pi * (t - FROM) / DAY); };
    const double bound = 0.7 * 2.0 * std::numbers::pi / DAY;
    // The Sun crosses the limit (dusk) about 0.52 days after FROM and comes back (dawn) at 0.98.
    struct Case {
        const char* what;
        double centreMin; // minutes after FROM
        double peakDeg;
        double halfWidthMin;
        std::size_t passes; // of both satellites
    };
    const std::vector<Case> cases = {
        {"deep in the night", 0.7 * 1440.0, 60.0, 6.0, 2},
        {"at dusk", 0.5 * 1440.0 + 30.0, 40.0, 6.0, 2},
        {"at dawn", 0.98 * 1440.0, 40.0, 6.0, 1},
        {"just above the minimum elevation", 0.8 * 1440.0, CROSSING_DEG + 0.3, 6.0, 2},
        {"a short arc at the window's start", 2.0, 30.0, 3.0, 1},
        {"a short arc at the window's end", 1437.5, 30.0, 3.0, 1},
        {"crossing the window's end", 1440.0, 50.0, 6.0, 1},
        {"in daylight", 0.25 * 1440.0, 60.0, 6.0, 0},
    };
    for (const Case& c : cases) {
        for (const double startMin : {0.0, 2.0}) {
            SCOPED_TRACE(c.what);
            ScriptedSky asked;
            asked.satellites.push_back({parabolicPass(FROM + c.centreMin * MIN, c.peakDeg, c.halfWidthMin)});
            // A second satellite keeps the scan busy at other instants.
            asked.satellites.push_back({parabolicPass(FROM + c.centreMin * MIN + 95.0 * MIN, 35.0)});
            asked.sunElevationRad = sun;
            ScriptedSky bounded = asked;
            bounded.sunElevationRate = bound;
            const double from = FROM + startMin * MIN;
            const auto expected = searchOne(asked, from, FROM + DAY);
            const auto found = searchOne(bounded, from, FROM + DAY);
            ASSERT_EQ(found.size(), expected.size());
            EXPECT_EQ(found.size(), c.passes);
            for (std::size_t i = 0; i < found.size(); ++i) {
                EXPECT_EQ(found[i].satellite, expected[i].satellite);
                EXPECT_EQ(found[i].times.ceRiseTime, expected[i].times.ceRiseTime);
                EXPECT_EQ(found[i].times.ceSetTime, expected[i].times.ceSetTime);
                EXPECT_EQ(found[i].times.maxElevTime, expected[i].times.maxElevTime);
                EXPECT_EQ(found[i].times.duskTime, expected[i].times.duskTime);
                EXPECT_EQ(found[i].times.dawnTime, expected[i].times.dawnTime);
            }
            EXPECT_LT(bounded.sunQueries, asked.sunQueries);
        }
    }
}

// A pass centred at `centreMin` minutes after the boundary of two windows that meet there: with
// partial passes kept, it is reported once, complete, by one of the two; without, by neither.
TEST(PassSearchWindows, PassCutByTheBoundaryIsReportedOnceAndWhole)
{
    const double boundary = FROM + DAY;
    for (const double centreMin : {-6.0, -3.0, -0.4, 0.0, 2.0, 4.9, 6.5, 7.5}) {
        ScriptedSky sky;
        const double centre = boundary + centreMin * MIN;
        sky.satellites.push_back({parabolicPass(centre, 40.0)});
        const auto before = searchOne(sky, FROM, boundary);
        const auto after = searchOne(sky, boundary, boundary + DAY);
        ASSERT_EQ(before.size() + after.size(), 1u) << centreMin;
        const PassSearch::Found& p = before.empty() ? after[0] : before[0];
        const double crossing = parabolaCrossingMin(40.0, CROSSING_DEG) * MIN;
        EXPECT_NEAR(*p.times.ceRiseTime, centre - crossing, 1000.0) << centreMin;
        EXPECT_NEAR(*p.times.ceSetTime, centre + crossing, 1000.0) << centreMin;
        // It belongs to the window holding its start, unless it rose less than a scan step
        // before the boundary.
        const bool rosePastLastScan = centre - 6.0 * MIN >= boundary - PassSearch::SCAN_STEP_MS;
        EXPECT_EQ(!after.empty(), *p.times.ceRiseTime >= boundary || rosePastLastScan) << centreMin;

        const auto strictBefore = searchOne(sky, FROM, boundary, SUN_LIMIT, false);
        const auto strictAfter = searchOne(sky, boundary, boundary + DAY, SUN_LIMIT, false);
        // Without completion a pass needs both crossings inside one window's loops.
        const bool insideAfter = centre - crossing > boundary + 15000.0;
        const bool insideBefore = centre + crossing < boundary - 15000.0;
        EXPECT_EQ(strictBefore.size() + strictAfter.size(), insideAfter || insideBefore ? 1u : 0u) << centreMin;
    }
}

// The window before ends in twilight: its last scan instant, while the satellite is up, has the
// Sun above the limit, so only the window after can report the pass, though it started earlier.
TEST(PassSearchWindows, PassStartedInTwilightBeforeTheBoundaryIsReportedAfterIt)
{
    const double boundary = FROM + DAY;
    ScriptedSky sky;
    const double centre = boundary - 2.0 * MIN;
    sky.satellites.push_back({parabolicPass(centre, 40.0)});
    sky.sunElevationRad = [=](double t) { return t < boundary ? 0.0 : -0.5; };
    const auto before = searchOne(sky, FROM, boundary);
    const auto after = searchOne(sky, boundary, boundary + DAY);
    EXPECT_TRUE(before.empty());
    ASSERT_EQ(after.size(), 1u);
    EXPECT_LT(*after[0].times.ceRiseTime, boundary);
    EXPECT_NEAR(*after[0].times.ceRiseTime, centre - parabolaCrossingMin(40.0, CROSSING_DEG) * MIN, 1000.0);
}

TEST(PassSearchWindows, NotANumberFindsNothing)
{
    ScriptedSky sky;
    sky.satellites.push_back({[](double) { return std::numeric_limits<double>::quiet_NaN(); }});
    EXPECT_TRUE(searchOne(sky, FROM, FROM + DAY).empty());
    ScriptedSky night;
    night.satellites.push_back({parabolicPass(FROM + 60.0 * MIN, 40.0)});
    night.sunElevationRad = [](double) { return std::numeric_limits<double>::quiet_NaN(); };
    EXPECT_EQ(searchOne(night, FROM, FROM + DAY).size(), 1u); // no Sun elevation rejects nothing
}

} // namespace
} // namespace astro
