// An alert from the request until it is fully shown over a page: the CPU time
// of each frame (stepping the clock and painting the stage), mean and worst.
#include "app/data/Model.h"
#include "app/fixtures/RecordPage.h"
#include "app/nav/NavRouter.h"
#include "app/popups/CorePopups.h"
#include "app/records/PopupClass.h"
#include "app/shell/View.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"

#include "support/FrameTimes.h"

#include <benchmark/benchmark.h>

#include <chrono>

using namespace app;

namespace {

void BM_AlertRequestToShown(benchmark::State& state)
{
    platform::Runtime runtime;
    const apptest::RecordPages recordPages; // the start-up page beneath the alert
    runtime.stage().setSize(640, 920);
    Model::getInstance().init(runtime.stagePtr());
    CorePopups::bind();
    auto view = platform::create<View>(640, 920);
    runtime.stage().addChild(view);
    platform::Scheduler& clock = runtime.scheduler();
    clock.advance(3000); // the start-up page is in
    runtime.renderToImage(1.0);
    bench::FrameTimes frames;
    double request = 0.0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        NavRouter::getInstance().alert(QStringLiteral("Daten wurden erfolgreich aktualisiert"));
        request += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        // 0.3 s fade in: about 20 frames.
        for (int i = 0; i < 21; ++i)
            frames.time([&] {
                clock.runFrames(1);
                runtime.renderToImage(1.0);
            });
        state.PauseTiming();
        NavRouter::getInstance().navToInternal(NavRouter::POPUP_CLOSE_REQUEST);
        clock.runFrames(30);
        state.ResumeTiming();
    }
    state.counters["request_ms"] = request / static_cast<double>(state.iterations());
    frames.report(state);
    for (const QString name : {"AlertPopup", "ConfirmPopup", "NoConnectionPopup", "BusyPopup", "PlanetNaviHelpPopup"})
        PopupClass::bind(name, PopupClass());
}
BENCHMARK(BM_AlertRequestToShown)->Unit(benchmark::kMillisecond)->Iterations(20);

} // namespace
