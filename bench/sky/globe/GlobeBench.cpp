#include "app/nav/Links.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/scene3d/internal/OffscreenGl.h"
#include "sky/globe/IssLivemap.h"
#include "sky/globe/PlanetNavi.h"
#include "support/GlBenchMain.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>

using namespace sky;
namespace s3d = platform::scene3d;

namespace {

std::unique_ptr<s3d::OffscreenGl> gl;

// A ground track like the ISS's, one point a minute, the present at index 30.
std::vector<astro::LatLng> track(double startLng)
{
    const double pi = 3.14159265358979323846;
    const double inclination = 51.6 * pi / 180.0;
    std::vector<astro::LatLng> points;
    for (int i = 0; i < IssLivemap::TRACK_POINTS; ++i) {
        const double minutes = i - 30;
        const double u = 2 * pi * minutes / 92.7;
        double lng =
            startLng + std::atan2(std::cos(inclination) * std::sin(u), std::cos(u)) * 180.0 / pi - 0.25068 * minutes;
        lng = std::fmod(std::fmod(lng + 180.0, 360.0) + 360.0, 360.0) - 180.0;
        points.emplace_back(std::asin(std::sin(inclination) * std::sin(u)) * 180.0 / pi, lng);
    }
    return points;
}

// The worst iteration, as a counter beside the mean.
struct Worst {
    QElapsedTimer timer;
    double worstMs = 0;
    void start() { timer.start(); }
    void stop() { worstMs = std::max(worstMs, static_cast<double>(timer.nsecsElapsed()) / 1e6); }
};

// One frame of the globe menu: the per-frame step (four label planes, the 2048 x 1024
// colour map, clouds, glow, sky box) and the composited frame, waited for.
void BM_GlobeMenuFrame(benchmark::State& state)
{
    platform::Runtime runtime;
    runtime.stage().setSize(640, 920);
    auto navi = platform::create<PlanetNavi>(640, 920);
    QStringList labels;
    for (const app::LinkVO& link : app::Links::planetNavEntries())
        labels << link.title;
    navi->init(labels, app::Links::planetNavEntries());
    runtime.stage().addChild(navi);
    navi->pause(false);
    navi->renderFrame();
    gl->drawStage(runtime.stage(), 0); // uploads
    Worst worst;
    for (auto _ : state) {
        worst.start();
        navi->renderFrame();
        gl->drawStage(runtime.stage(), 0);
        worst.stop();
    }
    state.counters["worst_ms"] = worst.worstMs;
    state.SetLabel(gl->rendererName().toStdString());
    navi->die();
}
BENCHMARK(BM_GlobeMenuFrame)->Unit(benchmark::kMillisecond);

// The per-frame step alone (no drawing): what the app's own code costs a frame.
void BM_GlobeMenuStep(benchmark::State& state)
{
    platform::Runtime runtime;
    runtime.stage().setSize(640, 920);
    auto navi = platform::create<PlanetNavi>(640, 920);
    navi->init({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C"), QStringLiteral("D")},
               app::Links::planetNavEntries());
    runtime.stage().addChild(navi);
    navi->pause(false);
    for (auto _ : state)
        navi->renderFrame();
    navi->die();
}
BENCHMARK(BM_GlobeMenuStep)->Unit(benchmark::kMicrosecond);

// One frame of the live map with a painted track.
void BM_LiveMapFrame(benchmark::State& state)
{
    platform::Runtime runtime;
    runtime.stage().setSize(640, 920);
    auto map = platform::create<IssLivemap>(640, 920, -180, 6);
    map->init();
    runtime.stage().addChild(map);
    map->paintIssOrbit(track(-6.2));
    map->pause(false);
    map->renderFrame();
    gl->drawStage(runtime.stage(), 0);
    Worst worst;
    for (auto _ : state) {
        worst.start();
        map->renderFrame();
        gl->drawStage(runtime.stage(), 0);
        worst.stop();
    }
    state.counters["worst_ms"] = worst.worstMs;
    state.SetLabel(gl->rendererName().toStdString());
    map->die();
}
BENCHMARK(BM_LiveMapFrame)->Unit(benchmark::kMillisecond);

// One painting of the track (120 strokes, the marker, the 1024 x 512 overlay) and the frame
// that uploads it.
void BM_PaintIssOrbitWithUpload(benchmark::State& state)
{
    platform::Runtime runtime;
    runtime.stage().setSize(640, 920);
    auto map = platform::create<IssLivemap>(640, 920, -180, 6);
    map->init();
    runtime.stage().addChild(map);
    map->pause(false);
    map->renderFrame();
    gl->drawStage(runtime.stage(), 0);
    const std::vector<astro::LatLng> tracks[] = {track(-6.2), track(179.0), track(40.0)};
    int n = 0;
    Worst worst;
    for (auto _ : state) {
        worst.start();
        map->paintIssOrbit(tracks[n++ % 3]);
        map->renderFrame();
        gl->drawStage(runtime.stage(), 0);
        worst.stop();
    }
    state.counters["worst_ms"] = worst.worstMs;
    map->die();
}
BENCHMARK(BM_PaintIssOrbitWithUpload)->Unit(benchmark::kMillisecond);

// The painting alone (CPU).
void BM_PaintIssOrbit(benchmark::State& state)
{
    platform::Runtime runtime;
    auto map = platform::create<IssLivemap>(640, 920, -180, 6);
    map->init();
    const std::vector<astro::LatLng> points = track(-6.2);
    for (auto _ : state)
        map->paintIssOrbit(points);
    map->die();
}
BENCHMARK(BM_PaintIssOrbit)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    return bench::runWithOffscreenGl(argc, argv, gl);
}
