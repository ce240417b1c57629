// The sky view on the shell: billboards added one per tick, the tilted sphere, what the camera
// faces, taps on bodies, the empty sky and the sheet, and the teardown.
#include "sky/skyview/StarsViewPage.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/device/MotionReading.h"
#include "platform/scene3d/WireframeSphere.h"
#include "sky/camera/BusyWindow.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/orientation/DeviceDirection.h"
#include "sky/skyview/Star3D.h"
#include "sky/support/SkyViewTest.h"
#include "toolkit/layout/LayoutGroup.h"

#include <cmath>
#include <numbers>

using namespace sky;

namespace {

// A sky with one body the bright-star list does not know, second in the list.
class SkyWithAStranger : public StarsViewPage {
protected:
    std::vector<astro::HeavenlyBody> skyBodies(double instant, double lat, double lng) override
    {
        std::vector<astro::HeavenlyBody> bodies = StarsViewPage::skyBodies(instant, lat, lng);
        bodies.insert(bodies.begin() + 1, astro::HeavenlyBody(astro::Vector3(0.0, 0.0, 1.0), "Nibiru", 0.0));
        return bodies;
    }
};

class StarsViewPageTest : public skytest::SkyViewTest {
protected:
    void SetUp() override
    {
        SkyViewTest::SetUp();
        app::Model::getInstance().userData().hideContent(QStringLiteral("STARS_VIEW"));
    }
    // Kassel, 2012-12-21 21:00 UTC, the rear camera on Jupiter (PyEphem: az 158.4°, alt 58.3°).
    double startMs() const override { return utc("2012-12-21T21:00:00Z"); }
    double azimuth() const override { return 158.4; }
    double altitude() const override { return 58.3; }

