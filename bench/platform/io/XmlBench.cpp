#include "platform/io/XmlDocument.h"

#include <benchmark/benchmark.h>

namespace {

// A content-cache sized document: a status list and 200 articles with
// CDATA bodies of about 2 KB each (about 450 KB of XML).
QString cacheIndex()
{
    platform::XmlElement root = platform::XmlElement::create(QStringLiteral("data"));
    platform::XmlElement status = root.appendElement(QStringLiteral("statusList"));
    platform::XmlElement content = root.appendElement(QStringLiteral("contentList"));
    const QString body = QStringLiteral("<p>Über die Raumstation & ihre Bahn.</p>").repeated(50);
    for (int i = 0; i < 200; ++i) {
        platform::XmlElement item = status.appendElement(QStringLiteral("item"));
        item.setAttribute(QStringLiteral("src"), QStringLiteral("uid%1").arg(i));
        item.setAttribute(QStringLiteral("lastupdate"), QString::number(1700000000000.0 + i, 'f', 0));
        platform::XmlElement article = content.appendElement(QStringLiteral("article"));
        article.setAttribute(QStringLiteral("uid"), QStringLiteral("uid%1").arg(i));
        article.appendElement(QStringLiteral("headline")).appendText(QStringLiteral("Artikel %1").arg(i));
        article.appendElement(QStringLiteral("text")).appendCData(body);
    }
    root.appendElement(QStringLiteral("imageList"));
    return root.toXml();
}

void BM_ParseCacheIndex(benchmark::State& state)
{
    const QString text = cacheIndex();
    for (auto _ : state) {
        const platform::XmlDocument doc = platform::XmlDocument::parse(text);
        benchmark::DoNotOptimize(doc.root());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * text.toUtf8().size());
}
BENCHMARK(BM_ParseCacheIndex)->Unit(benchmark::kMillisecond);

void BM_SerialiseCacheIndex(benchmark::State& state)
{
    const platform::XmlDocument doc = platform::XmlDocument::parse(cacheIndex());
    for (auto _ : state) {
        const QString text = doc.root().toXml();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_SerialiseCacheIndex)->Unit(benchmark::kMillisecond);

void BM_ReadEveryArticleHeadline(benchmark::State& state)
{
    const platform::XmlDocument doc = platform::XmlDocument::parse(cacheIndex());
    for (auto _ : state) {
        int total = 0;
        for (const platform::XmlElement& article : doc.root().firstChild(QStringLiteral("contentList")).children())
            total += static_cast<int>(article.firstChild(QStringLiteral("headline")).text().size());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(BM_ReadEveryArticleHeadline)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
