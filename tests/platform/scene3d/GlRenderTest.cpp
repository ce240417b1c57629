#include "platform/device/CameraFeed.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/scene3d/CameraTexture.h"
#include "platform/scene3d/ColorMaterial.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MouseEvent3D.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/SegmentSet.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/View3D.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "platform/scene3d/internal/SceneRenderer.h"
#include "support/GlWarmUp.h"
#include "support/RuntimeTest.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

#include <cstring>

#include <cmath>

using namespace platform;
using namespace platform::scene3d;

namespace {

std::shared_ptr<BitmapData> solid(int w, int h, std::uint32_t rgb)
{
    return std::make_shared<BitmapData>(w, h, false, rgb);
}

QPoint pixelOf(QPointF p)
{
    return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
}

// Draws once what the suite draws (see warmUpGlDriver).
void warmUpDriver()
{
    testsupport::warmUpGlDriver([](platform::Runtime& runtime, platform::scene3d::OffscreenGl& gl) {
        auto view = create<View3D>();
        runtime.stage().addChild(view);
        auto tex = std::make_shared<BitmapTexture>(solid(4, 4, 0x808080));
        view->setBackground(tex);
        auto face = solid(4, 4, 0x123456);
        view->scene()->addChild(
            std::make_shared<SkyBox>(std::make_shared<CubeTexture>(face, face, face, face, face, face)));
        auto lit = std::make_shared<TextureMaterial>(tex);
        lit->setLight(std::make_shared<PointLight>());
        lit->setSpecularMap(tex);
        auto sphere = std::make_shared<Mesh>(std::make_shared<SphereGeometry>(10), lit);
        sphere->setZ(100);
        view->scene()->addChild(sphere);
        auto glass = std::make_shared<ColorMaterial>(0xFF0000, 0.5f);
        glass->setBothSides(true);
        auto plane = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(10, 10, 1, 1, true), glass);
        plane->setZ(50);
        view->scene()->addChild(plane);
        auto lines = std::make_shared<SegmentSet>();
        lines->addSegment({{0, 0, 100}, {10, 10, 100}, 0xFFFFFF, 0xFFFFFF, 2, 2});
        view->scene()->addChild(lines);
        gl.renderStage(runtime.stage(), 0);
    });
}

