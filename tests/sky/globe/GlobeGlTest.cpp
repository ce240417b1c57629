#include "sky/globe/IssLivemap.h"
#include "sky/globe/PlanetNavi.h"

#include "app/nav/Links.h"
#include "app/style/StyleDefinition.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedBitmaps.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "support/GlWarmUp.h"
#include "support/RuntimeTest.h"
#include "toolkit/ToolkitSettings.h"
#include "toolkit/data/DeviceInfo.h"

#include <QDir>
#include <QImage>

#include <cmath>

using namespace sky;
namespace s3d = platform::scene3d;

namespace {

constexpr double PI = 3.14159265358979323846;

int brightness(QRgb c)
{
    return qRed(c) + qGreen(c) + qBlue(c);
}

// Draws once what the suite draws (see warmUpGlDriver).
void warmUpDriver()
{
    testsupport::warmUpGlDriver([](platform::Runtime& runtime, platform::scene3d::OffscreenGl& gl) {
        auto navi = platform::create<PlanetNavi>(64, 64);
        navi->init({QStringLiteral("A")}, {app::LinkVO(QStringLiteral("A"), QStringLiteral("A"))});
        runtime.stage().addChild(navi);
        navi->pause(false);
        runtime.scheduler().runFrames(1);
        gl.renderStage(runtime.stage(), 0);
        navi->die();
    });
}

// The globe menu of the four home links at 640 x 920, paused after its first
// frames and drawn on an offscreen framebuffer.
class GlobeGlTest : public testsupport::RuntimeTest {
protected:
    static void SetUpTestSuite() { warmUpDriver(); }

    void SetUp() override
    {
        RuntimeTest::SetUp();
        style = std::make_unique<app::StyleDefinition>(std::make_shared<toolkit::DeviceInfo>(runtime->stagePtr()));
        gl = s3d::OffscreenGl::create();
        ASSERT_TRUE(gl) << "no OpenGL context (run under xvfb-run)";
        navi = platform::create<PlanetNavi>(640, 920);
        QStringList labels;
        for (const app::LinkVO& link : app::Links::planetNavEntries())
            labels << link.title;
        navi->init(labels, app::Links::planetNavEntries());
        stage().addChild(navi);
        navi->pause(false);
        frames(3);
        navi->pause(true);
    }
    void TearDown() override
    {
        if (navi)
            navi->die();
        navi.reset();
        gl.reset();
        style.reset();
        toolkit::ToolkitSettings::reset();
        RuntimeTest::TearDown();
    }
    QImage frame() { return gl->renderStage(stage(), 0x000000); }
    QPoint pixelOf(const QVector3D& scenePoint) const
    {
        const QPointF p = navi->view()->project(scenePoint);
        return {static_cast<int>(std::floor(p.x())), static_cast<int>(std::floor(p.y()))};
    }
    // The colour-map texel under a point of the earth (scene space).
    QRgb earthTexel(const QVector3D& scenePoint) const
    {
        const QVector3D local = navi->earth()->sceneTransform().inverted().map(scenePoint).normalized();
        // Sphere mapping: (sin(pi v) cos(2 pi u), cos(pi v), sin(pi v) sin(2 pi u)).
        const double v = std::acos(std::clamp(static_cast<double>(local.y()), -1.0, 1.0)) / PI;
        double u = std::atan2(local.z(), local.x()) / (2 * PI);
        if (u < 0)
            u += 1;
        const auto eat = platform::NamedBitmaps::load(QStringLiteral("EAT"));
        return eat->getPixel(std::min(eat->width() - 1, static_cast<int>(u * eat->width())),
                             std::min(eat->height() - 1, static_cast<int>(v * eat->height())));
    }

