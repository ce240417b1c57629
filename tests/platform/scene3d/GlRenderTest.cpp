#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/scene3d/ColorMaterial.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/MouseEvent3D.h"
#include "platform/scene3d/OffscreenGl.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/SceneRenderer.h"
#include "platform/scene3d/SegmentSet.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/View3D.h"
#include "support/RuntimeTest.h"

#include <QPainter>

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

// A runtime with a 3D view filling the 640 × 920 stage, rendered on an
// offscreen framebuffer.
class GlScene : public testsupport::RuntimeTest {
protected:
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
        QImage img = gl->renderStage(stage(), 0x000000);
        if (!qEnvironmentVariableIsEmpty("DUMP"))
            img.save(QStringLiteral("/tmp/gl_%1.png").arg(dumpCount++));
        return img;
    }
    static std::uint32_t rgbAt(const QImage& img, QPoint p) { return img.pixel(p) & 0xFFFFFFu; }
    static int brightness(QRgb c) { return qRed(c) + qGreen(c) + qBlue(c); }

    std::unique_ptr<OffscreenGl> gl;
    View3DPtr view;
    int dumpCount = 0;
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
                const QVector3D p = 100 * QVector3D(std::sin(th) * std::cos(ph), std::cos(th), -std::sin(th) * std::sin(ph));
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

} // namespace
