// The page change order and its timing, through the router and the shell.
#include "app/fixtures/RecordPage.h"
#include "app/pages/PageBase.h"
#include "app/pages/PageStackItem.h"
#include "app/shell/ActionBar.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"
#include "platform/core/ErrorBoundary.h"
#include "toolkit/stack/ViewStackEvent.h"

using namespace app;
using apptest::RecordPage;
using apptest::TestPage;
using apptest::timeLog;

namespace {

constexpr double FRAME_SLACK_MS = 40.0; // delayed calls and tweens fall on frames

class PageChangeTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        for (const QString& type : {toolkit::ViewStackEvent::ENTER_VIEW, toolkit::ViewStackEvent::EXIT_VIEW})
            pageStack().addEventListener(type, [](platform::Event& e) {
                timeLog().add(e.type() + QLatin1Char(' ') + e.as<toolkit::ViewStackEvent>()->viewId);
            });
        for (const QString& type : {MainView::SHOW_LOADING_LAYER, MainView::HIDE_LOADING_LAYER})
            view->mainView()->addEventListener(type, [](platform::Event& e) { timeLog().add(e.type()); });
        advance(600.0); // the start-up page
        settle();
    }

    // The x of the stack item's sliding container of the id.
    double slideX(const QString& id) { return pageStack().pageItem(id)->displayObject()->x(); }
};

TEST_F(PageChangeTest, FirstPageOnlySlidesInFromTheRight)
{
    // The start-up record has no page class here: the fixture's record page with its id.
    ASSERT_EQ(pageStack().currentId(), "STARTUP");
    EXPECT_NE(std::dynamic_pointer_cast<RecordPage>(pageStack().currentPage()), nullptr);
    EXPECT_EQ(pageStack().currentPage()->pageId(), "STARTUP");
    EXPECT_EQ(timeLog().count("leaveView STARTUP"), 0);

    // A fresh shell: watch the first slide frame by frame.
    view.reset();
    stage().removeChildren();
    view = platform::create<View>(640, 920);
    stage().addChild(view);
    const auto item = view->mainView()->pageStack()->pageItem("STARTUP");
    double maxX = 0.0;
    double minX = 1e9;
    for (int i = 0; i < 120; ++i) {
        frames(1);
        if (item->displayObject()->visible()) {
            maxX = std::max(maxX, item->displayObject()->x());
            minX = std::min(minX, item->displayObject()->x());
        }
    }
    EXPECT_NEAR(maxX, 1.1 * 640, 40.0); // first visible frame: just moved off 704
    EXPECT_DOUBLE_EQ(minX, 0.0);
}

TEST_F(PageChangeTest, ChangeRunsInOrderAtItsTimes)
{
    open("PLANET_NAVI");
    timeLog().entries.clear();
    router().navToPage("TEASER");

    // Sample the slide and the loading layer on every frame.
    std::vector<std::pair<double, double>> oldX;
    std::vector<std::pair<double, bool>> loading;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        oldX.push_back({clock().elapsed(), slideX("PLANET_NAVI")});
        loading.push_back({clock().elapsed(), view->mainView()->loadingLayer()->visible()});
    }
    const double t0 = timeLog().at("leaveView PLANET_NAVI");
    ASSERT_GE(t0, 0.0);
    EXPECT_EQ(timeLog().at("fadeOutStart PLANET_NAVI"), t0);
    EXPECT_NEAR(timeLog().at("fadeOutComplete PLANET_NAVI") - t0, 800, FRAME_SLACK_MS);
    EXPECT_NEAR(timeLog().at("showLoadingLayer") - t0, 800, FRAME_SLACK_MS);
    EXPECT_NEAR(timeLog().at("create TEASER") - t0, 860, FRAME_SLACK_MS);
    EXPECT_NEAR(timeLog().at("hideLoadingLayer") - t0, 910, 2 * FRAME_SLACK_MS);
    EXPECT_EQ(timeLog().at("fadeInStart TEASER"), timeLog().at("hideLoadingLayer"));
    EXPECT_NEAR(timeLog().at("enterView TEASER") - t0, 1210, 2 * FRAME_SLACK_MS);

    const QStringList order = timeLog().texts();
    const QStringList expected {"leaveView PLANET_NAVI", "fadeOutStart PLANET_NAVI",
                                "showLoadingLayer",      "fadeOutComplete PLANET_NAVI",
                                "destruct PLANET_NAVI",  "create TEASER",
                                "hideLoadingLayer",      "fadeInStart TEASER",
                                "fadeInComplete TEASER", "enterView TEASER"};
    EXPECT_EQ(order, expected);

    // The old page waits 0.5 s, then moves left.
    for (const auto& [ms, x] : oldX) {
        if (ms - t0 < 490) {
            EXPECT_EQ(x, 0.0) << ms - t0;
        } else if (ms - t0 > 560 && ms - t0 < 780) {
            EXPECT_LT(x, 0.0) << ms - t0;
        }
    }
    // The loading layer shows exactly between its two events.
    for (const auto& [ms, shown] : loading)
        EXPECT_EQ(shown, ms >= timeLog().at("showLoadingLayer") && ms < timeLog().at("hideLoadingLayer")) << ms - t0;

    // The bar took the new page's state.
    settle();
    EXPECT_EQ(view->mainView()->actionBar()->state().titleText, "Tavrel");
    EXPECT_TRUE(view->mainView()->actionBar()->enabled());
}

