// The research hub (TAVREL): the page built and laid out from its request data, and its
// first frame drawn, at 640 x 920 on the raster painter.
#include "app/data/Model.h"
#include "content/hubs/TeaserPage.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"

#include "support/FrameTimes.h"

#include <benchmark/benchmark.h>

namespace {

struct App {
    App()
    {
        runtime.stage().setSize(640, 920);
        app::Model::getInstance().init(runtime.stagePtr());
    }
    platform::Runtime runtime;
};

std::shared_ptr<content::TeaserPage> buildHub(App& app)
{
    auto page = platform::create<content::TeaserPage>();
    page->defineOuterSize(640.0, 828.0);
    app.runtime.stage().addChild(page);
    page->construct(QVariantMap {{QStringLiteral("ownerId"), content::TeaserPage::TAVREL}});
    return page;
}

void dispose(App& app, const std::shared_ptr<content::TeaserPage>& page)
{
    page->destruct();
    app.runtime.stage().removeChild(page.get());
    page->die();
}

void BM_TeaserTavrelBuild(benchmark::State& state)
{
    App app;
    for (auto _ : state) {
        const auto page = buildHub(app);
        benchmark::DoNotOptimize(page.get());
        state.PauseTiming();
        dispose(app, page);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_TeaserTavrelBuild)->Unit(benchmark::kMillisecond);

void BM_TeaserTavrelFirstFrame(benchmark::State& state)
{
    App app;
    bench::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        const auto page = buildHub(app);
        state.ResumeTiming();
        frames.time([&] {
            app.runtime.scheduler().runFrames(1);
            app.runtime.renderToImage(1.0);
        });
        state.PauseTiming();
        dispose(app, page);
        state.ResumeTiming();
    }
    frames.report(state);
}
BENCHMARK(BM_TeaserTavrelFirstFrame)->Unit(benchmark::kMillisecond);

} // namespace
