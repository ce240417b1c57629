#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/scene3d/ColorMaterial.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/OrbitController.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/SegmentSet.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/scene3d/View3D.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "platform/scene3d/internal/SceneRenderer.h"
#include "support/GlBenchMain.h"

#include <QGuiApplication>
#include <QPainter>

#include <benchmark/benchmark.h>

#include <cmath>

using namespace platform;
using namespace platform::scene3d;

namespace {

std::shared_ptr<BitmapData> gradient(int w, int h, std::uint32_t seed)
{
    auto b = std::make_shared<BitmapData>(w, h, true, 0);
    QPainter p(&b->image());
    QLinearGradient g(0, 0, w, h);
    g.setColorAt(0, QColor::fromRgb(seed));
    g.setColorAt(1, QColor::fromRgb(~seed & 0xFFFFFF));
    p.fillRect(QRect(0, 0, w, h), g);
    return b;
}

// The globe menu's load: earth (32 × 24 segments, 2048 × 1024 colour map,
// lit with a specular map), a sky box, 100 textured label planes with alpha,
// 200 line segments; 640 × 920, camera circling at 1250.
struct GlobeScene {
    View3DPtr view = create<View3D>();
    std::shared_ptr<OrbitController> orbit;

    GlobeScene()
    {
        view->camera()->lens().farPlane = 100000;
        orbit = std::make_shared<OrbitController>(view->camera(), 180, 6, 1250);
        auto light = std::make_shared<PointLight>();
        light->setAmbient(0.8f);
        light->setDiffuse(0.8f);
        light->setSpecular(0.2f);
        OrbitController lightOrbit(light, 180, 0, 1000);

        auto earthTex = std::make_shared<BitmapTexture>(gradient(2048, 1024, 0x2050A0));
        auto earthMat = std::make_shared<TextureMaterial>(earthTex);
        earthMat->setLight(light);
        earthMat->setGloss(40);
        earthMat->setSpecularMap(std::make_shared<BitmapTexture>(gradient(512, 256, 0x808080)));
        view->scene()->addChild(std::make_shared<Mesh>(std::make_shared<SphereGeometry>(300, 32, 24), earthMat));

        auto face = [](std::uint32_t c) { return gradient(512, 512, c); };
        view->scene()->addChild(std::make_shared<SkyBox>(std::make_shared<CubeTexture>(
            face(0x000010), face(0x000020), face(0x000030), face(0x000040), face(0x000050), face(0x000060))));

        auto planeGeometry = std::make_shared<PlaneGeometry>(60, 30, 2, 2, true);
        for (int i = 0; i < 100; ++i) {
            auto mat = std::make_shared<TextureMaterial>(
                std::make_shared<BitmapTexture>(gradient(128, 64, 0x102030u * static_cast<std::uint32_t>(i + 1))));
            mat->setAlphaBlending(true);
            mat->setBothSides(true);
            auto plane = std::make_shared<Mesh>(planeGeometry, mat);
            const double a = i * 2.0 * M_PI / 100, h = (i % 10 - 4.5) * 40;
            plane->setPosition(QVector3D(static_cast<float>(420 * std::sin(a)), static_cast<float>(h),
                                         static_cast<float>(-420 * std::cos(a))));
            plane->lookAt({0, static_cast<float>(h), 0});
            view->scene()->addChild(plane);
        }

        auto lines = std::make_shared<SegmentSet>();
        for (int i = 0; i < 200; ++i) {
            const double a0 = i * 2.0 * M_PI / 200, a1 = (i + 1) * 2.0 * M_PI / 200;
            auto at = [](double a) {
                return QVector3D(static_cast<float>(330 * std::cos(a)), static_cast<float>(80 * std::sin(3 * a)),
                                 static_cast<float>(330 * std::sin(a)));
            };
            lines->addSegment({at(a0), at(a1), 0xF67616, 0x80B5F4, 2.0f + i % 10, 3.0f + i % 10});
        }
        view->scene()->addChild(lines);
    }
};

std::unique_ptr<OffscreenGl> gl;

void BM_GlobeFrame(benchmark::State& state)
{
    Runtime runtime;
    runtime.stage().setSize(640, 920);
    GlobeScene scene;
    runtime.stage().addChild(scene.view);
    gl->drawStage(runtime.stage(), 0); // uploads
    float pan = 180;
    for (auto _ : state) {
        scene.orbit->setPanAngle(pan += 0.1f);
        scene.view->render();
        gl->drawStage(runtime.stage(), 0);
    }
    state.SetLabel(gl->rendererName().toStdString());
}
BENCHMARK(BM_GlobeFrame)->Unit(benchmark::kMillisecond);

void BM_GlobeFrameWithReadBack(benchmark::State& state)
{
    Runtime runtime;
    runtime.stage().setSize(640, 920);
    GlobeScene scene;
    runtime.stage().addChild(scene.view);
    gl->drawStage(runtime.stage(), 0);
    for (auto _ : state) {
        scene.view->render();
        benchmark::DoNotOptimize(gl->renderStage(runtime.stage(), 0));
    }
}
BENCHMARK(BM_GlobeFrameWithReadBack)->Unit(benchmark::kMillisecond);

// Clearing and refilling 200 segments: the CPU side and the upload.
void BM_RefillSegments(benchmark::State& state)
{
    Runtime runtime;
    runtime.stage().setSize(640, 920);
    auto view = create<View3D>();
    runtime.stage().addChild(view);
    auto lines = std::make_shared<SegmentSet>();
    view->scene()->addChild(lines);
    for (auto _ : state) {
        lines->removeAllSegments();
        for (int i = 0; i < 200; ++i)
            lines->addSegment({{0, 0, 500}, {static_cast<float>(i), 10, 500}, 0xFFFFFF, 0xFFFFFF, 2, 4});
        gl->drawStage(runtime.stage(), 0);
    }
}
BENCHMARK(BM_RefillSegments)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return bench::runWithOffscreenGl(argc, argv, gl);
}
