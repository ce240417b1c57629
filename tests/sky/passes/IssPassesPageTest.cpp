#include "sky/passes/IssPassesPage.h"

#include "app/controls/BusyBox.h"
#include "app/data/UserData.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "app/records/UserDataVO.h"
#include "platform/core/ErrorBoundary.h"
#include "sky/SkyClasses.h"
#include "sky/location/LocationButton.h"
#include "sky/location/LocationPopup.h"
#include "sky/passes/IssPassItem.h"
#include "sky/support/ScriptedPassBridge.h"
#include "sky/support/SkyShellTest.h"
#include "support/EventPump.h"
#include "toolkit/layout/LayoutGroup.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using app::Model;
using sky::IssPassesPage;
using testsupport::pumpUntil;

namespace {

constexpr double NOW = 1356091200000.0; // 2012-12-21 12:00 UTC
constexpr double MIN = 60000.0;
// A valid ISS element set other than the built-in one.
const QByteArray OTHER_TLE = "1 25544U 98067A   08264.51782528 -.00002182  00000-0 -11606-4 0  2927\r\n"
                             "2 25544  51.6416 247.4627 0006703 130.5360 325.0288 15.72125391563537\r\n";

class IssPassesPageTest : public skytest::SkyShellTest {
protected:
    IssPassesPageTest() { berlinTime = true; }
    void SetUp() override
    {
        SkyShellTest::SetUp();
        sky::SkyClasses::bind();
        bind<apptest::TestPage<6>>(QStringLiteral("MAP"));
        Model::getInstance().userData().hideContent(QStringLiteral("ISS_PASSES"));
        bridge = std::make_shared<skytest::ScriptedPassBridge>();
        bridge->firstWindowFrom = NOW + MIN;
        IssPassesPage::setPassBridgeForTesting(bridge);
        waitForStartupPage();
    }
    void TearDown() override
    {
        IssPassesPage::setPassBridgeForTesting(nullptr);
        app::PageClass::bind(record(QStringLiteral("ISS_PASSES")).pageClass().name(), app::PageClass());
        app::PopupClass::bind(sky::LocationPopup::CLASS_NAME, app::PopupClass());
        SkyShellTest::TearDown();
    }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = SkyShellTest::options();
        o.startTimeMs = NOW;
        return o;
    }
    app::UserData& settings() { return Model::getInstance().userData(); }
    IssPassesPage* page() { return dynamic_cast<IssPassesPage*>(pageStack().currentPage().get()); }
    // Opens the page; it has faded in and asked for the element set when this returns.
    IssPassesPage* openPasses()
    {
        open(QStringLiteral("ISS_PASSES"));
        EXPECT_EQ(pageStack().currentId().toStdString(), "ISS_PASSES");
        return page();
    }
    void scriptPasses(int n)
    {
        for (int i = 0; i < n; ++i)
            bridge->passes.push_back({NOW + (i + 1) * 3600000.0, NOW + (i + 1) * 3600000.0 + 5 * MIN, 40.0});
    }

    std::string searchedTleAfter(int status, const QByteArray& body);

    std::shared_ptr<skytest::ScriptedPassBridge> bridge;
};

TEST_F(IssPassesPageTest, WithoutPlaceAndGpsItAsksForAPlace)
{
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    ASSERT_TRUE(passes->busyBox());
    EXPECT_EQ(passes->busyBox()->busyText(), IssPassesPage::NO_PLACE_TEXT);
    EXPECT_FALSE(passes->busyBox()->barEnabled());
    EXPECT_EQ(passes->locationButton()->lineOne(), QStringLiteral("Kein GPS"));
    EXPECT_TRUE(bridge->asked.isEmpty());
}

TEST_F(IssPassesPageTest, WithoutPassesItSaysSo)
{
    settings().setHomeLocation(51.3090209, 9.4762981);
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    EXPECT_EQ(passes->busyBox()->busyText(), IssPassesPage::NO_PASSES_TEXT);
    EXPECT_FALSE(passes->busyBox()->barEnabled());
    EXPECT_EQ(bridge->asked, QStringList({"passes 0", "passes 1", "passes 2", "passes 3"}));
}

TEST_F(IssPassesPageTest, ListsTheRowsWithASeparatorBetweenEachTwo)
{
    settings().setHomeLocation(51.3090209, 9.4762981);
    scriptPasses(3);
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    ASSERT_EQ(passes->rows().size(), 3u);
    EXPECT_FALSE(passes->busyBox());
    ASSERT_EQ(passes->listContainer()->layoutChildren().size(), 1u);
    const auto list = std::dynamic_pointer_cast<toolkit::LayoutGroup>(passes->listContainer()->layoutChildren()[0]);
    ASSERT_TRUE(list);
    ASSERT_EQ(list->items().size(), 5u);
    EXPECT_EQ(list->items()[0], passes->rows()[0]);
    EXPECT_EQ(list->items()[4], passes->rows()[2]);
    EXPECT_DOUBLE_EQ(passes->listContainer()->height(), list->height());
}

// Opens the page against an element-set reply; the tle the search used.
std::string IssPassesPageTest::searchedTleAfter(int status, const QByteArray& body)
{
    Model::getInstance().connect();
    settings().setHomeLocation(51.3090209, 9.4762981);
    scriptPasses(1);
    server.setReply(ORBIT, reply(status, body));
    IssPassesPage* passes = openPasses();
    EXPECT_TRUE(passes);
    if (!passes)
        return {};
    EXPECT_TRUE(pumpUntil([&] { return !passes->waitingForElements(); }));
    EXPECT_EQ(passes->rows().size(), 1u);
    EXPECT_EQ(server.requestCount(ORBIT), 1);
    return bridge->lastTle;
}

