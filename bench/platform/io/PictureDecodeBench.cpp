#include "platform/Runtime.h"
#include "platform/io/Directory.h"
#include "platform/io/PictureLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <benchmark/benchmark.h>

namespace {

// The largest file of assets/images/ (by bytes), as an "app:/" address.
QString largestPicture()
{
    const QFileInfoList files =
        QDir(platform::Directory::install().resolve(QStringLiteral("assets/images")).value_or(QString()))
            .entryInfoList({QStringLiteral("*.png"), QStringLiteral("*.jpg")}, QDir::Files, QDir::Size);
    return files.isEmpty() ? QString() : QStringLiteral("app:/assets/images/") + files.first().fileName();
}

// One content picture from its file to the decoded bitmap through the
// picture loader, as an image box loads it (the file read, the decode, the
// callback from the event loop).
void BM_LoadLargestContentPicture(benchmark::State& state)
{
    platform::Runtime runtime;
    const QString address = largestPicture();
    if (address.isEmpty()) {
        state.SkipWithError("no pictures in assets/images");
        return;
    }
    for (auto _ : state) {
        bool done = false;
        bool ok = false;
        platform::PictureLoader loader(
            address,
            [&](const platform::BitmapData& bitmap) {
                ok = bitmap.width() > 0;
                done = true;
            },
            [&](const QString&) { done = true; });
        loader.start();
        // The loader answers through a task of the runtime's scheduler.
        while (!done) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
            runtime.scheduler().advance(0);
        }
        if (!ok) {
            state.SkipWithError("the picture did not load");
            return;
        }
    }
    state.SetLabel(QFileInfo(address).fileName().toStdString());
}
BENCHMARK(BM_LoadLargestContentPicture)->Unit(benchmark::kMillisecond);

} // namespace
