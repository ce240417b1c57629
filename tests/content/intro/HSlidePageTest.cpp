// The feature introductions on the real shell: the snap rule of the slide strip, its bounds
// while dragging, the dots, the button "weiter" with and without the tick, a new width, and
// the errors of a missing or unknown owner.

#include "content/intro/HSlidePage.h"
#include "content/intro/IntroSlides.h"
#include "content/support/ContentPagesTest.h"

#include "app/controls/CheckBox.h"
#include "app/controls/PaginationButton.h"
#include "app/nav/NavEvent.h"
#include "app/shell/BlueButton.h"
#include "platform/core/Error.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"
#include "toolkit/scroll/MouseSwipeEvent.h"

#include <QFile>

namespace {

using content::HSlidePage;
using toolkit::MouseSwipeEvent;

// Drives the introduction page in two ways: most tests open it through the shell with openIntro(),
// while two build it by hand to reach construct() and the layout directly. Drags are either fed to
// the swipe area as events, which gives exact distances, or made with pointer presses that pass
// through the real detector. After a slide change the tests run 12 frames, since the strip reaches
// its resting place, minus slide index times page width, only at the end of the snap.
class HSlidePageTest : public contenttest::ContentPagesTest {
protected:
    void SetUp() override
    {
        ContentPagesTest::SetUp();
        // Records what the page asks for. The base set-up has to run first, because view is used
        // here.
        view->addEventListener(app::NavEvent::NAV_TO_PAGE, [this](platform::Event& e) {
            if (const auto* nav = e.as<app::NavEvent>())
                requests.push_back(*nav);
        });
    }

    std::shared_ptr<HSlidePage> openIntro(const QString& owner = QStringLiteral("ISS_VIEW"))
    {
        open(QStringLiteral("H_SLIDE"), QVariantMap {{QStringLiteral("ownerId"), owner}});
        // Requests recorded while the page was being opened are dropped, so a later count covers
        // just what the test itself triggers.
        requests.clear();
        return shownPage<HSlidePage>();
    }

    // A drag as the detector reports it: start, one move of dx pixels, stop.
    void drag(HSlidePage& page, double dx)
    {
        // Events go straight to the swipe area, so no start threshold of a real gesture eats into
        // dx: -64.0 moves the strip by exactly a tenth of a 640 px page.
        toolkit::MouseSwipeArea& swipe = *page.mouseSwipe();
        MouseSwipeEvent start(MouseSwipeEvent::START);
        swipe.dispatchEvent(start);
        MouseSwipeEvent moved(MouseSwipeEvent::MOVE, QPointF(dx, 0.0));
        swipe.dispatchEvent(moved);
        MouseSwipeEvent stop(MouseSwipeEvent::STOP, QPointF(), QPointF(), true);
        swipe.dispatchEvent(stop);
    }

    void showSlide(HSlidePage& page, int index)
    {
        // Setting the index starts the snap; without the frames the next drag would start from a
        // strip still on its way.
        page.setCurrentSubPage(index);
        frames(12);
    }

    std::vector<app::NavEvent> requests;
};

TEST_F(HSlidePageTest, StartsOnTheFirstSlideWithItsTitleAndDot)
{
    const auto page = openIntro(QStringLiteral("ISS_PASSES"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->actionBarState.titleText, QStringLiteral("ISS Sichtungen"));
    EXPECT_EQ(page->numItems(), 3);
    EXPECT_EQ(page->currentSubPage(), 0);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), 0.0);
    ASSERT_EQ(page->paginationItems().size(), 3u);
    EXPECT_TRUE(page->paginationItems()[0]->selected());
    EXPECT_FALSE(page->paginationItems()[1]->selected());
    EXPECT_DOUBLE_EQ(page->pageWidth(), 640.0);
    // The bounds lie half a page beyond the outer slides: the third slide rests at -1280, minus
    // 320 gives -1600, and the first rests at 0, plus 320 gives 320.
    EXPECT_DOUBLE_EQ(page->minX(), -1600.0);
    EXPECT_DOUBLE_EQ(page->maxX(), 320.0);
}

