// The article page with a long article (about 20 000 characters in 40 paragraphs, with a
// picture) read from the app's content folder: built and laid out, its first frame, and
// the frames of a fast drag through it, at 640 x 920 on the raster painter.
#include "app/data/Model.h"
#include "content/articles/ContentPage.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"

#include "support/FrameTimes.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString FILE = QStringLiteral("assets/contents/benchLongArticle.xml");

QString longBody()
{
    const QString sentence = QStringLiteral(
        "Die <b>Internationale Raumstation</b> umrundet die Erde in etwa 90 Minuten und ist bei klarem Himmel als "
        "heller Punkt zu sehen. ");
    QString body;
    for (int p = 0; p < 40; ++p) {
        for (int s = 0; s < 4; ++s)
            body += sentence;
        body += QStringLiteral("\n\n");
    }
    return body;
}

void copyTree(const QString& from, const QString& to)
{
    QDir().mkpath(to);
    for (const QFileInfo& entry : QDir(from).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir())
            copyTree(entry.filePath(), target);
        else
            QFile::copy(entry.filePath(), target);
    }
}

struct App {
    App()
    {
        QDir install(installDir.path());
        // The app's graphics and fonts (copies: the install folder refuses links leading out of it).
        copyTree(QStringLiteral(LUMESTA_SOURCE_DIR "/assets"), install.filePath(QStringLiteral("assets")));
        install.mkpath(QStringLiteral("assets/contents"));
        install.mkpath(QStringLiteral("assets/images"));
        QImage picture(606, 239, QImage::Format_ARGB32);
        picture.fill(0xFF4477AA);
        picture.save(install.filePath(QStringLiteral("assets/images/benchPicture.png")));
        QFile article(install.filePath(FILE));
        article.open(QIODevice::WriteOnly);
        article.write(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><data uid=\"1\">"
                                     "<category cid=\"2\">Raumfahrt</category><page><headline>Ein langer Artikel"
                                     "</headline><content><![CDATA[%1]]></content><image>app:/assets/images/"
                                     "benchPicture.png</image><caption>Bild: Tavrel</caption></page></data>")
                          .arg(longBody())
                          .toUtf8());
        article.close();
        platform::RuntimeOptions o;
        o.installDir = installDir.path();
        o.storageDir = storageDir.path();
        runtime = std::make_unique<platform::Runtime>(o);
        runtime->stage().setSize(640, 920);
        app::Model::getInstance().init(runtime->stagePtr());
    }
    QTemporaryDir installDir;
    QTemporaryDir storageDir;
    std::unique_ptr<platform::Runtime> runtime;
};

std::shared_ptr<content::ContentPage> buildArticle(App& app)
{
    auto page = platform::create<content::ContentPage>();
    page->defineOuterSize(640.0, 828.0);
    app.runtime->stage().addChild(page);
    page->construct(QVariantMap {{QStringLiteral("uid"), FILE}});
    return page;
}

void dispose(App& app, const std::shared_ptr<content::ContentPage>& page)
{
    page->destruct();
    app.runtime->stage().removeChild(page.get());
    page->die();
}

void BM_ContentLongArticleBuild(benchmark::State& state)
{
    App app;
    for (auto _ : state) {
        const auto page = buildArticle(app);
        if (!page->pageData())
            state.SkipWithError("the article was not read");
        state.PauseTiming();
        dispose(app, page);
        state.ResumeTiming();
    }
    state.counters["body_units"] = static_cast<double>(longBody().size());
}
BENCHMARK(BM_ContentLongArticleBuild)->Unit(benchmark::kMillisecond);

void BM_ContentLongArticleFirstFrame(benchmark::State& state)
{
    App app;
    bench::FrameTimes frames;
    for (auto _ : state) {
        state.PauseTiming();
        const auto page = buildArticle(app);
        state.ResumeTiming();
        frames.time([&] {
            app.runtime->scheduler().runFrames(1);
            app.runtime->renderToImage(1.0);
        });
        state.PauseTiming();
        dispose(app, page);
        state.ResumeTiming();
    }
    frames.report(state);
}
BENCHMARK(BM_ContentLongArticleFirstFrame)->Unit(benchmark::kMillisecond);

// One iteration: a drag of 40 px per frame up the article for 15 frames, then 15 frames of
// the flick it leaves; each of the 30 frames timed.
void BM_ContentLongArticleScrollFrame(benchmark::State& state)
{
    App app;
    const auto page = buildArticle(app);
    platform::Scheduler& clock = app.runtime->scheduler();
    clock.runFrames(30); // the picture fades in
    app.runtime->renderToImage(1.0);
    bench::FrameTimes frames;
    const auto frame = [&] {
        clock.runFrames(1);
        app.runtime->renderToImage(1.0);
    };
    for (auto _ : state) {
        app.runtime->pointer().press({320.0, 800.0});
        for (int i = 1; i <= 15; ++i) {
            app.runtime->pointer().move({320.0, 800.0 - 40.0 * i});
            frames.time(frame);
        }
        app.runtime->pointer().release({320.0, 200.0});
        for (int i = 0; i < 15; ++i)
            frames.time(frame);
        clock.runFrames(120);
    }
    frames.report(state);
    dispose(app, page);
}
BENCHMARK(BM_ContentLongArticleScrollFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
