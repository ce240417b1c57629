// The sky view drawn by OpenGL (offscreen, the compositor's own path): read at sample pixels,
// and written with Jupiter's sheet collapsed after a tap, at two phone sizes.
#include "app/data/Model.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/WireframeSphere.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/skyview/Star3D.h"
#include "sky/skyview/StarsViewPage.h"
#include "sky/support/SkyViewTest.h"
#include "support/GlWarmUp.h"
#include "toolkit/layout/LayoutGroup.h"

#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/scene3d/CubeTexture.h"
#include "platform/scene3d/View3D.h"

#include <QDir>
#include <QImage>

using namespace sky;

namespace {

// Draws once what the suite draws (see warmUpGlDriver).
void warmUpDriver()
{
    // One small scene holds each kind of object the tests look at: a sky box, a wire-frame sphere
    // and a billboard. It goes through both steps that shot() uses later, the view's own render
    // and then the stage renderer.
    testsupport::warmUpGlDriver([](platform::Runtime& runtime, platform::scene3d::OffscreenGl& gl) {
        auto view = platform::create<platform::scene3d::View3D>();
        view->setWidth(64);
        view->setHeight(64);
        // Each call makes a new bitmap, so the cube gets six separate faces.
        const auto face = [] { return std::make_shared<platform::BitmapData>(4, 4, false, 0xFF102030u); };
        view->scene()->addChild(std::make_shared<platform::scene3d::SkyBox>(
            std::make_shared<platform::scene3d::CubeTexture>(face(), face(), face(), face(), face(), face())));
        view->scene()->addChild(std::make_shared<platform::scene3d::WireframeSphere>(100.0f, 4, 4, 0x516C78, 1.0f));
        auto label = platform::create<platform::Sprite>();
        label->graphics().beginFill(0xFFFFFF, 1.0);
        label->graphics().drawRect(0, 0, 20, 20);
        label->graphics().endFill();
        auto billboard = std::make_shared<Star3D>(QStringLiteral("Sun"), QStringLiteral("Sonne"), QVector3D(0, 0, 50),
                                                  QVector3D(0, 0, 25), *label);
        view->scene()->addChild(billboard);
        runtime.stage().addChild(view);
        view->render();
        gl.renderStage(runtime.stage(), 0);
        view->dispose();
    });
}

// Fixture for one screen size: W and H reach the base class through shortSide() and longSide().
// SetUp opens the sky and waits until its billboards are in; the tests then find a body with
// billboard(), turn it into a screen point with onStage() and read pixels from shot().
template <int W, int H>
class StarsViewGl : public skytest::SkyViewTest {
protected:
    // GoogleTest calls this once per suite, so once for each of the two screen sizes.
    static void SetUpTestSuite() { warmUpDriver(); }

    void SetUp() override
    {
        SkyViewTest::SetUp();
        app::Model::getInstance().userData().hideContent(QStringLiteral("STARS_VIEW"));
        gl = platform::scene3d::OffscreenGl::create();
        // A failed assertion here ends SetUp and skips the test body, but TearDown still runs,
        // with gl null.
        ASSERT_TRUE(gl) << "no OpenGL context: run under xvfb-run -a";
        openAndWait(QStringLiteral("STARS_VIEW"));
        // The bound keeps a page that never finishes adding from hanging the test. A missing page
        // ends the loop at once and is reported by the assertion below.
        for (int i = 0; i < 600 && page() && page()->adding(); ++i)
            frames(1);
        frames(30);
        ASSERT_NE(page(), nullptr);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the context was created after the base set-up, so it goes before the
        // base teardown.
        gl.reset();
        SkyViewTest::TearDown();
    }
    double shortSide() const override { return W; }
    double longSide() const override { return H; }
    // Kassel, 2012-12-21 21:00 UTC, the rear camera on Jupiter (PyEphem: az 158.4°, alt 58.3°).
    double startMs() const override { return utc("2012-12-21T21:00:00Z"); }
    double azimuth() const override { return 158.4; }
    double altitude() const override { return 58.3; }

    // Null when the current page is of another type. The pointer does not own the page, so fetch
    // it anew rather than keep it across a page change.
    StarsViewPage* page() { return dynamic_cast<StarsViewPage*>(pageStack().currentPage().get()); }
    Star3DPtr billboard(const QString& identifier)
    {
        for (const auto& b : page()->billboards())
            if (b->identifier() == identifier)
                return b;
        return nullptr;
    }
    // Projects the 3D position into the frame's box, then maps it to the stage and rounds to whole
    // pixels. The result serves both as a tap position and as a pixel position in shot().
    QPoint onStage(const Star3D& b)
    {
        const QPointF local = page()->frame()->getStagePosition(b.position());
        return page()->frame()->box()->localToGlobal(local).toPoint();
    }
    // The 3D view is rendered explicitly first, because the tests toggle visibility and shoot
    // again without running a frame in between.
    QImage shot()
    {
        page()->frame()->view()->render();
        return gl->renderStage(stage(), 0x000000).convertToFormat(QImage::Format_RGB32);
    }
    static int count(const QImage& image, QRect area, const std::function<bool(QColor)>& test)
    {
        int n = 0;
        // Clipping keeps pixelColor() inside the image; an area wholly outside counts 0. QRect's
        // bottom and right are inclusive, hence the <= in the loops.
        area = area.intersected(image.rect());
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (test(image.pixelColor(x, y)))
                    ++n;
        return n;
    }
    static bool white(QColor c) { return c.red() > 235 && c.green() > 235 && c.blue() > 235; }
    static bool sphereLine(QColor c)
    {
        // Within 27 of 0x516C78 on each channel: red 54 to 108, green 81 to 135, blue 93 to 147.
        return std::abs(c.red() - 0x51) < 28 && std::abs(c.green() - 0x6C) < 28 && std::abs(c.blue() - 0x78) < 28;
    }
    void save(const QImage& image, const QString& name)
    {
        // Relative to the working directory. The size in the file name keeps the two fixtures from
        // overwriting each other's pictures.
        QDir().mkpath(QStringLiteral("screenshots"));
        image.save(QStringLiteral("screenshots/%1-%2x%3.png").arg(name).arg(W).arg(H));
    }