    std::unique_ptr<app::StyleDefinition> style;
    std::unique_ptr<s3d::OffscreenGl> gl;
    std::shared_ptr<PlanetNavi> navi;
};

TEST_F(GlobeGlTest, TheGlobeIsLitTheSkyBoxFillsTheCornersAndPlaneZeroShowsItsLabel)
{
    const QImage withAll = frame();
    ASSERT_EQ(withAll.size(), QSize(640, 920));
    QDir().mkpath(QStringLiteral(LUMESTA_SCREENSHOT_DIR));
    withAll.save(QStringLiteral(LUMESTA_SCREENSHOT_DIR "/globe-menu-640x920.png"));

    // A point of the earth below plane 0 (the open Indian Ocean), facing the camera and the
    // light; clouds and glow hidden, the pixel is the colour map's texel lit (ambient 0.8 +
    // diffuse 0.8 x cos).
    navi->clouds()->setVisible(false);
    navi->glowPlane()->setVisible(false);
    const QVector3D surface(0, -150, -std::sqrt(300.0f * 300.0f - 150.0f * 150.0f));
    const QRgb texel = earthTexel(surface);
    const QRgb lit = frame().pixel(pixelOf(surface));
    for (const int shift : {16, 8, 0}) {
        const int from = static_cast<int>((texel >> shift) & 0xFFu);
        const int got = static_cast<int>((lit >> shift) & 0xFFu);
        EXPECT_GE(got + 6, from) << std::hex << lit << " from " << texel;
        EXPECT_LE(got, std::min(255, from * 17 / 10 + 60)) << std::hex << lit << " from " << texel;
    }
    EXPECT_GT(brightness(lit), 30);

    // The corner shows the sky box, not the view's background behind it.
    navi->view()->setBackgroundColor(0xFF0000);
    const QRgb corner = frame().pixel(3, 3);
    EXPECT_LT(qRed(corner), 100) << std::hex << corner;
    navi->view()->setBackgroundColor(0x000000);

    // Plane 0's label (white letters on its dark panel) lies around its projected centre.
    const QPoint centre = pixelOf(navi->planes()[0]->scenePosition());
    const QImage labelled = frame();
    navi->planes()[0]->setVisible(false);
    const QImage bare = frame();
    int changed = 0;
    int white = 0;
    for (int y = centre.y() - 30; y <= centre.y() + 30; ++y) {
        for (int x = centre.x() - 110; x <= centre.x() + 110; ++x) {
            changed += labelled.pixel(x, y) != bare.pixel(x, y);
            white += qRed(labelled.pixel(x, y)) > 220 && qGreen(labelled.pixel(x, y)) > 220 &&
                     qBlue(labelled.pixel(x, y)) > 220;
        }
    }
    EXPECT_GT(changed, 61 * 221 / 2);
    EXPECT_GT(white, 200) << "the letters";
}

TEST_F(GlobeGlTest, TheSpecularHighlightLiesOnTheLitSide)
{
    navi->clouds()->setVisible(false);
    navi->glowPlane()->setVisible(false);
    for (const auto& plane : navi->planes())
        plane->setVisible(false);
    const QImage shiny = frame();
    auto material = std::dynamic_pointer_cast<s3d::TextureMaterial>(navi->earth()->material());
    ASSERT_TRUE(material);
    material->setSpecularMap(nullptr);
    material->setSpecular(0.0f);
    const QImage matt = frame();

    // Where the highlight adds light: its weighted centre and its reach.
    double sum = 0;
    double sx = 0;
    double sy = 0;
    const QPoint globe = pixelOf(QVector3D(0, 0, 0));
    const QPoint limb = pixelOf(QVector3D(300, 0, 0));
    const double radius = std::abs(limb.x() - globe.x());
    for (int y = 0; y < shiny.height(); ++y) {
        for (int x = 0; x < shiny.width(); ++x) {
            const int gain = brightness(shiny.pixel(x, y)) - brightness(matt.pixel(x, y));
            if (gain <= 3)
                continue;
            EXPECT_LT(std::hypot(x - globe.x(), y - globe.y()), radius + 2) << x << "," << y;
            sum += gain;
            sx += gain * x;
            sy += gain * y;
        }
    }
    ASSERT_GT(sum, 1000) << "a highlight";
    // The light stands where the camera stands (pan 180), so the highlight lies on the
    // hemisphere facing the camera, around the globe's middle.
    EXPECT_LT(std::hypot(sx / sum - globe.x(), sy / sum - globe.y()), radius * 0.6);
}

// A ground track like the ISS's (51.6 degrees inclination, 92.7 minutes a turn) with the
// present point at 50.2 N, 6.2 W heading north-east, one point a minute.
std::vector<astro::LatLng> issLikeTrack()
{
    const double inclination = 51.6 * PI / 180.0;
    std::vector<astro::LatLng> track;
    for (int i = 0; i < IssLivemap::TRACK_POINTS; ++i) {
        const double minutes = i - 30;
        const double u = 78.6 * PI / 180.0 + 2 * PI * minutes / 92.7;
        const double lat = std::asin(std::sin(inclination) * std::sin(u)) * 180.0 / PI;
        double lng =
            -78.26 + std::atan2(std::cos(inclination) * std::sin(u), std::cos(u)) * 180.0 / PI - 0.25068 * minutes;
        lng = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
        track.emplace_back(lat, lng);
    }
    return track;
}

bool isOrange(QRgb c)
{
    return qRed(c) > 190 && qGreen(c) > 70 && qGreen(c) < 170 && qBlue(c) < 90;
}

TEST_F(GlobeGlTest, TheLiveMapShowsTheTrackOnTheMeridianFacingTheCamera)
{
    navi->die();
    stage().removeChild(navi.get());
    navi.reset();
    auto map = platform::create<IssLivemap>(640, 920, -180, 6);
    map->init();
    stage().addChild(map);
    map->paintIssOrbit(issLikeTrack());
    map->pause(false);
    frames(3);
    map->pause(true);
    // The camera circled a little while it ran; put it back in front of the present.
    map->cameraController()->setPanAngle(180.0f);
    map->cameraController()->setTiltAngle(6.0f);
    const QImage shot = frame();
    shot.save(QStringLiteral(LUMESTA_SCREENSHOT_DIR "/livemap-640x920.png"));

    // The present point (50.2 N on the turned globe) lies on the meridian facing the camera:
    // the marker and the orange track just east of it show around the globe's middle column.
    const QPointF centre = map->view()->project(map->globeContainer()->scenePosition());
    const float lat = 50.2f * static_cast<float>(PI) / 180.0f;
    const QPointF present = map->view()->project(map->globeContainer()->scenePosition() +
                                                 QVector3D(0, 320.0f * std::sin(lat), -320.0f * std::cos(lat)));
    EXPECT_NEAR(present.x(), centre.x(), 1.0);
    int orange = 0;
    for (int y = static_cast<int>(present.y()) - 60; y <= static_cast<int>(present.y()) + 60; ++y)
        for (int x = static_cast<int>(centre.x()) - 70; x <= static_cast<int>(centre.x()) + 70; ++x)
            orange += isOrange(shot.pixel(x, y));
    EXPECT_GT(orange, 60);
    map->die();
}

} // namespace
