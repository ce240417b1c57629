// The cost of the camera views: one display frame of the ISS position view
// (camera copy, projection, indicator, fade, the frame's tweens), its 5 s
// update (91 positions, 180 segments, marker, bar), and the next-pass view's
// search, spline, arrow and labels as one step.
#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/records/UserDataVO.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/Runtime.h"
#include "platform/device/MotionReading.h"
#include "platform/display/Create.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/camera/IssPositionPage.h"
#include "sky/camera/PassPath.h"
#include "sky/orientation/DeviceDirection.h"

#include "support/FrameTimes.h"

#include <QDateTime>

#include <benchmark/benchmark.h>

namespace {

constexpr double LAT = 51.3090209;
constexpr double LNG = 9.4762981;

double utc(const char* iso)
{
    return static_cast<double>(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch());
}

platform::RuntimeOptions options(const char* now)
{
    platform::RuntimeOptions o;
    o.startTimeMs = utc(now);
    o.fixedLocation = std::make_pair(LAT, LNG);
    o.devices.camera = platform::DeviceStandIns::CAMERA_PATTERN;
    o.devices.motion.push_back({0.0, *platform::MotionReading::fromRearCamera(271.0, 15.0)});
    return o;
}

// The ISS position view built in a page area of 640 × 828 on the model.
struct PositionView {
    PositionView() : runtime(options("2012-12-21T17:10:00Z"))
    {
        runtime.stage().setSize(640, 920);
        app::Model& model = app::Model::getInstance();
        model.init(runtime.stagePtr());
        model.gpsData().setEnabledByUser(true);
        runtime.scheduler().runFrames(2);
        area = platform::create<toolkit::LayoutItem>(640, 828);
        runtime.stage().addChild(area);
        page = platform::create<sky::IssPositionPage>();
        area->addLayoutChild(page);
        page->construct(std::nullopt);
        runtime.scheduler().runFrames(10);
    }
    ~PositionView()
    {
        page->destruct();
        page->die();
    }
    platform::Runtime runtime;
    toolkit::LayoutItemPtr area;
    std::shared_ptr<sky::IssPositionPage> page;
};

void BM_IssPositionFrame(benchmark::State& state)
{
    PositionView view;
    bench::FrameTimes times;
    // Turning a little every frame, so the indicator and the fade do work.
    double az = 200.0;
    for (auto _ : state) {
        sky::DeviceDirection::getInstance().sensor().deliverEuler(90.0 + 15.0, 0.0, -az);
        az = az > 340.0 ? 200.0 : az + 0.5;
        times.time([&] { view.runtime.scheduler().runFrames(1); });
    }
    times.report(state);
    state.counters["segments"] = view.page->path()->numSegments();
}
BENCHMARK(BM_IssPositionFrame)->Unit(benchmark::kMicrosecond);

void BM_IssPositionUpdate(benchmark::State& state)
{
    PositionView view;
    bench::FrameTimes times;
    for (auto _ : state) {
        times.time([&] {
            view.page->updateLines();
            view.page->updateBottomBar();
        });
    }
    times.report(state);
    state.counters["positions"] = static_cast<double>(view.page->issPositions().size());
    state.counters["segments"] = view.page->path()->numSegments();
}
BENCHMARK(BM_IssPositionUpdate)->Unit(benchmark::kMillisecond);

// The two halves of the update: the track (positions, segments, marker) and the bar's texts.
void BM_IssPositionTrack(benchmark::State& state)
{
    PositionView view;
    for (auto _ : state)
        view.page->updateLines();
}
BENCHMARK(BM_IssPositionTrack)->Unit(benchmark::kMillisecond);

void BM_IssPositionBar(benchmark::State& state)
{
    PositionView view;
    for (auto _ : state)
        view.page->updateBottomBar();
}
BENCHMARK(BM_IssPositionBar)->Unit(benchmark::kMillisecond);

// The next-pass view's work between the element set's arrival and its 3D
// build: the 20-day search, the choice, the samples, the spline, the arrow
// and the two labels.
void BM_NextPassSearchSplineAndLabels(benchmark::State& state)
{
    astro::AstroLibExtensionInterface lib;
    const std::string tle = app::UserDataVO::FALLBACK_TLE.toStdString();
    const double now = utc("2012-12-21T12:00:00Z");
    bench::FrameTimes times;
    std::size_t segments = 0;
    for (auto _ : state) {
        times.time([&] {
            const double start = now + sky::PassPath::SEARCH_DELAY;
            const auto passes = lib.computeISSPasses(tle, start, start + sky::PassPath::SEARCH_LENGTH, LAT, LNG);
            const auto pass =
                sky::PassPath::choosePass(passes, [&](double t) { return lib.getHorizonHeight(t, tle, LAT, LNG); });
            if (!pass)
                return;
            std::vector<QVector3D> samples;
            for (double t : sky::PassPath::sampleTimes(pass->getStartTime(), pass->getEndTime()))
                samples.push_back(sky::CameraViewFrame::get3DPos(1.0, lib.getTopographicISSPosition(tle, t, LAT, LNG)));
            const auto curve = sky::PassPath::catmullRomVector(samples);
            segments = sky::PassPath::arrowSegments(curve).size();
            benchmark::DoNotOptimize(sky::PassPath::startLabel(curve));
            benchmark::DoNotOptimize(sky::PassPath::endLabel(curve));
        });
    }
    times.report(state);
    state.counters["segments"] = static_cast<double>(segments);
}
BENCHMARK(BM_NextPassSearchSplineAndLabels)->Unit(benchmark::kMillisecond);

// The spline, arrow and labels alone, from the samples of a 5-minute pass.
void BM_NextPassSplineAndArrow(benchmark::State& state)
{
    std::vector<QVector3D> samples;
    for (int i = 0; i < 7; ++i)
        samples.push_back(QVector3D(std::sin(i * 0.2f), 0.3f + 0.05f * i, std::cos(i * 0.2f)).normalized());
    for (auto _ : state) {
        const auto curve = sky::PassPath::catmullRomVector(samples);
        benchmark::DoNotOptimize(sky::PassPath::arrowSegments(curve));
        benchmark::DoNotOptimize(sky::PassPath::startLabel(curve));
    }
}
BENCHMARK(BM_NextPassSplineAndArrow)->Unit(benchmark::kMicrosecond);

} // namespace
