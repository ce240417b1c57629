// The pass list's one step after the element-set request: the four-window search on the real
// engine (the built-in element set, Kassel, from 2012-12-21 12:00 UTC) with the rows built and
// laid out in their group, as the page does it. Counters: rows listed, windows searched.
#include "app/data/Model.h"
#include "app/records/UserDataVO.h"
#include "app/style/StyleDefinition.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "sky/passes/AstroPassBridge.h"
#include "sky/passes/IssPassItem.h"
#include "sky/passes/PassListSearch.h"
#include "toolkit/layout/LayoutGroup.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <ctime>

namespace {

constexpr double NOW = 1356091200000.0;

// Counts the windows the search asks for.
class CountingBridge : public sky::AstroPassBridge {
public:
    using AstroPassBridge::AstroPassBridge;
    std::vector<astro::IssPass> computeISSPasses(const std::string& tle, double from, double to, double lat,
                                                 double lng) override
    {
        ++windows;
        return AstroPassBridge::computeISSPasses(tle, from, to, lat, lng);
    }
    int windows = 0;
};

void BM_PassListSearchAndRows(benchmark::State& state)
{
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    platform::RuntimeOptions options;
    options.startTimeMs = NOW;
    platform::Runtime runtime(options);
    runtime.stage().setSize(640, 920);
    app::Model::getInstance().init(runtime.stagePtr());
    astro::AstroLibExtensionInterface lib;
    CountingBridge bridge(lib);
    const std::string tle = app::UserDataVO::FALLBACK_TLE.toStdString();
    const double rowWidth = 640.0 - 2.0 * app::StyleDefinition::PADDING();
    std::size_t rows = 0;
    for (auto _ : state) {
        bridge.windows = 0;
        const auto found = sky::PassListSearch::search(bridge, tle, 51.3090209, 9.4762981, runtime.now());
        auto list = platform::create<toolkit::LayoutGroup>(rowWidth, nullptr, QStringLiteral("v"), 0.0);
        std::vector<toolkit::LayoutItemPtr> items;
        for (const auto& row : found)
            items.push_back(platform::create<sky::IssPassItem>(rowWidth, row.pass, row.heightDeg, row.direction));
        list->setItems(items);
        list->updateLayout();
        rows = found.size();
        benchmark::DoNotOptimize(list.get());
        list->die();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["windows"] = bridge.windows;
}
BENCHMARK(BM_PassListSearchAndRows)->Unit(benchmark::kMillisecond);

} // namespace
