#include "app/fixtures/AppFixtures.h"
#include "app/fixtures/PortalFixture.h"
#include "app/fixtures/RecordPage.h"
#include "app/pages/PageStack.h"
#include "app/startup/CoreClasses.h"
#include "app/startup/TavrelMobile.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/io/Transfer.h"
#include "support/LoopbackServer.h"
#include "toolkit/stack/ViewStackEvent.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using testsupport::LoopbackServer;

// The waits of the start itself: the shell's 0.5 s before asking for the
// start-up page, its slide in (0.3 s), the connection check's 3 s and one
// page change (1.21 s).
constexpr double FIXED_WAITS_MS = 500.0 + 300.0 + 3000.0 + 1210.0;

// A loopback portal serving what the portal stub serves, and a configuration
// pointing at it.
struct Portal {
    Portal()
    {
        apptest::servePortal(server);
        QFile shipped(QStringLiteral(LUMESTA_SOURCE_DIR "/assets/config.ini"));
        shipped.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(shipped.readAll());
        const QString base = server.url(QString());
        text.replace(QStringLiteral("https://portal.example.invalid\n"), base + QStringLiteral("\n"));
        text.replace(QStringLiteral("https://orbit-elements.example.invalid/"), base + QStringLiteral("/orbit/"));
        text.replace(QStringLiteral("https://geocoding.example.invalid/"), base + QStringLiteral("/geo/"));
        // The public services of the defaults are never asked by a benchmark.
        // (without the whole element-set address the base and its path serve, as the stub does)
        text.remove(QStringLiteral("url = https://celestrak.org/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE"));
        text.replace(QStringLiteral("https://nominatim.openstreetmap.org/"), base + QStringLiteral("/geo/"));
        text.replace(QStringLiteral("https://tile.openstreetmap.org/"), base + QStringLiteral("/tiles/"));
        text.replace(QStringLiteral("source = system"), QStringLiteral("source = none"));
        QFile config(configDir.filePath(QStringLiteral("bench.ini")));
        config.open(QIODevice::WriteOnly);
        config.write(text.toUtf8());
    }
    LoopbackServer server;
    QTemporaryDir configDir;
};

void pumpNetwork(int waitMs)
{
    QDeadlineTimer wait(waitMs);
    do {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
        platform::Runtime::instance().scheduler().advance(0);
    } while (platform::Transfer::awaitingReplies() > 0 && !wait.hasExpired());
}

// Runs a first start (empty storage) until the first page after the start-up
// page has entered. Hand clock: frame by frame with the replies delivered in
// between; real clock: the host window's loop without a window.
void firstStart(benchmark::State& state, bool realClock)
{
    Portal portal;
    app::CoreClasses::bind();
    const apptest::RecordPages recordPages; // the welcome page after the start
    double appMs = 0.0;
    double wallMs = 0.0;
    for (auto _ : state) {
        QTemporaryDir storage;
        platform::RuntimeOptions o;
        o.storageDir = storage.path();
        o.configFile = portal.configDir.filePath(QStringLiteral("bench.ini"));
        o.manualClock = !realClock;
        platform::Runtime runtime(o);
        runtime.stage().setSize(640, 920);
        QElapsedTimer wall;
        wall.start();
        auto main = platform::create<app::TavrelMobile>();
        runtime.stage().addChild(main);
        bool entered = false;
        main->view()->mainView()->pageStack()->addEventListener(
            toolkit::ViewStackEvent::ENTER_VIEW, [&](platform::Event& e) {
                if (e.as<toolkit::ViewStackEvent>()->viewId != QStringLiteral("STARTUP"))
                    entered = true;
            });
        platform::Scheduler& clock = runtime.scheduler();
        const double start = clock.elapsed();
        if (realClock) {
            // As the host window drives it: one tick per display frame.
            QEventLoop loop;
            QTimer frames;
            frames.setTimerType(Qt::PreciseTimer);
            frames.setInterval(static_cast<int>(platform::Scheduler::FRAME_MS));
            QObject::connect(&frames, &QTimer::timeout, [&] {
                clock.tick(static_cast<double>(QDateTime::currentMSecsSinceEpoch()));
                if (entered || clock.elapsed() - start > 20000.0)
                    loop.quit();
            });
            frames.start();
            loop.exec();
        } else {
            while (!entered && clock.elapsed() - start < 20000.0) {
                clock.advance(platform::Scheduler::FRAME_MS);
                pumpNetwork(20);
            }
        }
        appMs = clock.elapsed() - start;
        wallMs = static_cast<double>(wall.nsecsElapsed()) / 1e6;
        if (!entered)
            state.SkipWithError("the first page never entered");
    }
    state.counters["app_ms"] = appMs;
    state.counters["app_ms_beyond_waits"] = appMs - FIXED_WAITS_MS;
    state.counters["wall_ms"] = wallMs;
    if (realClock)
        state.counters["wall_ms_beyond_waits"] = wallMs - FIXED_WAITS_MS;
}

void BM_FirstStartToFirstPage_HandClock(benchmark::State& state)
{
    firstStart(state, false);
}
BENCHMARK(BM_FirstStartToFirstPage_HandClock)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_FirstStartToFirstPage_RealClock(benchmark::State& state)
{
    firstStart(state, true);
}
BENCHMARK(BM_FirstStartToFirstPage_RealClock)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
