// The news stream's cost: reading a large feed (200 items, about 1 MiB) and building its
// messages, turning a reply into ten laid-out boxes, and the stream page's frames at
// 640 x 920 (the first one with the boxes, then frames of a finger scrolling the list).

#include "app/data/Model.h"
#include "app/nav/NavRouter.h"
#include "app/nav/Pages.h"
#include "app/pages/PageStack.h"
#include "app/shell/MainView.h"
#include "app/shell/View.h"
#include "content/news/NewsFeedItem.h"
#include "content/news/NewsFeedPage.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/io/RssReader.h"
#include "support/EventPump.h"
#include "support/FrameTimes.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using content::NewsFeedPage;

namespace {

// A portal export of `items` items, each with a CDATA description of `paragraphs` paragraphs
// of HTML (22: about 5 KB, so 200 items make 1 MiB; 1: a typical portal message).
QByteArray largeFeed(int items, int paragraphs = 22)
{
    QByteArray feed =
        "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<rss version=\"2.0\"><channel><title>Lumesta</title>\n";
    const QByteArray paragraph = "<p>Die <b>Internationale Raumstation</b> umrundet die Erde in etwa 90 Minuten. "
                                 "Bei klarem Himmel siehst du sie als hellen Punkt über den Himmel ziehen. "
                                 "<a href='https://portal.example.invalid/lumesta/iss'>Mehr dazu</a></p>\n";
    for (int i = 0; i < items; ++i) {
        feed += "<item><title>Meldung " + QByteArray::number(i + 1) + " über Köln</title>";
        feed += "<link>https://portal.example.invalid/lumesta/news/" + QByteArray::number(i + 1) + "</link>";
        feed += "<description><![CDATA[";
        for (int p = 0; p < paragraphs; ++p)
            feed += paragraph;
        feed += "]]></description><pubDate>Wed, 31 Dec 2025 12:00:00 GMT</pubDate></item>\n";
    }
    feed += "</channel></rss>\n";
    return feed;
}

const QByteArray& bigFeed()
{
    static const QByteArray feed = largeFeed(200);
    return feed;
}

void BM_RssRead(benchmark::State& state)
{
    const QByteArray& feed = bigFeed();
    std::size_t items = 0;
    for (auto _ : state) {
        const platform::RssFeed parsed = platform::RssReader::read(feed);
        items = parsed.items().size();
        benchmark::DoNotOptimize(items);
    }
    state.counters["items"] = static_cast<double>(items);
    state.counters["feed_KiB"] = static_cast<double>(feed.size()) / 1024.0;
}
BENCHMARK(BM_RssRead)->Unit(benchmark::kMillisecond);

// The reader and the portal's builder as the page runs them (the first ten), and the
// Twitter builder over every item (the most work per item: split, escape, link).
void BM_RssReadAndBuild(benchmark::State& state)
{
    platform::Runtime runtime;
    const QByteArray& feed = bigFeed();
    for (auto _ : state) {
        const platform::RssFeed parsed = platform::RssReader::read(feed);
        const auto records = state.range(0) == 0
                                 ? NewsFeedPage::buildDataTavrel(parsed.items(), NewsFeedPage::MAX_ITEMS)
                                 : NewsFeedPage::buildDataTwitter(parsed.items(), 0);
        benchmark::DoNotOptimize(records.data());
    }
}
BENCHMARK(BM_RssReadAndBuild)->Arg(0)->Arg(1)->ArgNames({"allTwitter"})->Unit(benchmark::kMillisecond);

struct App {
    App()
    {
        runtime.stage().setSize(640, 920);
        app::Model::getInstance().init(runtime.stagePtr());
    }
    platform::Runtime runtime;
};

QString classOf(const QString& id)
{
    for (const app::PageVO& r : app::Pages::all())
        if (r.id() == id)
            return r.pageClass().name();
    return {};
}

// From the reply's bytes to ten boxes laid out in the page's message group: the 1 MiB feed
// (messages of 5 KB each) and a feed of 200 typical messages (one paragraph each).
void BM_ReplyToTenBoxes(benchmark::State& state)
{
    App app;
    auto page = platform::create<NewsFeedPage>();
    page->construct(QVariantMap {{QStringLiteral("targetId"), NewsFeedPage::TAVREL}});
    const QByteArray feed = state.range(0) != 0 ? bigFeed() : largeFeed(200, 1);
    for (auto _ : state) {
        page->showFeed(feed);
        benchmark::DoNotOptimize(page->messageBoxes().size());
    }
    state.counters["boxes"] = static_cast<double>(page->messageBoxes().size());
    page->destruct();
}
BENCHMARK(BM_ReplyToTenBoxes)->Arg(1)->Arg(0)->ArgNames({"bigMessages"})->Unit(benchmark::kMillisecond);

// The stream page in the shell, fed by a loopback portal: the first frame showing the ten
// boxes, then 60 frames of a finger dragging the list up and down.
void BM_StreamPageFrames(benchmark::State& state)
{
    testsupport::LoopbackServer server;
    server.setReply(QStringLiteral("/feed"), 200, largeFeed(12));
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("config.ini")));
    if (!config.open(QIODevice::WriteOnly))
        return state.SkipWithError("no config");
    config.write("[news]\ntavrelFeed = " + server.url(QStringLiteral("/feed")).toUtf8() + "\n");
    config.close();
    platform::RuntimeOptions options;
    options.configFile = folder.filePath(QStringLiteral("config.ini"));
    platform::Runtime runtime(options);
    runtime.stage().setSize(640, 920);
    app::Model::getInstance().init(runtime.stagePtr());
    const QString cls = classOf(QStringLiteral("News Feed"));
    app::PageClass::bind(cls, app::PageClass::of<NewsFeedPage>());
    auto view = platform::create<app::View>(640, 920);
    runtime.stage().addChild(view);
    platform::Scheduler& clock = runtime.scheduler();
    clock.advance(1500);

    bench::FrameTimes first;
    bench::FrameTimes scrolling;
    for (auto _ : state) {
        app::NavRouter::getInstance().navToPage(QStringLiteral("News Feed"),
                                                QVariantMap {{QStringLiteral("targetId"), NewsFeedPage::TAVREL}});
        std::shared_ptr<NewsFeedPage> page;
        for (int i = 0; i < 200 && !page; ++i) {
            clock.runFrames(1);
            page = std::dynamic_pointer_cast<NewsFeedPage>(view->mainView()->pageStack()->currentPage());
        }
        clock.runFrames(60);
        if (!page || !testsupport::pumpUntil([&] { return !page->loading(); }))
            return state.SkipWithError("the feed did not arrive");
        runtime.renderToImage(1.0);
        first.time([&] {
            clock.runFrames(1);
            runtime.renderToImage(1.0);
        });
        runtime.pointer().press({320, 600});
        for (int i = 0; i < 60; ++i) {
            const double y = 600 - 8.0 * (i < 30 ? i : 60 - i);
            scrolling.time([&] {
                runtime.pointer().move({320, y});
                clock.runFrames(1);
                runtime.renderToImage(1.0);
            });
        }
        runtime.pointer().release({320, 600});
        clock.runFrames(60);
        state.counters["boxes"] = static_cast<double>(page->messageBoxes().size());
        app::NavRouter::getInstance().navToPage(QStringLiteral("PLANET_NAVI"));
        clock.runFrames(120);
    }
    first.report(state);
    // The first frame's figures under their own names, the scrolling frames' as frame_*.
    const double firstMean = state.counters["frame_cpu_mean_ms"];
    const double firstWorst = state.counters["frame_cpu_worst_ms"];
    scrolling.report(state);
    state.counters["first_frame_cpu_ms"] = firstMean;
    state.counters["first_frame_cpu_worst_ms"] = firstWorst;
    view.reset();
    app::PageClass::bind(cls, app::PageClass());
}
BENCHMARK(BM_StreamPageFrames)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
