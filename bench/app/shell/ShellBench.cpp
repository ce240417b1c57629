// The cost of the shell: building it, one text box layout, and the frames of
// a page change to a page of 40 text boxes.
#include "app/data/Model.h"
#include "app/fixtures/RecordPage.h"
#include "app/nav/NavRouter.h"
#include "app/nav/Pages.h"
#include "app/pages/PageBase.h"
#include "app/pages/PageStack.h"
#include "app/shell/View.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "toolkit/layout/LayoutGroup.h"

#include "support/FrameTimes.h"

#include <benchmark/benchmark.h>

using namespace app;

namespace {

const QString PARAGRAPH = QStringLiteral(
    "Die <b>Internationale Raumstation</b> umrundet die Erde in etwa 90 Minuten. Bei klarem Himmel siehst du sie "
    "als hellen Punkt, der ohne zu blinken über den Himmel zieht.");

class FortyTextsPage : public PageBase {
    void createPageContent(const std::optional<QVariantMap>&) override
    {
        auto pane = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 10.0);
        std::vector<toolkit::LayoutItemPtr> items;
        for (int i = 0; i < 40; ++i)
            items.push_back(platform::create<TextItem>(PARAGRAPH, i % 4 == 0 ? QStringLiteral("h2") : QString()));
        pane->setItems(items);
        setScrollPane(pane);
    }
};

struct App {
    App()
    {
        runtime.stage().setSize(640, 920);
        Model::getInstance().init(runtime.stagePtr());
    }
    platform::Runtime runtime;
    // Records this benchmark does not bind (the start-up page) show a record page.
    apptest::RecordPages recordPages;
};

QString classOf(const QString& id)
{
    for (const PageVO& r : Pages::all())
        if (r.id() == id)
            return r.pageClass().name();
    return {};
}

void BM_ShellBuild(benchmark::State& state)
{
    App app;
    for (auto _ : state) {
        auto view = platform::create<View>(640, 920);
        app.runtime.stage().addChild(view);
        benchmark::DoNotOptimize(view.get());
        app.runtime.stage().removeChild(view.get());
    }
}
BENCHMARK(BM_ShellBuild)->Unit(benchmark::kMillisecond);

void BM_TextItemLayout(benchmark::State& state)
{
    App app;
    auto item = platform::create<TextItem>(PARAGRAPH, QString(), 600);
    for (auto _ : state)
        item->updateLayout();
}
BENCHMARK(BM_TextItemLayout)->Unit(benchmark::kMicrosecond);

// One iteration: a whole change to the page of 40 text boxes (about 75
// frames); the counters give the CPU time of a frame, mean and worst.
void BM_PageChangeTo40TextBoxes(benchmark::State& state)
{
    App app;
    const QString cls = classOf(QStringLiteral("CONTENT"));
    PageClass::bind(cls, PageClass::of<FortyTextsPage>());
    auto view = platform::create<View>(640, 920);
    app.runtime.stage().addChild(view);
    platform::Scheduler& clock = app.runtime.scheduler();
    clock.advance(1500);
    bench::FrameTimes frames;
    int uid = 0;
    for (auto _ : state) {
        NavRouter::getInstance().navToPage(QStringLiteral("CONTENT"),
                                           QVariantMap {{QStringLiteral("uid"), QString::number(++uid)}});
        for (int i = 0; i < 90; ++i)
            frames.time([&] {
                clock.runFrames(1);
                app.runtime.renderToImage(1.0);
            });
    }
    frames.report(state);
    PageClass::bind(cls, PageClass());
}
BENCHMARK(BM_PageChangeTo40TextBoxes)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