TEST_F(PageChangeTest, BackwardsBothPagesMoveRight)
{
    open("PLANET_NAVI");
    open("TEASER");
    router().navToPage("PLANET_NAVI", std::nullopt, true);
    double leavingMax = 0.0;
    double comingMin = 0.0;
    for (int i = 0; i < 100; ++i) {
        frames(1);
        if (pageStack().pageItem("TEASER")->displayObject()->visible())
            leavingMax = std::max(leavingMax, slideX("TEASER"));
        if (pageStack().pageItem("PLANET_NAVI")->displayObject()->visible())
            comingMin = std::min(comingMin, slideX("PLANET_NAVI"));
    }
    EXPECT_GT(leavingMax, 600.0); // towards +704
    EXPECT_LT(comingMin, -600.0); // from -704
    EXPECT_EQ(slideX("PLANET_NAVI"), 0.0);
}

TEST_F(PageChangeTest, TheShownPageAgainIsRebuilt)
{
    open("CONTENT", QVariantMap {{"uid", "1"}});
    const PageBasePtr first = pageStack().currentPage();
    timeLog().entries.clear();
    open("CONTENT", QVariantMap {{"uid", "2"}});
    const PageBasePtr second = pageStack().currentPage();
    EXPECT_NE(first, second);
    EXPECT_EQ(timeLog().texts().indexOf("destruct CONTENT"), timeLog().texts().indexOf("create CONTENT") - 1);
    auto* page = dynamic_cast<TestPage<3>*>(second.get());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->navData->value("uid"), QVariant("2"));
    // The item let the old page go; nothing of it is left on screen.
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(first->parent(), nullptr);
}

TEST_F(PageChangeTest, APageNoRecordNamesIsUnknownWithEverythingOff)
{
    const auto stray = platform::create<TestPage<99>>();
    EXPECT_EQ(stray->pageId(), "unknown");
    EXPECT_EQ(stray->name(), "unknown");
    EXPECT_EQ(stray->actionBarState, ActionBarStateVO("", false, false));

    const auto bound = platform::create<TestPage<2>>();
    EXPECT_EQ(bound->pageId(), "TEASER");
    EXPECT_EQ(bound->actionBarState, ActionBarStateVO("Tavrel", true, true));
}

TEST_F(PageChangeTest, AnUnboundRecordIsAProgrammingError)
{
    // The fixture's record page stands in for the records the test did not bind.
    open("NEWS");
    const PageBasePtr page = pageStack().currentPage();
    ASSERT_NE(std::dynamic_pointer_cast<RecordPage>(page), nullptr);
    EXPECT_EQ(page->pageId(), "NEWS");
    EXPECT_EQ(view->mainView()->actionBar()->state().titleText, "News");

    // Without it, as in the app, the page change raises (reported from the loop) and the
    // app goes on.
    app::PageStackItem::setUnboundPageFactory({});
    platform::ErrorBoundary::clear();
    router().navToPage("IMPRINT");
    settle();
    ASSERT_FALSE(platform::ErrorBoundary::reported().isEmpty());
    EXPECT_TRUE(
        platform::ErrorBoundary::reported().last().contains("[PageClass] The class 'ImprintPage' is not bound."));
    EXPECT_FALSE(pageStack().isTransitioning());
    open("TEASER");
    EXPECT_EQ(pageStack().currentId(), "TEASER");
}

} // namespace
