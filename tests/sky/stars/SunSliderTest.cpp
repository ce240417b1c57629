// The decade slider: build, drag, fling, snap, limits, the stored tile and its list.
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/shell/BlueButton.h"
#include "app/support/ShellTest.h"
#include "app/widgets/ListTitleBar.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/FrameClip.h"
#include "sky/stars/SunListPage.h"
#include "sky/stars/SunSliderPage.h"
#include "toolkit/layout/LayoutGroup.h"

#include <cmath>

using namespace sky;

namespace {

class SunSliderTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        bind<SunSliderPage>(QStringLiteral("SUN_SLIDER"));
        bind<SunListPage>(QStringLiteral("SUN_LIST"));
        app::Model::getInstance().userData().hideContent(QStringLiteral("SUN_SLIDER"));
        advance(600.0);
        settle();
    }

    SunSliderPage& slider()
    {
        open(QStringLiteral("SUN_SLIDER"));
        auto* page = dynamic_cast<SunSliderPage*>(pageStack().currentPage().get());
        EXPECT_NE(page, nullptr);
        EXPECT_TRUE(page && page->built());
        return *page;
    }
    // A point on the drag area, in the middle of the screen.
    QPointF onTiles(const SunSliderPage& page) const
    {
        return page.dragArea()->localToGlobal({320.0, page.dragArea()->height() / 2.0});
    }
    void tap(const platform::DisplayObject& object)
    {
        const QPointF p = object.localToGlobal({object.width() / 2.0, object.height() / 2.0});
        press(p.x(), p.y());
        release(p.x(), p.y());
    }
    static double tileX(const SunSliderPage& page, int index) { return -index * page.tileWidth() + page.offset(); }
};

TEST_F(SunSliderTest, IndexRoundsTheTilesMovedWithinTheStrip)
{
    const double w = 300.0;
    const double d = 170.0;
    const std::vector<std::pair<double, int>> cases {
        {0.0, 0},  {-0.49, 0}, {-0.5, 0},  {-0.51, 1}, {-2.5, 2}, {-2.51, 3},
        {-9.0, 9}, {-9.6, 9},  {-14.0, 9}, {0.6, 0},   {3.0, 0},
    };
    for (const auto& [tilesMoved, index] : cases)
        EXPECT_EQ(SunSliderPage::indexFor(d + tilesMoved * w, d, w), index) << tilesMoved;
}

TEST_F(SunSliderTest, TenTilesWithTheirLabels)
{
    SunSliderPage& page = slider();
    ASSERT_EQ(page.tiles().size(), 10u);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(page.tiles()[i]->currentFrame(), i + 1);
        EXPECT_DOUBLE_EQ(page.strip()->getChildAt(i)->x(), i * page.tileWidth());
        EXPECT_NEAR(page.strip()->getChildAt(i)->width(), page.tileWidth(), 1.0);
    }
    EXPECT_EQ(page.labels(), (QStringList {"1 - 10", "11 - 20", "21 - 30", "31 - 40", "41 - 50", "51 - 60", "61 - 70",
                                           "71 - 80", "81 - 90", "91 - 100"}));
    EXPECT_NEAR(page.tileWidth(), 400.0 * 920.0 / 1138.0, 1e-9);
    EXPECT_NEAR(page.stripX(), page.offset(), 1.0) << "on the first tile, eased to a whole pixel";
    EXPECT_DOUBLE_EQ(page.leftLimit(), std::trunc(page.offset()));
    EXPECT_DOUBLE_EQ(page.rightLimit(), std::trunc(-(10 * page.tileWidth() - 640.0) - page.offset()));
}