    StarsViewPage* page() { return dynamic_cast<StarsViewPage*>(pageStack().currentPage().get()); }
    // Opens the sky and runs until every billboard is in.
    StarsViewPage& sky()
    {
        openAndWait(QStringLiteral("STARS_VIEW"));
        StarsViewPage* p = page();
        EXPECT_NE(p, nullptr);
        for (int i = 0; i < 600 && p && p->adding(); ++i)
            frames(1);
        frames(30);
        return *p;
    }
    Star3DPtr billboard(const QString& identifier)
    {
        for (const auto& b : page()->billboards())
            if (b->identifier() == identifier)
                return b;
        return nullptr;
    }
    // A billboard's anchor (its star symbol) on the stage.
    QPointF onStage(const Star3D& b)
    {
        const QPointF local = page()->frame()->getStagePosition(b.position());
        return page()->frame()->box()->localToGlobal(local);
    }
    bool onScreen(QPointF p) const { return p.x() > 20 && p.x() < 620 && p.y() > 120 && p.y() < 700; }
    // A visible billboard on screen with no other billboard within `clear` pixels.
    Star3DPtr loneBillboard(const Star3D* except, double clear = 90.0)
    {
        for (const auto& b : page()->billboards()) {
            if (b.get() == except || !b->visible())
                continue;
            const QPointF p = onStage(*b);
            if (!onScreen(p))
                continue;
            bool alone = true;
            for (const auto& other : page()->billboards())
                if (other != b && other->visible() && QLineF(onStage(*other), p).length() < clear)
                    alone = false;
            if (alone)
                return b;
        }
        return nullptr;
    }
    // A point of the sky where no billboard is, above the sheet.
    QPointF emptySky()
    {
        const auto& view3d = page()->frame()->view();
        const double sheetTop = page()->sheet()->localToGlobal({0.0, 0.0}).y();
        for (int y = 110; y < std::min(680.0, sheetTop - 10.0); y += 10)
            for (int x = 40; x < 600; x += 10) {
                const QPointF stagePoint(x, y);
                if (!view3d->pickAt(view3d->globalToLocal(stagePoint)))
                    return stagePoint;
            }
        ADD_FAILURE() << "no empty sky";
        return {};
    }
    void tap(QPointF p)
    {
        press(p.x(), p.y());
        release(p.x(), p.y());
        frames(1); // the next render picks
    }
    double sheetY() { return page()->sheet()->y(); }
    QString title() { return page()->sheetTitle()->text(); }
};

TEST_F(StarsViewPageTest, BillboardsComeOnePerTickTheSevenFirstUnderTheBusyWindow)
{
    settle();
    router().navToPage(QStringLiteral("STARS_VIEW"));
    for (int i = 0; i < 200 && !page(); ++i)
        frames(1);
    StarsViewPage* view = page();
    ASSERT_NE(view, nullptr);
    while (view->billboards().empty())
        advance(1.0);
    ASSERT_TRUE(view->busyWindow());
    for (int tick = 0; tick < 8; ++tick) {
        const std::size_t before = view->billboards().size();
        advance(StarsViewPage::ADD_DELAY_MS);
        EXPECT_EQ(view->billboards().size(), before + 1) << "tick " << tick;
    }
    for (int i = 0; i < 600 && view->adding(); ++i)
        frames(1);
    EXPECT_FALSE(view->adding());
    EXPECT_FALSE(view->busyWindow()) << "gone after the last";
    ASSERT_EQ(view->billboards().size(), view->bodies().size()) << "every body of the real sky has a record";
    ASSERT_GE(view->billboards().size(), 100u);
    QStringList first;
    for (std::size_t i = 0; i < 7; ++i)
        first.append(view->billboards()[i]->identifier());
    EXPECT_EQ(first, (QStringList {"Saturn", "Jupiter", "Mars", "Venus", "Mercury", "Moon", "Sun"}));
    EXPECT_EQ(view->billboards()[1]->nameGer(), QStringLiteral("Jupiter"));
    for (const auto& b : view->billboards())
        EXPECT_NEAR(b->spherePosition().length(), StarsViewPage::BODY_RADIUS, 0.01);
}

TEST_F(StarsViewPageTest, ABodyWithoutRecordGetsNoBillboard)
{
    bind<SkyWithAStranger>(QStringLiteral("STARS_VIEW"));
    StarsViewPage& view = sky();
    EXPECT_EQ(view.bodies().at(1).name, "Nibiru");
    EXPECT_EQ(view.billboards().size(), view.bodies().size() - 1);
    EXPECT_FALSE(billboard(QStringLiteral("Nibiru")));
    EXPECT_EQ(view.billboards().at(1)->identifier(), QStringLiteral("Jupiter")) << "the others come as usual";
}

// The sphere's poles where the celestial poles are: (0, sin φ, cos φ) for the latitude φ;
// a body behind the camera hides and comes back when the camera turns to it.
TEST_F(StarsViewPageTest, SphereTiltAndTheHalfOfTheSkyInFront)
{
    StarsViewPage& view = sky();
    const double phi = KASSEL_LAT * std::numbers::pi / 180.0;
    const QVector3D pole = view.sphere()->transform().mapVector(QVector3D(0, 1, 0));
    EXPECT_NEAR(pole.x(), 0.0, 1e-5);
    EXPECT_NEAR(pole.y(), std::sin(phi), 1e-5);
    EXPECT_NEAR(pole.z(), std::cos(phi), 1e-5);

    const Star3DPtr jupiter = billboard(QStringLiteral("Jupiter"));
    ASSERT_TRUE(jupiter);
    EXPECT_TRUE(jupiter->visible());
    const QPointF centre = onStage(*jupiter);
    EXPECT_NEAR(centre.x(), 320.0, 25.0) << "the camera looks at Jupiter";
    Star3DPtr behind;
    const QVector3D forward = view.frame()->camera()->forwardVector();
    for (const auto& b : view.billboards())
        if (QVector3D::dotProduct(forward, b->position()) < -600.0f)
            behind = b;
    ASSERT_TRUE(behind);
    EXPECT_FALSE(behind->visible());

    // The rear camera turned to the opposite point of the sky (Euler x = 90 + altitude, z = −azimuth).
    DeviceDirection::getInstance().sensor().deliverEuler(90.0 - 58.3, 0.0, -(158.4 + 180.0));
    frames(2);
    EXPECT_TRUE(behind->visible());
    EXPECT_FALSE(jupiter->visible());
}

TEST_F(StarsViewPageTest, TapsZoomBodiesAndOpenTheirSheet)
{
    StarsViewPage& view = sky();
    const double h = view.height();
    const double p = app::StyleDefinition::PADDING();
    EXPECT_DOUBLE_EQ(sheetY(), h) << "hidden at build";
    EXPECT_EQ(title(), StarsViewPage::CHOOSE_TEXT);

    const Star3DPtr a = billboard(QStringLiteral("Jupiter"));
    ASSERT_TRUE(a);
    tap(onStage(*a));
    EXPECT_EQ(a->zoomState(), Star3D::ZOOM_IN);
    advance(400.0);
    EXPECT_EQ(title(), StarsViewPage::CHOOSE_TEXT) << "not before the zoom-in ends";
    advance(150.0);
    EXPECT_EQ(title(), QStringLiteral("<span class='orange'>Jupiter</span>"));
    advance(350.0);
    EXPECT_DOUBLE_EQ(sheetY(), h - 6.0 * p) << "collapsed";
    EXPECT_FALSE(view.isExpanded());
    EXPECT_DOUBLE_EQ(view.upArrow()->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(view.downArrow()->alpha(), 0.0);

    // B after A: A goes back, B comes in, B's sheet 0.5 s later.
    const Star3DPtr b = loneBillboard(a.get());
    ASSERT_TRUE(b);
    tap(onStage(*b));
    EXPECT_EQ(a->zoomState(), Star3D::ZOOM_OUT);
    EXPECT_EQ(b->zoomState(), Star3D::ZOOM_IN);
    advance(450.0);
    EXPECT_EQ(title(), QStringLiteral("<span class='orange'>Jupiter</span>"));
    advance(100.0);
    EXPECT_TRUE(title().contains(app::Model::getInstance().getStarVOByNameOV(b->identifier())->name));
    advance(400.0);
    EXPECT_DOUBLE_EQ(sheetY(), h - 6.0 * p);

    // The collapsed sheet tapped: expanded to its whole height, the arrows swapped; again: collapsed.
    const auto sheet = view.sheet();
    const QPointF onSheet = sheet->localToGlobal({sheet->width() / 2.0, 3.0 * p});
    tap(onSheet);
    advance(350.0);
    EXPECT_TRUE(view.isExpanded());
    EXPECT_DOUBLE_EQ(sheetY(), h - sheet->height());
    EXPECT_GT(sheet->height(), 6.0 * p);
    EXPECT_DOUBLE_EQ(view.upArrow()->alpha(), 0.0);
    EXPECT_DOUBLE_EQ(view.downArrow()->alpha(), 1.0);

    // The empty sky with the sheet expanded: hidden, every body out.
    tap(emptySky());
    advance(350.0);
    EXPECT_DOUBLE_EQ(sheetY(), h);
    EXPECT_FALSE(view.isExpanded());
    for (const auto& each : view.billboards())
        EXPECT_EQ(each->zoomState(), Star3D::ZOOM_OUT);

    // A tap elsewhere during a zoom-in: that sheet never opens.
    tap(onStage(*a));
    EXPECT_EQ(a->zoomState(), Star3D::ZOOM_IN);
    advance(200.0);
    tap(emptySky());
    advance(1000.0);
    EXPECT_DOUBLE_EQ(sheetY(), h);
    EXPECT_EQ(a->zoomState(), Star3D::ZOOM_OUT);

    // Picked twice before the first zoom-in ended: one sheet, opened once.
    int shown = 0;
    QString last = title();
    tap(onStage(*a));
    advance(100.0);
    tap(onStage(*a));
    for (int i = 0; i < 90; ++i) {
        frames(1);
        if (title() != last) {
            ++shown;
            last = title();
        }
    }
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join(QStringLiteral("; ")).toStdString();
}

TEST_F(StarsViewPageTest, LeavingReleasesEverything)
{
    StarsViewPage& view = sky();
    const std::weak_ptr<Star3D> jupiter = billboard(QStringLiteral("Jupiter"));
    tap(onStage(*jupiter.lock()));
    EXPECT_TRUE(DeviceDirection::getInstance().enabled());
    (void)view;
    open(QStringLiteral("PLANET_NAVI"));
    frames(60);
    EXPECT_FALSE(DeviceDirection::getInstance().enabled());
    EXPECT_TRUE(jupiter.expired()) << "no listener or tween keeps a billboard";
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join(QStringLiteral("; ")).toStdString();
}

// Left while the billboards are still being added: the add timer ticks no more, nothing is
// called on the page once it is gone.
TEST_F(StarsViewPageTest, LeavingWhileAddingStopsTheTimer)
{
    settle();
    router().navToPage(QStringLiteral("STARS_VIEW"));
    for (int i = 0; i < 200 && !page(); ++i)
        frames(1);
    ASSERT_NE(page(), nullptr);
    // A request while the stack switches is dropped: leave as soon as the page is in.
    while (pageStack().isTransitioning())
        frames(1);
    ASSERT_TRUE(page()->adding());
    std::weak_ptr<app::PageBase> gone = pageStack().currentPage();
    router().navToPage(QStringLiteral("PLANET_NAVI"));
    settle();
    frames(120);
    EXPECT_EQ(pageStack().currentId(), "PLANET_NAVI");
    EXPECT_TRUE(gone.expired());
    EXPECT_FALSE(DeviceDirection::getInstance().enabled());
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join(QStringLiteral("; ")).toStdString();
}

} // namespace
