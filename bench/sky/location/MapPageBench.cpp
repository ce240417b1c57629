// A frame of the location map page while the finger drags: the runtime's frame (tweens, the map's
// tile bookkeeping) and the painting of the whole stage, with every tile around Kassel at zoom 9
// served by a loopback server and loaded before the figures start. Arg 0: the finger pans the
// map; arg 1: it drags the marker. Counters: CPU time of a frame, mean and worst (ms).
#include "app/data/Model.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "sky/location/MapComp.h"
#include "sky/location/MapPage.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "toolkit/layout/LayoutItem.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace {

QByteArray tilePng(int x, int y)
{
    QImage image(256, 256, QImage::Format_RGB32);
    image.fill((x + y) % 2 == 0 ? 0xE8E4D6 : 0xE2DECE);
    for (int i = 0; i < 256; i += 32) {
        for (int j = 0; j < 256; ++j) {
            image.setPixel(i, j, 0xD2CDBC);
            image.setPixel(j, i, 0xD2CDBC);
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

void BM_MapPageFrameWhileDragging(benchmark::State& state)
{
    const bool dragMarker = state.range(0) != 0;
    testsupport::LoopbackServer server;
    for (int x = 262; x <= 277; ++x)
        for (int y = 164; y <= 179; ++y)
            server.setReply(QStringLiteral("/tiles/9/%1/%2.png").arg(x).arg(y),
                            {200, tilePng(x, y), "image/png", 0, false, {}});
    QTemporaryDir folder;
    const QString configFile = folder.filePath(QStringLiteral("bench.ini"));
    {
        QFile config(configFile);
        config.open(QIODevice::WriteOnly);
        config.write(
            QStringLiteral("[map]\nkey = BENCH\ntileUrl = %1\nattribution = Bench\n[location]\nsource = none\n")
                .arg(server.url(QStringLiteral("/tiles/{z}/{x}/{y}.png")))
                .toUtf8());
    }
    platform::RuntimeOptions options;
    options.configFile = configFile;
    options.storageDir = folder.path();
    platform::Runtime runtime(options);
    runtime.stage().setSize(640, 830);
    app::Model::getInstance().init(runtime.stagePtr());

    // The page fills its layout parent, as it fills the shell's page container.
    auto container = platform::create<toolkit::LayoutItem>(640, 830);
    runtime.stage().addChild(container);
    auto page = platform::create<sky::MapPage>();
    container->addLayoutChild(page);
    container->updateLayout();
    page->construct(QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS_PASSES")}});
    page->onFadeInComplete();
    runtime.scheduler().advance(200);
    runtime.scheduler().runFrames(20);
    const sky::MapComp& map = *page->mapComp();
    testsupport::pumpUntil([&] { return map.mapView()->tilesInFlight() == 0; }, 10000);

    const QPointF start = dragMarker ? map.marker()->localToGlobal(QPointF(0, -10)) : QPointF(200, 300);
    const double centreBefore = map.mapView()->centerLongitude();
    const double markerBefore = map.marker()->x();
    runtime.pointer().press(start);
    double total = 0.0;
    double worst = 0.0;
    long frames = 0;
    for (auto _ : state) {
        // A slow circle of 60 px: the tiles in view stay the loaded ones.
        const double angle = static_cast<double>(frames) / 30.0;
        const auto begin = std::chrono::steady_clock::now();
        runtime.pointer().move(start + QPointF(60.0 * std::cos(angle), 60.0 * std::sin(angle)));
        runtime.scheduler().runFrames(1);
        runtime.renderToImage(1.0);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count();
        total += ms;
        worst = std::max(worst, ms);
        ++frames;
    }
    // What moved: the map's centre (degrees of longitude) or the marker (px).
    state.counters["centre_moved_deg"] = std::abs(map.mapView()->centerLongitude() - centreBefore);
    state.counters["marker_moved_px"] = std::abs(map.marker()->x() - markerBefore);
    runtime.pointer().release(start);
    state.counters["frame_mean_ms"] = total / static_cast<double>(frames);
    state.counters["frame_worst_ms"] = worst;
    page->destruct();
}
BENCHMARK(BM_MapPageFrameWhileDragging)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