// Left on tile 4, the slider opens on tile 4, and its button opens the list of ranks 41 to 50.
TEST_F(SunSliderTest, ReopensOnTheLastTileAndOpensItsBlock)
{
    app::Model::getInstance().setSunSliderIndex(4);
    SunSliderPage& page = slider();
    EXPECT_NEAR(page.stripX(), tileX(page, 4), 1.0);
    frames(10);
    EXPECT_EQ(page.index(), 4);
    EXPECT_NEAR(page.stripX(), tileX(page, 4), 1.0);

    tap(*page.button());
    settle();
    ASSERT_EQ(pageStack().currentId(), "SUN_LIST");
    const auto& data = router().historyData().back();
    ASSERT_TRUE(data);
    EXPECT_EQ(data->value("startValue"), QVariant(40));
    EXPECT_EQ(data->value("endValue"), QVariant(50));
    auto* list = dynamic_cast<SunListPage*>(pageStack().currentPage().get());
    ASSERT_NE(list, nullptr);
    const auto column = std::dynamic_pointer_cast<toolkit::LayoutGroup>(list->scrollContainer()->pane());
    ASSERT_TRUE(column);
    EXPECT_EQ(std::dynamic_pointer_cast<app::ListTitleBar>(column->items().at(0))->heading(),
              QStringLiteral("<span class='blue'>Die 100 hellsten Sterne: 41-50</span>"));

    // Back on the slider, the magnifier opens the same block.
    app::Model::getInstance().setSunSliderIndex(7);
    SunSliderPage& again = slider();
    tap(*again.magnifierButton());
    settle();
    EXPECT_EQ(router().historyData().back()->value("startValue"), QVariant(70));
}

// A press held still for more than 30 ms is a drag: the strip follows the finger, then eases
// to the nearest tile, and nothing opens.
TEST_F(SunSliderTest, AHeldPressDragsAndSnapsWithoutOpening)
{
    SunSliderPage& page = slider();
    const QPointF p = onTiles(page);
    press(p.x(), p.y());
    frames(1);
    EXPECT_FALSE(page.dragging()) << "not yet 30 ms";
    frames(2);
    EXPECT_TRUE(page.dragging());
    const double w = page.tileWidth();
    const double before = page.stripX();
    move(p.x() - 0.3 * w, p.y());
    EXPECT_NEAR(page.stripX(), before - 0.3 * w, 1e-6) << "one to one";
    // Held still again before the release: no speed is left.
    frames(3);
    EXPECT_EQ(page.velocity(), 0.0);
    release(p.x() - 0.3 * w, p.y());
    frames(120);
    EXPECT_EQ(page.index(), 0);
    EXPECT_NEAR(page.stripX(), std::trunc(tileX(page, 0)), 1.0);
    EXPECT_EQ(pageStack().currentId(), "SUN_SLIDER");
    EXPECT_EQ(app::Model::getInstance().sunSliderIndex(), 0);
}

// A fling glides with the speed shrinking by 0.92 per frame until it is below 1, then eases
// 0.2 of the way to the nearest tile per frame; the limits hold however hard the fling.
TEST_F(SunSliderTest, AFlingDecaysThenSnapsWithinTheLimits)
{
    SunSliderPage& page = slider();
    const QPointF p = onTiles(page);
    press(p.x(), p.y());
    frames(3);
    double x = p.x();
    for (int i = 0; i < 3; ++i) {
        x -= 30.0;
        move(x, p.y());
        frames(1);
    }
    release(x, p.y());
    ASSERT_NEAR(page.velocity(), -30.0 * 0.92, 1e-9) << page.stripX();
    double v = page.velocity();
    double last = page.stripX();
    for (;;) {
        frames(1);
        const double glided = last + v;
        v = std::abs(v * 0.92) < 1.0 ? 0.0 : v * 0.92;
        EXPECT_NEAR(page.velocity(), v, 1e-9);
        if (v != 0.0) {
            EXPECT_NEAR(page.stripX(), glided, 1e-6);
            last = page.stripX();
            continue;
        }
        // The frame the speed drops below 1 already eases 0.2 of the way to the nearest tile.
        const double target = std::trunc(tileX(page, page.index()));
        EXPECT_NEAR(page.stripX(), glided + (target - glided) * 0.2, 1e-6);
        last = page.stripX();
        frames(1);
        EXPECT_NEAR(page.stripX(), last + (target - last) * 0.2, 1e-6);
        break;
    }
    EXPECT_EQ(page.index(), 1) << "the glide ended nearer the second tile";

    // Hard flings toward either end stop at the limits, the index within 0 to 9.
    for (const double step : {400.0, -400.0}) {
        frames(200);
        const QPointF q = onTiles(page);
        press(q.x(), q.y());
        frames(3);
        double fx = q.x();
        for (int i = 0; i < 4; ++i) {
            fx += step / 4.0;
            move(fx, q.y());
            frames(1);
        }
        release(fx, q.y());
        for (int i = 0; i < 200; ++i) {
            frames(1);
            ASSERT_GE(page.stripX(), page.rightLimit());
            ASSERT_LE(page.stripX(), page.leftLimit());
            ASSERT_GE(page.index(), 0);
            ASSERT_LE(page.index(), 9);
        }
    }
}

} // namespace