// A runtime with a 3D view filling the 640 × 920 stage, rendered on an
// offscreen framebuffer.
class GlScene : public testsupport::RuntimeTest {
protected:
    static void SetUpTestSuite() { warmUpDriver(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        gl = OffscreenGl::create();
        ASSERT_TRUE(gl) << "no OpenGL context (run under xvfb-run)";
        view = create<View3D>();
        stage().addChild(view);
    }
    void TearDown() override
    {
        view.reset();
        gl.reset();
        RuntimeTest::TearDown();
    }

    QImage frame()
    {
        view->render();
        return gl->renderStage(stage(), 0x000000);
    }
    static std::uint32_t rgbAt(const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFFu; }
    static int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

    std::unique_ptr<OffscreenGl> gl;
    View3DPtr view;
};

TEST_F(GlScene, LitSphereShowsItsHighlightWhereTheLightReflects)
{
    struct Case {
        const char* name;
        std::uint32_t specularMap;
        bool highlight;
    };
    const Case cases[] = {{"full specular map", 0xFFFFFF, true}, {"black specular map", 0x000000, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        view->scene()->removeChildren();
        auto light = std::make_shared<PointLight>();
        light->setPosition({400, 300, -400});
        light->setAmbient(0.2f);
        light->setDiffuse(0.5f);
        light->setSpecular(1.0f);
        auto material = std::make_shared<TextureMaterial>(std::make_shared<BitmapTexture>(solid(64, 32, 0x808080)));
        material->setLight(light);
        material->setGloss(40);
        material->setSpecularMap(std::make_shared<BitmapTexture>(solid(64, 32, c.specularMap)));
        view->scene()->addChild(std::make_shared<Mesh>(std::make_shared<SphereGeometry>(100, 64, 48), material));
        view->camera()->setPosition({0, 0, -400});

        // Where the reflection falls: the sphere point whose normal halves
        // the angle between the light and the camera.
        const QVector3D cam(0, 0, -400), lightPos = light->position();
        QVector3D best;
        float bestDot = -2;
        for (int i = 0; i <= 400; ++i)
            for (int j = 0; j <= 400; ++j) {
                const float th = 3.14159f * i / 400, ph = 3.14159f * j / 400;
                const QVector3D p =
                    100 * QVector3D(std::sin(th) * std::cos(ph), std::cos(th), -std::sin(th) * std::sin(ph));
                const QVector3D h = ((lightPos - p).normalized() + (cam - p).normalized()).normalized();
                if (const float d = QVector3D::dotProduct(p.normalized(), h); d > bestDot) {
                    bestDot = d;
                    best = p;
                }
            }
        const QImage img = frame();
        const QPointF expected = view->project(best);
        // Centre of the saturated pixels.
        double sx = 0, sy = 0;
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (brightness(img.pixel(x, y)) > 3 * 240) {
                    sx += x;
                    sy += y;
                    ++n;
                }
        if (c.highlight) {
            ASSERT_GT(n, 4);
            EXPECT_NEAR(sx / n, expected.x(), 4.0);
            EXPECT_NEAR(sy / n, expected.y(), 4.0);
            // Mirrored through the sphere's centre there is no highlight.
            const QPointF centre = view->project({0, 0, 0});
            const QPoint mirrored = pixelOf(2 * centre - expected);
            EXPECT_LT(brightness(img.pixel(mirrored)), brightness(img.pixel(pixelOf(expected))) - 150);
        } else {
            EXPECT_EQ(n, 0);
        }
    }
}

TEST_F(GlScene, SkyBoxShowsEachFaceInItsDirection)
{
    // Face colours; the +z face is split, red left, green right, to show it
    // is not mirrored.
    const std::uint32_t colours[6] = {0xFF0000, 0x00FFFF, 0x00FF00, 0xFF00FF, 0x0000FF, 0xFFFF00};
    std::shared_ptr<BitmapData> faces[6];
    for (int i = 0; i < 6; ++i)
        faces[i] = solid(32, 32, colours[i]);
    faces[4]->fillRect(QRectF(0, 0, 16, 32), 0xFFFF0000);
    faces[4]->fillRect(QRectF(16, 0, 16, 32), 0xFF00FF00);
    view->scene()->addChild(std::make_shared<SkyBox>(
        std::make_shared<CubeTexture>(faces[0], faces[1], faces[2], faces[3], faces[4], faces[5])));

    struct Case {
        QVector3D direction;
        QVector3D up;
        std::uint32_t centre;
    };
    const Case cases[] = {
        {{1, 0, 0}, {0, 1, 0}, colours[0]},  {{-1, 0, 0}, {0, 1, 0}, colours[1]}, {{0, 1, 0}, {0, 0, 1}, colours[2]},
        {{0, -1, 0}, {0, 0, 1}, colours[3]}, {{0, 0, -1}, {0, 1, 0}, colours[5]},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("looking along %1 %2 %3")
                         .arg(c.direction.x())
                         .arg(c.direction.y())
                         .arg(c.direction.z())
                         .toStdString());
        view->camera()->lookAt(c.direction, c.up);
        EXPECT_EQ(rgbAt(frame(), {320, 460}), c.centre);
    }
    view->camera()->lookAt({0, 0, 1}, {0, 1, 0});
    const QImage img = frame();
    EXPECT_EQ(rgbAt(img, {200, 460}), 0xFF0000u);
    EXPECT_EQ(rgbAt(img, {440, 460}), 0x00FF00u);
}

TEST_F(GlScene, TaperedLineIsWiderAtItsThickEnd)
{
    auto lines = std::make_shared<SegmentSet>();
    lines->addSegment({{-200, 0, 600}, {200, 0, 600}, 0xFFFFFF, 0xFFFFFF, 4, 40});
    view->scene()->addChild(lines);
    const QImage img = frame();
    auto heightAt = [&](double sceneX) {
        const QPoint p = pixelOf(view->project({static_cast<float>(sceneX), 0, 600}));
        int n = 0;
        for (int y = 0; y < img.height(); ++y)
            if (brightness(img.pixel(p.x(), y)) > 3 * 128)
                ++n;
        return n;
    };
    // Thickness runs linearly from 4 to 40 pixels along the segment.
    struct Sample {
        double x;
        double thickness;
    };
    for (const Sample& s : {Sample {-150, 8.5}, Sample {0, 22}, Sample {150, 35.5}}) {
        SCOPED_TRACE(s.x);
        EXPECT_NEAR(heightAt(s.x), s.thickness, 2.0);
    }
}

TEST_F(GlScene, CameraSetFromAMatrixLooksWhereTheMatrixSays)
{
    QMatrix4x4 m;
    m.rotate(35, 0, 1, 0);
    m.rotate(-25, 1, 0, 0);
    view->camera()->setTransform(m);
    // A marker 1000 units out along the direction (0.2, 0.1, 1) of the
    // camera's own frame.
    const QVector3D local = QVector3D(0.2f, 0.1f, 1.0f).normalized() * 1000;
    auto marker =
        std::make_shared<Mesh>(std::make_shared<SphereGeometry>(6), std::make_shared<ColorMaterial>(0xFF0000));
    marker->setPosition(m.map(local));
    view->scene()->addChild(marker);
    const QImage img = frame();
    // Expected pixel from the lens alone: the camera frame's direction.
    const double f = 1.0 / std::tan(30.0 * M_PI / 180.0), aspect = 640.0 / 920.0;
    const double ex = (1 + 0.2 * f / aspect) * 320, ey = (1 - 0.1 * f) * 460;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (rgbAt(img, {x, y}) == 0xFF0000u) {
                sx += x + 0.5;
                sy += y + 0.5;
                ++n;
            }
    ASSERT_GT(n, 10);
    EXPECT_NEAR(sx / n, ex, 1.0);
    EXPECT_NEAR(sy / n, ey, 1.0);
}

TEST_F(GlScene, TapAtAPlanesProjectedCentrePicksIt)
{
    view->setX(20);
    view->setY(40);
    view->setWidth(400);
    view->setHeight(400);
    auto plane = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(200, 100, 1, 1, true),
                                        std::make_shared<ColorMaterial>(0x00FF00));
    plane->setPosition({150, -80, 900});
    plane->setPickable(true);
    view->scene()->addChild(plane);
    int picks = 0;
    plane->addEventListener(MouseEvent3D::CLICK, [&](Event&) { ++picks; });