TEST_F(HSlidePageTest, ADragMovesOneSlideAtMostAndOnlyPastATenthOfThePage)
{
    const auto page = openIntro();
    ASSERT_TRUE(page);
    // Distances are in page widths. From slide 0, -0.05 is 32 px and snaps back, -0.5 goes on by
    // one, and -1.4 still moves by one slide rather than two. Exactly a tenth, 64 px from slide 1,
    // is enough. Beyond the first and last slide there is nothing to go to, so +0.6 at 0 and -0.6
    // at 2 return.
    const struct {
        int from;
        double widths;
        int to;
    } cases[] = {
        {0, -0.05, 0}, {0, -0.5, 1}, {0, -1.4, 1}, {0, +0.6, 0}, {2, -0.6, 2}, {1, +0.3, 0}, {1, -0.1, 2},
    };
    for (const auto& c : cases) {
        showSlide(*page, c.from);
        drag(*page, c.widths * page->pageWidth());
        // The index is decided at the stop event, before any frame runs; the position follows with
        // the snap.
        EXPECT_EQ(page->currentSubPage(), c.to) << c.from << " by " << c.widths;
        frames(12); // the 0.1 s snap
        EXPECT_DOUBLE_EQ(page->hSlider()->x(), -c.to * page->pageWidth()) << c.from << " by " << c.widths;
        EXPECT_TRUE(page->paginationItems()[static_cast<std::size_t>(c.to)]->selected());
    }
}

TEST_F(HSlidePageTest, WhileDraggingTheStripStaysWithinHalfAPagePastTheEnds)
{
    const auto page = openIntro();
    ASSERT_TRUE(page);
    const double w = page->pageWidth();
    // The distance comes in ten equal moves. From slide 0, -5.0 means steps of -320 px: the fifth
    // reaches -1600, that is -2.5 pages, and the other five must leave it there. From slide 1,
    // -0.3 stays inside the bounds and arrives at -640 - 192 = -832 unchanged.
    const struct {
        int from;
        double widths, x;
    } cases[] = {
        {0, +1.0, +0.5},
        {2, -1.0, -2.5},
        {1, -0.3, -1.3},
        {0, -5.0, -2.5},
    };
    for (const auto& c : cases) {
        showSlide(*page, c.from);
        toolkit::MouseSwipeArea& swipe = *page->mouseSwipe();
        MouseSwipeEvent start(MouseSwipeEvent::START);
        swipe.dispatchEvent(start);
        for (int i = 0; i < 10; ++i) {
            MouseSwipeEvent moved(MouseSwipeEvent::MOVE, QPointF(c.widths * w / 10.0, 0.0));
            swipe.dispatchEvent(moved);
            // Checked after every move, because a strip that overshoots and is pulled back later
            // would pass a check at the end alone.
            EXPECT_GE(page->hSlider()->x(), page->minX());
            EXPECT_LE(page->hSlider()->x(), page->maxX());
        }
        // Ten added fractions of the width need not sum up exactly, hence the tolerance.
        EXPECT_NEAR(page->hSlider()->x(), c.x * w, 1e-9) << c.from << " by " << c.widths;
        MouseSwipeEvent stop(MouseSwipeEvent::STOP, QPointF(), QPointF(), true);
        swipe.dispatchEvent(stop);
        frames(12);
    }
}

TEST_F(HSlidePageTest, TheFingerMovesTheStripAndAPressWithoutDragLeavesIt)
{
    const auto page = openIntro();
    ASSERT_TRUE(page);
    // A quick press and release: no drag, nothing moves.
    press(320.0, 400.0);
    frames(1);
    release(320.0, 400.0);
    frames(12);
    EXPECT_EQ(page->currentSubPage(), 0);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), 0.0);

    // A real drag to the left by half the page.
    press(500.0, 400.0);
    for (int i = 1; i <= 8; ++i) {
        move(500.0 - 40.0 * i, 400.0);
        frames(1);
    }
    // The finger has travelled 320 px, but the limit is loose, so the detector may use up part of
    // the path before it reports a drag.
    EXPECT_LT(page->hSlider()->x(), -200.0);
    // The release is at the last move's position, 500 - 8 * 40 = 180, so it adds no distance of
    // its own.
    release(180.0, 400.0);
    frames(12);
    EXPECT_EQ(page->currentSubPage(), 1);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), -640.0);
}

TEST_F(HSlidePageTest, ATapOnTheThirdDotShowsTheThirdSlide)
{
    const auto page = openIntro();
    ASSERT_TRUE(page);
    tap(*page->paginationItems()[2]);
    frames(12);
    EXPECT_EQ(page->currentSubPage(), 2);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), -1280.0);
    EXPECT_TRUE(page->paginationItems()[2]->selected());
    EXPECT_FALSE(page->paginationItems()[0]->selected());
}

TEST_F(HSlidePageTest, WeiterUntickedOpensTheFeatureOnceAndHidesNothing)
{
    const auto page = openIntro(QStringLiteral("SUN_SLIDER"));
    ASSERT_TRUE(page);
    showSlide(*page, 2);
    // The second tap must not ask again: a double tap on the button would otherwise open the
    // feature twice.
    tap(*page->nextBt());
    tap(*page->nextBt());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("SUN_SLIDER"));
    EXPECT_FALSE(requests[0].navData);
    EXPECT_FALSE(app::Model::getInstance().userData().isContentHidden(QStringLiteral("SUN_SLIDER")));
}