    // Taps Jupiter, waits for its sheet and writes the screen.
    void tapJupiterAndShoot()
    {
        const Star3DPtr jupiter = billboard(QStringLiteral("Jupiter"));
        ASSERT_TRUE(jupiter);
        const QPoint a = onStage(*jupiter);
        press(a.x(), a.y());
        release(a.x(), a.y());
        // Long enough for the zoom-in to end, which is when the title changes, and for the sheet
        // to slide up after it.
        frames(70);
        ASSERT_EQ(page()->sheetTitle()->text(), QStringLiteral("<span class='orange'>Jupiter</span>"));
        const QImage image = shot();
        save(image, QStringLiteral("sky-jupiter-sheet"));
        // The collapsed sheet's dark title row across the bottom.
        const auto sheet = page()->sheet();
        const QPoint row = sheet->localToGlobal({sheet->width() * 0.75, 4.0}).toPoint();
        const QColor c = image.pixelColor(row);
        // A sum below 240 means an average below 80 per channel.
        EXPECT_LT(c.red() + c.green() + c.blue(), 3 * 80) << "the dark panel";
        // Collapsed, the sheet shows only its top six paddings; the rest lies below the screen
        // edge.
        EXPECT_NEAR(sheet->localToGlobal({0.0, 0.0}).y(), H - 6.0 * app::StyleDefinition::PADDING(), 1.0);
    }

    std::unique_ptr<platform::scene3d::OffscreenGl> gl;
};

using StarsViewGlTest = StarsViewGl<640, 920>;
using StarsViewGlSmallTest = StarsViewGl<480, 800>;

// Jupiter's white label to the left of its anchor, not to the right (the picture's mirror undone
// by the plane turned to the viewer); the sky box behind, the sphere's lines over it.
TEST_F(StarsViewGlTest, JupiterSkyBoxAndSphereAtSamplePixels)
{
    const QImage image = shot();
    save(image, QStringLiteral("sky"));
    const Star3DPtr jupiter = billboard(QStringLiteral("Jupiter"));
    ASSERT_TRUE(jupiter && jupiter->visible());
    const QPoint a = onStage(*jupiter);
    // Half of the 640 pixel width, since the camera points at Jupiter.
    EXPECT_NEAR(a.x(), 320, 25);
    EXPECT_GT(count(image, QRect(a.x() - 10, a.y() - 10, 21, 21), white), 10) << "the symbol, white";
    const int nameLeft = count(image, QRect(a.x() - 140, a.y() - 10, 120, 21), white);
    const int nameRight = count(image, QRect(a.x() + 20, a.y() - 10, 120, 21), white);
    EXPECT_GT(nameLeft, 40) << "the name left of the symbol";
    EXPECT_LT(nameRight, nameLeft / 4) << "not mirrored to the right";

    // The sky box fills the corners; without it the view's black shows.
    const QRect corner(static_cast<int>(shortSide()) - 90, 180, 40, 40);
    // Bluish and dark, with blue from 16 to 111. Pure black fails because blue must exceed red.
    const auto sky = [](QColor c) { return c.blue() > c.red() && c.blue() >= 0x10 && c.blue() < 0x70; };
    const int skyPixels = count(image, corner, sky);
    page()->skyBox()->setVisible(false);
    const QImage bare = shot();
    // Shown again before the sphere check, so that its second picture differs from the first only
    // by the sphere.
    page()->skyBox()->setVisible(true);
    // The corner holds 40 x 40 = 1600 pixels, so more than three quarters must be sky.
    EXPECT_GT(skyPixels, 1200);
    EXPECT_LT(count(bare, corner, sky), skyPixels / 4);

    // The wire-frame sphere's lines.
    const int lines = count(image, image.rect(), sphereLine);
    page()->sphere()->setVisible(false);
    const int withoutSphere = count(shot(), image.rect(), sphereLine);
    page()->sphere()->setVisible(true);
    EXPECT_GT(lines, 500);
    // A third rather than zero, as other pixels may fall within the colour range too.
    EXPECT_LT(withoutSphere, lines / 3);
}

TEST_F(StarsViewGlTest, JupitersSheetCollapsed)
{
    tapJupiterAndShoot();
}

TEST_F(StarsViewGlSmallTest, JupitersSheetCollapsed)
{
    // Taken before the tap, so this picture shows the sky without the sheet.
    save(shot(), QStringLiteral("sky"));
    tapJupiterAndShoot();
}

} // namespace
