/*
 * Runs the pass list search against a scripted bridge and checks both the rows it returns and the
 * questions it put to the bridge, in order. Each fixture test fills bridge.passes first, then
 * calls search(), then reads bridge.asked, which keeps growing until it is cleared. All times hang
 * on NOW and on the start of the first window a minute later. The last test leaves the script
 * aside and asks the real engine about two windows that share an edge.
 */
#include "sky/passes/PassListSearch.h"

#include "app/records/UserDataVO.h"
#include "astro/AstroLibExtensionInterface.h"
#include "sky/support/ScriptedPassBridge.h"

#include <gtest/gtest.h>

using sky::PassListSearch;
using skytest::ScriptedPassBridge;

namespace {

constexpr double NOW = 1356091200000.0; // 2012-12-21 12:00 UTC
// Start of window 0; window n then starts at T0 + n * WEEK, which is how the scripts below place
// their passes.
constexpr double T0 = NOW + 60000.0;
constexpr double WEEK = 604800000.0;
constexpr double MIN = 60000.0;

class PassListSearchTest : public ::testing::Test {
protected:
    // Has to match the start the search derives from NOW, because expected entries such as "passes
    // 0" name a window by its number.
    PassListSearchTest() { bridge.firstWindowFrom = T0; }
    std::vector<PassListSearch::Row> search() { return PassListSearch::search(bridge, "TLE", 51.3, 9.5, NOW); }
    ScriptedPassBridge bridge;
};

TEST_F(PassListSearchTest, KeepsPassesOfAtLeastTwoMinutesAndTwoDegrees)
{
    struct Case {
        const char* what;
        double minutes;
        double heightDeg;
        bool listed;
    };
    // Both limits are inclusive, so the first case sits on the two of them at once. The next two
    // miss one limit each while meeting the other. Any comparison with a NaN is false, so a
    // missing height has to fail the test for "high enough" rather than slip past a test for "too
    // low".
    const Case cases[] = {
        {"exactly 2 min at exactly 2 degrees", 2.0, 2.0, true},
        {"1.99 min, high", 1.99, 80.0, false},
        {"long, 1.99 degrees", 6.0, 1.99, false},
        {"no height (not a number)", 6.0, std::nan(""), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An hour into window 0, so duration and height alone decide whether the pass is listed.
        bridge.passes = {{T0 + 3600000.0, T0 + 3600000.0 + c.minutes * MIN, c.heightDeg, "SW"}};
        // Otherwise "direction 0" from the first case would still be there and fail the three
        // later ones.
        bridge.asked.clear();
        const auto rows = search();
        ASSERT_EQ(rows.size(), c.listed ? 1u : 0u);
        if (c.listed) {
            EXPECT_EQ(rows[0].direction, QStringLiteral("SW"));
            EXPECT_EQ(rows[0].heightDeg, c.heightDeg);
            // The height is asked before the direction, and one row is too few to end the search,
            // so the other three windows follow.
            EXPECT_EQ(bridge.asked,
                      QStringList({"passes 0", "height 0", "direction 0", "passes 1", "passes 2", "passes 3"}));
        } else {
            // A rejected pass costs no direction query.
            EXPECT_FALSE(bridge.asked.contains(QStringLiteral("direction 0")));
        }
    }
}

TEST_F(PassListSearchTest, SearchesFourWindowsFromAMinuteAheadInOrder)
{
    // Script order differs from time order across windows: the windows decide.
    bridge.passes = {
        {T0 + 3 * WEEK + MIN, T0 + 3 * WEEK + 5 * MIN, 30.0}, // window 3
        {T0 + WEEK, T0 + WEEK + 5 * MIN, 30.0},               // window 1, at its very start
        {T0 - 1.0, T0 + 5 * MIN, 30.0},                       // before the first window
        {T0 + 4 * WEEK, T0 + 4 * WEEK + 5 * MIN, 30.0},       // after the last
        {T0 + 10 * MIN, T0 + 15 * MIN, 30.0},                 // window 0
    };
    const auto rows = search();
    // The pass starting 1 ms before T0 is out although it ends inside window 0, and so is the one
    // starting exactly at T0 + 4 weeks. The start time alone places a pass, and a pass on the edge
    // at T0 + WEEK counts once.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0].pass.getStartTime(), T0 + 10 * MIN);
    EXPECT_EQ(rows[1].pass.getStartTime(), T0 + WEEK);
    EXPECT_EQ(rows[2].pass.getStartTime(), T0 + 3 * WEEK + MIN);
    EXPECT_EQ(bridge.asked.filter(QStringLiteral("passes")),
              QStringList({"passes 0", "passes 1", "passes 2", "passes 3"}));
}

TEST_F(PassListSearchTest, StopsAtTheFifthRowWithoutAskingAboutTheSixth)
{
    // Seven passes an hour apart all fall into window 0.
    for (int i = 0; i < 7; ++i)
        bridge.passes.push_back({T0 + i * 3600000.0, T0 + i * 3600000.0 + 4 * MIN, 20.0});
    bridge.passes[1].heightDeg = 1.0; // skipped: the fifth row is the sixth pass
    const auto rows = search();
    ASSERT_EQ(rows.size(), 5u);
    // The rows come from passes 0, 2, 3, 4 and 5, since pass 1 is too low.
    EXPECT_EQ(rows.back().pass.getStartTime(), bridge.passes[5].startMs);
    EXPECT_FALSE(bridge.asked.contains(QStringLiteral("height 6")));
    // With five rows found in window 0, window 1 is not asked for.
    EXPECT_EQ(bridge.asked.filter(QStringLiteral("passes")), QStringList({"passes 0"}));
}

// The real engine on the built-in element set over Kassel: windows that meet end to start, as
// the list's do, report a pass cut by their edge once, whole.
TEST(PassListSearchEngineTest, APassAcrossTheEdgeOfTwoWindowsIsReportedOnce)
{
    astro::AstroLibExtensionInterface lib;
    const std::string tle = app::UserDataVO::FALLBACK_TLE.toStdString();
    const double lat = 51.3090209, lng = 9.4762981;
    const std::vector<astro::IssPass> passes = lib.computeISSPasses(tle, NOW, NOW + 3 * 86400000.0, lat, lng);
    // Keeps the loop below from passing without having checked anything.
    ASSERT_GE(passes.size(), 2u);
    for (const astro::IssPass& cut : passes) {
        // The middle of the pass, so the first window ends and the second begins while it is in
        // progress.
        const double edge = (cut.getStartTime() + cut.getEndTime()) / 2.0;
        std::vector<astro::IssPass> both = lib.computeISSPasses(tle, edge - WEEK, edge, lat, lng);
        const std::vector<astro::IssPass> after = lib.computeISSPasses(tle, edge, edge + WEEK, lat, lng);
        both.insert(both.end(), after.begin(), after.end());
        int copies = 0;
        for (const astro::IssPass& p : both) {
            // Two spans overlap when each starts before the other ends. This finds the cut pass in
            // either window's result, even if its times were shortened at the edge.
            if (p.getStartTime() < cut.getEndTime() && p.getEndTime() > cut.getStartTime()) {
                ++copies;
                // A pass clipped at the edge would be off by half its length, far more than this
                // second.
                EXPECT_NEAR(p.getStartTime(), cut.getStartTime(), 1000.0);
                EXPECT_NEAR(p.getEndTime(), cut.getEndTime(), 1000.0);
            }
        }
        EXPECT_EQ(copies, 1);
    }
}

} // namespace