TEST_F(HSlidePageTest, WeiterTickedSavesTheIdBeforeTheRequestAndKeepsItWhenTheFeatureIsRefused)
{
    const auto page = openIntro(QStringLiteral("ISS_VIEW"));
    ASSERT_TRUE(page);
    showSlide(*page, 2);
    tap(*page->hideCb());
    ASSERT_TRUE(page->hideCb()->selected());

    bool savedAtRequest = false;
    const QString settingsFile = storageDir.filePath(QStringLiteral("userData.xml"));
    // The file is read inside the request's own handler. That proves the order: an id written
    // after the request would be missing here, though a look at the file after the test step would
    // find it.
    view->addEventListener(app::NavEvent::NAV_TO_PAGE, [&](platform::Event&) {
        QFile file(settingsFile);
        savedAtRequest = file.open(QIODevice::ReadOnly) && file.readAll().contains("ISS_VIEW");
    });
    tap(*page->nextBt());
    settle();
    EXPECT_TRUE(savedAtRequest);
    // The next view needs a GPS fix and a camera, which this runtime lacks: refused, the id stays.
    EXPECT_FALSE(shownMessage().isEmpty());
    EXPECT_TRUE(app::Model::getInstance().userData().isContentHidden(QStringLiteral("ISS_VIEW")));
}

TEST_F(HSlidePageTest, EverySetHasItsTitleAndItsThreeTexts)
{
    for (const char* owner : {"ISS_VIEW", "STARS_VIEW", "ISS_LIVE", "ISS_PASSES", "SUN_SLIDER", "ISS_POS"}) {
        EXPECT_FALSE(HSlidePage::titleOf(QString::fromUtf8(owner)).isEmpty()) << owner;
        for (const QString& text : content::IntroSlides::texts(QString::fromUtf8(owner)))
            EXPECT_FALSE(text.isEmpty()) << owner;
    }
    // For an owner without an introduction the lookup yields empty texts instead of an error; it
    // is construct() that refuses such an owner.
    for (const QString& text : content::IntroSlides::texts(QStringLiteral("MAP")))
        EXPECT_TRUE(text.isEmpty());
}

TEST_F(HSlidePageTest, AMissingOrUnknownOwnerIsAProgrammingError)
{
    const struct {
        std::optional<QVariantMap> data;
        const char* text;
    } cases[] = {
        {std::nullopt, "HSlidePage requires an init Object with the property 'ownerId'"},
        {QVariantMap {{QStringLiteral("uid"), QStringLiteral("1")}},
         "HSlidePage requires an init Object with the property 'ownerId'"},
        {QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("MAP")}},
         "[HSlidePage] There is no introduction for the page 'MAP'"},
    };
    for (const auto& c : cases) {
        // Built without the shell, so the error thrown by construct() arrives at this try block.
        auto page = platform::create<HSlidePage>();
        try {
            page->construct(c.data);
            ADD_FAILURE() << "no error: " << c.text;
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.text));
        }
        // The owner is checked before any slide is built, so a refused page is left without
        // content.
        EXPECT_TRUE(page->subPages().empty());
    }
}

TEST_F(HSlidePageTest, ANewWidthMovesTheStripAndItsBoundsAlong)
{
    auto page = platform::create<HSlidePage>();
    // The page has a size before construct(), since the slide positions below are multiples of its
    // width.
    page->defineOuterSize(640.0, 800.0);
    page->construct(QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS_LIVE")}});
    page->setCurrentSubPage(1);
    frames(12);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), -640.0);

    page->defineOuterSize(480.0, 700.0);
    // No frame runs between the new size and the checks: the strip must jump with the layout, from
    // -640 to -480 for slide 1, not glide there. Bounds follow as -2.5 * 480 = -1200 and 0.5 * 480
    // = 240, the strip's width as 3 * 480 = 1440.
    page->updateLayout();
    EXPECT_DOUBLE_EQ(page->pageWidth(), 480.0);
    EXPECT_DOUBLE_EQ(page->minX(), -1200.0);
    EXPECT_DOUBLE_EQ(page->maxX(), 240.0);
    EXPECT_DOUBLE_EQ(page->hSlider()->x(), -480.0);
    EXPECT_DOUBLE_EQ(page->hSlider()->width(), 1440.0);

    // At width 0 a drag keeps the slide.
    page->defineOuterSize(0.0, 700.0);
    page->updateLayout();
    // With no width a tenth of the page is 0 px, so a plain comparison would let this drag change
    // the slide.
    drag(*page, -100.0);
    EXPECT_EQ(page->currentSubPage(), 1);
    page->destruct();
}

} // namespace
