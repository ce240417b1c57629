/*
 * Checks the texts of one row in the list of passes: the countdown, the header with date and local
 * time, and the duration, height and direction. The countdown is tested as a plain static
 * function, while the rows are built on a runtime whose clock starts at a fixed moment and whose
 * zone is Berlin, so the expected texts do not depend on when or where the tests run.
 */
#include "sky/passes/IssPassItem.h"

#include "platform/display/Create.h"
#include "sky/support/SkyShellTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using sky::IssPassItem;

namespace {

constexpr double MIN = 60000.0;
constexpr double HOUR = 3600000.0;
constexpr double DAY = 86400000.0;

TEST(IssPassItemCountdownTest, NamesTheDaysHoursAndMinutesAhead)
{
    struct Case {
        double aheadMs;
        const char* text;
    };
    // Units that are zero are left out, and one takes the singular. Days and hours bring their own
    // comma, which is why exactly three hours end in ", ". Seconds are cut, not rounded: 59
    // minutes and 59.999 seconds stay "59 Minuten".
    const Case cases[] = {
        {DAY + 2 * HOUR + MIN, "In 1 Tag, 2 Stunden, 1 Minute"},
        {3 * HOUR, "In 3 Stunden, "},
        {45 * MIN, "In 45 Minuten"},
        {HOUR, "In 1 Stunde, "},
        {DAY + 5 * MIN, "In 1 Tag, 5 Minuten"},
        {2 * DAY + 59 * MIN + 59999.0, "In 2 Tagen, 59 Minuten"},
        {30000.0, "In "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IssPassItem::countdownText(c.aheadMs).toStdString(), c.text) << c.aheadMs;
}

class IssPassItemTest : public skytest::SkyShellTest {
protected:
    IssPassItemTest() { berlinTime = true; }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = SkyShellTest::options();
        o.startTimeMs = 1356091200000.0; // 2012-12-21 12:00 UTC
        return o;
    }
    // Builds a row from a pass whose highest point lies exactly in the middle of its duration.
    std::shared_ptr<IssPassItem> row(double startMs, double durationMs, double heightDeg, const QString& direction)
    {
        astro::IssPass pass;
        pass.setStartTime(startMs);
        pass.setHighPointTime(startMs + durationMs / 2.0);
        pass.setEndTime(startMs + durationMs);
        return platform::create<IssPassItem>(600.0, pass, heightDeg, direction);
    }
};

TEST_F(IssPassItemTest, ShowsDateLocalTimeCountdownAndFacts)
{
    // The clock starts at 12:00 UTC, so 5 h 9 min later is 17:09 UTC, which is 18:09 in Berlin's
    // winter time. The countdown is the same distance.
    const double start = 1356091200000.0 + 5 * HOUR + 9 * MIN; // 18:09 in Berlin
    // The duration of 4 min 59 s is cut to 4 minutes, but the height of 2.5 degrees is rounded up
    // to 3.
    const auto item = row(start, 4 * MIN + 59000.0, 2.5, QStringLiteral("W"));
    EXPECT_EQ(item->headerText().toStdString(), "<h2><span class='blue'>21.12.2012</span>&nbsp;&nbsp;<body>18:09 "
                                                "Uhr</body></h2><br><b>In 5 Stunden, 9 Minuten</b>");
    EXPECT_EQ(item->valuesText(), QStringLiteral("<b>4 min<br>3 °<br>W</b>"));
    EXPECT_EQ(item->labelsText(), QStringLiteral("Dauer der Sichtbarkeit: <br>Höhe über Horizont:<br>Aus Richtung:"));
    EXPECT_EQ(item->heightDegrees(), 3);
    EXPECT_EQ(item->pass().getStartTime(), start);
    // The row is as high as its dark box, which holds the header and the facts.
    ASSERT_EQ(item->layoutChildren().size(), 1u);
    EXPECT_GT(item->height(), 0.0);
    EXPECT_DOUBLE_EQ(item->height(), item->layoutChildren()[0]->height());
}

TEST_F(IssPassItemTest, RoundsTheHeightHalfUpAndCutsTheMinutes)
{
    struct Case {
        double heightDeg;
        double durationMs;
        const char* values;
    };
    // The values sit close to the rounding limit: 2.49 falls to 2 and 81.5 rises to 82, while 10
    // min 30 s stays at 10.
    const Case cases[] = {
        {2.49, 2 * MIN, "<b>2 min<br>2 °<br>N</b>"},
        {81.5, 10 * MIN + 30000.0, "<b>10 min<br>82 °<br>N</b>"},
        {89.99, 61 * MIN, "<b>1 min<br>90 °<br>N</b>"},
    };
    for (const Case& c : cases) {
        const auto item = row(1356091200000.0 + HOUR, c.durationMs, c.heightDeg, QStringLiteral("N"));
        EXPECT_EQ(item->valuesText().toStdString(), c.values);
        item->die();
    }
}

} // namespace