    const QPointF centre = view->project(plane->position()) + QPointF(20, 40);
    EXPECT_EQ(rgbAt(frame(), pixelOf(centre)), 0x00FF00u);
    struct Case {
        QPointF at;
        int picks;
    };
    for (const Case& c : {Case {centre, 1}, Case {centre + QPointF(0, 60), 0}, Case {centre - QPointF(100, 0), 0}}) {
        picks = 0;
        press(c.at.x(), c.at.y());
        release(c.at.x(), c.at.y());
        frame();
        EXPECT_EQ(picks, c.picks) << c.at.x() << "," << c.at.y();
    }
}

TEST_F(GlScene, SpriteOfThe2DTreeCoversThe3DView)
{
    view->setBackgroundColor(0xFF0000);
    // Added before the view, so below it in the tree: still drawn over it.
    auto sprite = create<Sprite>();
    sprite->graphics().beginFill(0x0000FF);
    sprite->graphics().drawRect(0, 0, 100, 100);
    sprite->setX(50);
    sprite->setY(50);
    stage().addChildAt(sprite, 0);
    const QImage img = frame();
    EXPECT_EQ(rgbAt(img, {100, 100}), 0x0000FFu);
    EXPECT_EQ(rgbAt(img, {300, 300}), 0xFF0000u);
}

TEST_F(GlScene, TextureFollowsItsBitmapAndBackgroundFillsTheView)
{
    auto bitmap = solid(16, 16, 0xFF0000);
    view->setBackground(std::make_shared<BitmapTexture>(bitmap));
    EXPECT_EQ(rgbAt(frame(), {10, 10}), 0xFF0000u);
    bitmap->fillRect(bitmap->rect(), 0xFF00FF00);
    const QImage img = frame();
    EXPECT_EQ(rgbAt(img, {10, 10}), 0x00FF00u);
    EXPECT_EQ(rgbAt(img, {630, 910}), 0x00FF00u);
}

TEST_F(GlScene, TransparentMeshesBlendBackToFront)
{
    // Added near first: the far one must still be drawn first.
    auto near = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(400, 400, 1, 1, true),
                                       std::make_shared<ColorMaterial>(0x0000FF, 0.5f));
    near->setZ(500);
    auto far = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(400, 400, 1, 1, true),
                                      std::make_shared<ColorMaterial>(0xFF0000, 0.5f));
    far->setZ(800);
    view->scene()->addChild(near);
    view->scene()->addChild(far);
    const QRgb c = frame().pixel(320, 460);
    // Red at half over black, then blue at half over that.
    EXPECT_NEAR(qRed(c), 64, 3);
    EXPECT_NEAR(qBlue(c), 128, 3);
}

