// The sky view's costs: one frame with the whole catalogue on the sky (the frame step and its
// OpenGL drawing), one billboard's label picture and upload (the work of one 15 ms tick), and
// one frame of the decade slider while a fling glides. Needs OpenGL: run under xvfb-run -a.
#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavRouter.h"
#include "app/pages/PageStack.h"
#include "app/shell/MainView.h"
#include "app/shell/View.h"
#include "app/startup/CoreClasses.h"
#include "platform/Runtime.h"
#include "platform/device/MotionReading.h"
#include "platform/display/Create.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/scene3d/View3D.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "sky/SkyClasses.h"
#include "sky/skyview/Star3D.h"
#include "sky/skyview/StarsViewPage.h"
#include "sky/stars/SunSliderPage.h"
#include "support/GlBenchMain.h"

#include "support/FrameTimes.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

using namespace sky;

namespace {

std::unique_ptr<platform::scene3d::OffscreenGl> gl;

// The shell on a runtime with a fixed fix in Kassel and the rear camera on Jupiter at
// 2012-12-21 21:00 UTC, the introductions hidden.
struct SkyApp {
    QTemporaryDir storage;
    std::unique_ptr<platform::Runtime> runtime;
    app::ViewPtr view;

    SkyApp()
    {
        platform::RuntimeOptions o;
        o.startTimeMs = static_cast<double>(
            QDateTime::fromString(QStringLiteral("2012-12-21T21:00:00Z"), Qt::ISODate).toMSecsSinceEpoch());
        o.storageDir = storage.path();
        o.fixedLocation = std::make_pair(51.3090209, 9.4762981);
        o.devices.motion.push_back({0.0, *platform::MotionReading::fromRearCamera(158.4, 58.3)});
        runtime = std::make_unique<platform::Runtime>(o);
        runtime->stage().setSize(640, 920);
        app::Model& model = app::Model::getInstance();
        model.init(runtime->stagePtr());
        model.gpsData().setEnabledByUser(true);
        for (const char* id : {"STARS_VIEW", "SUN_SLIDER"})
            model.userData().hideContent(QString::fromLatin1(id));
        view = platform::create<app::View>(640, 920);
        runtime->stage().addChild(view);
        runtime->scheduler().advance(1500);
    }
    ~SkyApp()
    {
        view.reset();
        runtime.reset();
    }
    void open(const QString& id)
    {
        app::NavRouter::getInstance().navToPage(id);
        runtime->scheduler().runFrames(150);
    }
    app::PageBase* page() { return view->mainView()->pageStack()->currentPage().get(); }
};

void BM_SkyViewFrame(benchmark::State& state)
{
    SkyApp app;
    app.open(QStringLiteral("STARS_VIEW"));
    auto* sky = dynamic_cast<StarsViewPage*>(app.page());
    if (!sky || sky->adding()) {
        state.SkipWithError("the sky view did not open");
        return;
    }
    gl->drawStage(app.runtime->stage(), 0); // uploads
    bench::FrameTimes cpu;
    for (auto _ : state) {
        cpu.time([&] {
            app.runtime->scheduler().runFrames(1);
            gl->drawStage(app.runtime->stage(), 0);
        });
    }
    cpu.report(state);
    state.counters["billboards"] = static_cast<double>(sky->billboards().size());
    state.SetLabel(gl->rendererName().toStdString());
}
BENCHMARK(BM_SkyViewFrame)->Unit(benchmark::kMillisecond);

// One tick's work: the label drawn into its picture, the billboard made, its picture uploaded.
void BM_BillboardLabelAndUpload(benchmark::State& state)
{
    SkyApp app;
    auto view3d = platform::create<platform::scene3d::View3D>();
    view3d->setWidth(640);
    view3d->setHeight(828);
    app.runtime->stage().addChild(view3d);
    auto asset = Star3D::createLabelAsset();
    int n = 0;
    for (auto _ : state) {
        auto billboard = std::make_shared<Star3D>(
            QStringLiteral("Betelgeuse"), QStringLiteral("Beteigeuze ") + QString::number(++n % 10),
            QVector3D(0, 0, 1250), QVector3D(0, 0, 625), dynamic_cast<platform::DisplayObjectContainer&>(*asset));
        view3d->scene()->addChild(billboard);
        view3d->render();
        gl->drawStage(app.runtime->stage(), 0);
        view3d->scene()->removeChild(billboard.get());
        billboard->die();
    }
}
BENCHMARK(BM_BillboardLabelAndUpload)->Unit(benchmark::kMillisecond);

// One frame of the slider while a fling glides and eases (the strip, the ruler, the labels
// moved; the whole stage painted).
void BM_SliderFrame(benchmark::State& state)
{
    SkyApp app;
    app.open(QStringLiteral("SUN_SLIDER"));
    auto* slider = dynamic_cast<SunSliderPage*>(app.page());
    if (!slider || !slider->built()) {
        state.SkipWithError("the slider did not open");
        return;
    }
    platform::Runtime& rt = *app.runtime;
    bench::FrameTimes cpu;
    int frame = 0;
    for (auto _ : state) {
        // A fling every 120 frames, alternating the direction.
        if (frame % 120 == 0) {
            const double dir = (frame / 120) % 2 == 0 ? -1.0 : 1.0;
            rt.pointer().press({320, 400});
            rt.scheduler().runFrames(3);
            for (int i = 1; i <= 3; ++i) {
                rt.pointer().move({320 + dir * 40 * i, 400});
                rt.scheduler().runFrames(1);
            }
            rt.pointer().release({320 + dir * 120, 400});
        }
        ++frame;
        cpu.time([&] {
            rt.scheduler().runFrames(1);
            gl->drawStage(rt.stage(), 0);
        });
    }
    cpu.report(state);
}
BENCHMARK(BM_SliderFrame)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    QGuiApplication application(argc, argv);
    app::CoreClasses::bind();
    sky::SkyClasses::bind();
    return bench::runWithOffscreenGl(argc, argv, gl);
}