TEST_F(IssPassesPageTest, SearchesWithTheFreshElementSet)
{
    EXPECT_EQ(QString::fromStdString(searchedTleAfter(200, OTHER_TLE)),
              QString::fromLatin1(OTHER_TLE).remove('\r').remove('\n'));
}

TEST_F(IssPassesPageTest, SearchesWithTheStoredSetWhenTheRequestFails)
{
    EXPECT_EQ(QString::fromStdString(searchedTleAfter(500, "down")), app::UserDataVO::FALLBACK_TLE);
}

TEST_F(IssPassesPageTest, APageLeftBeforeTheReplyBuildsNothing)
{
    Model::getInstance().connect();
    settings().setHomeLocation(51.3090209, 9.4762981);
    scriptPasses(2);
    testsupport::LoopbackServer::Reply stalled = reply(200, OTHER_TLE);
    stalled.stall = true;
    server.setReply(ORBIT, stalled);
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
    EXPECT_TRUE(passes->waitingForElements());
    open(QStringLiteral("TEASER"));
    server.releaseStalled();
    testsupport::pumpFor(100);
    EXPECT_TRUE(bridge->asked.isEmpty());
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty());
}

TEST_F(IssPassesPageTest, TwoTapsOnTheLocationButtonOpenTheMapOnce)
{
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    tap(*passes->locationButton());
    tap(*passes->locationButton());
    settle();
    const auto* map = dynamic_cast<apptest::TestPage<6>*>(pageStack().currentPage().get());
    ASSERT_TRUE(map);
    EXPECT_EQ(map->navData->value(QStringLiteral("ownerId")).toString(), QStringLiteral("ISS_PASSES"));
    EXPECT_EQ(apptest::timeLog().count(QStringLiteral("create MAP")), 1);
}

// The real engine on the built-in element set, Kassel, from 2012-12-21 12:00 UTC: the evening
// pass at about 18:09 local time, climbing to about 82 degrees (as PyEphem has it), from the west.
TEST_F(IssPassesPageTest, TheRealEngineListsTheEveningPassOverKassel)
{
    IssPassesPage::setPassBridgeForTesting(nullptr);
    settings().setHomeLocation(51.3090209, 9.4762981);
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    ASSERT_FALSE(passes->rows().empty());
    EXPECT_LE(passes->rows().size(), 5u);
    const sky::IssPassItem& first = *passes->rows()[0];
    EXPECT_TRUE(first.headerText().contains(QStringLiteral("21.12.2012")));
    const double startLocalMinutes = (first.pass().getStartTime() - NOW) / MIN + 12 * 60 + 60; // UTC+1
    EXPECT_NEAR(startLocalMinutes, 18 * 60 + 9, 3.0);
    EXPECT_NEAR(first.heightDegrees(), 82, 1);
    EXPECT_TRUE(first.valuesText().endsWith(QStringLiteral("<br>W</b>")));
}

} // namespace

namespace {

// The pass list on an element set fetched from the loopback service, at that set's epoch
// (2008-09-20 12:25:40 UTC), over Kassel, against PyEphem (/usr/bin/python3 with python3-ephem:
// next_pass from the epoch, the ISS's shadow and the Sun sampled every 30 s). PyEphem's first
// pass, highest at 18:22:57 UTC at 12.2 degrees, is sunlit above the engine's 10 degrees only
// from about 18:21:40 to its shadow entry near 18:23:00: under two minutes, so not listed. The
// next dark-sky pass, highest at 18:49:10 UTC on 2008-09-21 at 26.5 degrees (the Sun 14 degrees
// down), is the first row. The built-in set of 2012 gives nothing like it: the fetched set is
// the one used.
class IssPassesAtEpochTest : public IssPassesPageTest {
protected:
    static constexpr double EPOCH = 1221913540000.0;
    static constexpr double EPHEM_HIGHEST = 1222022950000.0; // 2008-09-21 18:49:10 UTC
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = IssPassesPageTest::options();
        o.startTimeMs = EPOCH;
        return o;
    }
};

TEST_F(IssPassesAtEpochTest, ListsThePassesOfTheFetchedElementSet)
{
    IssPassesPage::setPassBridgeForTesting(nullptr);
    Model::getInstance().connect();
    settings().setHomeLocation(51.3090209, 9.4762981);
    server.setReply(ORBIT, reply(200, "ISS (ZARYA)\r\n" + OTHER_TLE));
    IssPassesPage* passes = openPasses();
    ASSERT_TRUE(passes);
    ASSERT_TRUE(pumpUntil([&] { return !passes->waitingForElements(); }));
    EXPECT_EQ(settings().issTle(), QString::fromLatin1(OTHER_TLE).remove('\r').remove('\n'));
    ASSERT_FALSE(passes->rows().empty());
    const sky::IssPassItem& first = *passes->rows()[0];
    EXPECT_NEAR(first.pass().getHighPointTime(), EPHEM_HIGHEST, 60000.0); // within a minute
    EXPECT_NEAR(first.heightDegrees(), 26.5, 1.0);
    EXPECT_TRUE(first.headerText().contains(QStringLiteral("21.09.2008")));
    EXPECT_TRUE(first.headerText().contains(QStringLiteral(">20:4"))); // local summer time, UTC+2
}

} // namespace