TEST_F(GlScene, ReleasingViewsFreesTheirGpuResources)
{
    auto texture = std::make_shared<BitmapTexture>(solid(64, 64, 0x336699));
    for (int round = 0; round < 3; ++round) {
        auto v = create<View3D>();
        stage().addChild(v);
        auto mesh =
            std::make_shared<Mesh>(std::make_shared<SphereGeometry>(100), std::make_shared<TextureMaterial>(texture));
        mesh->setZ(400);
        v->scene()->addChild(mesh);
        auto lines = std::make_shared<SegmentSet>();
        lines->addSegment({{0, 0, 300}, {10, 10, 300}, 0xFFFFFF, 0xFFFFFF, 2, 2});
        v->scene()->addChild(lines);
        gl->renderStage(stage(), 0);
        EXPECT_EQ(gl->renderer().gpuObjectCount(), 4); // vertex and index buffer, texture, line buffer
        if (round % 2 == 0)
            v->dispose();
        else
            stage().removeChild(v.get());
        v.reset();
        gl->renderStage(stage(), 0);
        EXPECT_EQ(gl->renderer().gpuObjectCount(), 0);
    }
    // A mesh let go while its view lives: its buffers go at the next frame.
    auto mesh = std::make_shared<Mesh>(std::make_shared<PlaneGeometry>(), std::make_shared<ColorMaterial>());
    mesh->setZ(300);
    view->scene()->addChild(mesh);
    gl->renderStage(stage(), 0);
    EXPECT_EQ(gl->renderer().gpuObjectCount(), 2);
    mesh->dispose();
    mesh.reset();
    gl->renderStage(stage(), 0);
    EXPECT_EQ(gl->renderer().gpuObjectCount(), 0);
}

} // namespace

namespace {

TEST_F(GlScene, TheLiveCameraPictureFillsTheBackgroundUnderTheScene)
{
    // A landscape frame of four quadrants, as a camera delivers it.
    QImage picture(640, 480, QImage::Format_ARGB32);
    QPainter(&picture).fillRect(0, 0, 320, 240, Qt::red);
    QPainter(&picture).fillRect(320, 0, 320, 240, Qt::green);
    QPainter(&picture).fillRect(0, 240, 320, 240, Qt::blue);
    QPainter(&picture).fillRect(320, 240, 320, 240, Qt::yellow);
    QVideoFrame video(QVideoFrameFormat(picture.size(), QVideoFrameFormat::Format_BGRA8888));
    ASSERT_TRUE(video.map(QVideoFrame::WriteOnly));
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(video.bits(0) + y * video.bytesPerLine(0), picture.constScanLine(y), 640 * 4);
    video.unmap();

    auto feed = std::make_shared<CameraFeed>();
    auto texture = std::make_shared<CameraTexture>(feed, 640, 920, 256, true, false, 1);
    view->setBackground(texture);
    auto lines = std::make_shared<SegmentSet>();
    lines->addSegment({{-2000, 0, 1000}, {2000, 0, 1000}, 0xFFFFFF, 0xFFFFFF, 8, 8});
    view->scene()->addChild(lines);
    feed->videoSink().setVideoFrame(video);

    const QImage img = frame();
    EXPECT_EQ(texture->conversions(), 1);
    // Turned a quarter clockwise: blue top-left, red top-right, yellow and green below.
    EXPECT_EQ(rgbAt(img, {100, 200}), 0x0000FFu);
    EXPECT_EQ(rgbAt(img, {540, 200}), 0xFF0000u);
    EXPECT_EQ(rgbAt(img, {100, 720}), 0xFFFF00u);
    EXPECT_EQ(rgbAt(img, {540, 720}), 0x00FF00u);
    EXPECT_EQ(rgbAt(img, {320, 460}), 0xFFFFFFu) << "the scene's line over the picture";

    // No new frame: the next composited frame converts nothing.
    frame();
    EXPECT_EQ(texture->conversions(), 1);
    texture->dispose();
}

} // namespace
