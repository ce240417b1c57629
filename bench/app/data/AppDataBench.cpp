#include "app/data/GpsData.h"
#include "app/data/Iss.h"
#include "app/data/StarLibrary.h"
#include "app/data/UserData.h"

#include "astro/Time.h"
#include "platform/Runtime.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/stat.h>

#include <chrono>
#include <ctime>
#include <memory>

namespace {

platform::RuntimeOptions inFolders(const QTemporaryDir& install, const QTemporaryDir& storage)
{
    platform::RuntimeOptions o;
    o.installDir = install.path();
    o.storageDir = storage.path();
    return o;
}

// A settings file as the app keeps it: home, last fix, a few hidden screens.
void fillSettings(app::UserData& settings)
{
    settings.setHomeLocation(51.3090209, 9.4762981);
    settings.saveCurrentGpsCoords(51.3, 9.47);
    for (const char* id : {"WELCOME", "ISS_VIEW", "STARS_VIEW", "PLANET_NAV_HELP"})
        settings.hideContent(QString::fromLatin1(id));
}

void BM_StoreOneGpsFix(benchmark::State& state)
{
    QTemporaryDir install, storage;
    platform::Runtime runtime(inFolders(install, storage));
    app::UserData settings;
    fillSettings(settings);
    double lng = 9.0;
    for (auto _ : state) {
        lng += 1e-6;
        settings.saveCurrentGpsCoords(51.3, lng); // the whole file, written atomically
    }
}
BENCHMARK(BM_StoreOneGpsFix)->Unit(benchmark::kMicrosecond);

double threadCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// A minute of a phone lying still: the location source reports the same fix
// every 2 s and the settings store hears each one, as the model wires them.
// Counters: the settings files written (each atomic commit makes a new file)
// and the UI thread's time for the minute, CPU and wall.
void BM_GpsFixEvery2sForAMinute(benchmark::State& state)
{
    QTemporaryDir install, storage;
    platform::RuntimeOptions options = inFolders(install, storage);
    options.fixedLocation = std::make_pair(51.3090209, 9.4762981);
    platform::Runtime runtime(options);
    auto settings = std::make_shared<app::UserData>();
    fillSettings(*settings);
    auto gps = std::make_shared<app::GpsData>();
    settings->setGpsData(gps);
    gps->addEventListener(platform::Event::CHANGE, [&](platform::Event&) {
        if (const auto& coords = gps->currentCoords())
            settings->saveCurrentGpsCoords(coords->lat, coords->lng);
    });
    gps->setEnabledByUser(true);
    runtime.scheduler().advance(2000);
    const QByteArray file = QDir(storage.path()).filePath(QStringLiteral("userData.xml")).toLocal8Bit();
    const auto inode = [&file] {
        struct stat st {};
        return ::stat(file.constData(), &st) == 0 ? st.st_ino : 0;
    };
    long written = 0;
    double cpu = 0.0;
    double wall = 0.0;
    for (auto _ : state) {
        for (int fix = 0; fix < 30; ++fix) {
            const auto before = inode();
            const double cpu0 = threadCpuMs();
            const auto wall0 = std::chrono::steady_clock::now();
            runtime.scheduler().advance(2000);
            wall += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
            cpu += threadCpuMs() - cpu0;
            if (inode() != before)
                ++written;
        }
    }
    const double minutes = static_cast<double>(state.iterations());
    state.counters["files_written_per_min"] = static_cast<double>(written) / minutes;
    state.counters["ui_cpu_ms_per_min"] = cpu / minutes;
    state.counters["ui_wall_ms_per_min"] = wall / minutes;
}
BENCHMARK(BM_GpsFixEvery2sForAMinute)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadSettingsFile(benchmark::State& state)
{
    QTemporaryDir install, storage;
    platform::Runtime runtime(inFolders(install, storage));
    app::UserData written;
    fillSettings(written);
    for (auto _ : state) {
        app::UserData settings;
        benchmark::DoNotOptimize(settings.load());
    }
}
BENCHMARK(BM_LoadSettingsFile)->Unit(benchmark::kMicrosecond);

// The shipped star files when they are in the tree, else a list of 107 records and a
// catalogue of 300 stars of the same form.
platform::Directory starFolder(const QTemporaryDir& install)
{
    const platform::Directory shipped = platform::Directory::install();
    if (shipped.exists(app::StarLibrary::BRIGHT_STARS_FILE) && shipped.exists(app::StarLibrary::CATALOGUE_FILE))
        return shipped;
    QString list = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><data uid=\"0\">");
    QString catalogue = QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><data>");
    for (int i = 0; i < 300; ++i) {
        if (i < 107)
            list += QStringLiteral("<star><grade><![CDATA[%1]]></grade><name><![CDATA[Stern %1]]></name>"
                                   "<nameOV><![CDATA[Star %1]]></nameOV><distance><![CDATA[8,6]]></distance>"
                                   "<size><![CDATA[1,7]]></size><note><![CDATA[%2]]></note>"
                                   "<constellation><![CDATA[Großer Hund]]></constellation>"
                                   "<constellationLatin><![CDATA[Canis Major]]></constellationLatin></star>")
                        .arg(i + 1)
                        .arg(QStringLiteral("Ein heller Stern am Himmel. ").repeated(10));
        catalogue += QStringLiteral("<star name=\"Star %1\"><ra>6.7525</ra><dec>-16.7161</dec><mag>-1.46</mag></star>")
                         .arg(i + 1);
    }
    const platform::Directory folder(install.path(), true);
    folder.writeText(app::StarLibrary::BRIGHT_STARS_FILE, list + QStringLiteral("</data>"));
    folder.writeText(app::StarLibrary::CATALOGUE_FILE, catalogue + QStringLiteral("</data>"));
    return platform::Directory(install.path(), false);
}

void BM_ReadBothStarFilesIntoBodyLib(benchmark::State& state)
{
    QTemporaryDir install, storage;
    platform::Runtime runtime(inFolders(install, storage));
    const platform::Directory folder = starFolder(install);
    for (auto _ : state) {
        app::StarLibrary stars;
        stars.load(folder);
        benchmark::DoNotOptimize(stars.bodyLib().size());
    }
}
BENCHMARK(BM_ReadBothStarFilesIntoBodyLib)->Unit(benchmark::kMillisecond);

// What the ISS live map does once a minute: a new instant, then the ground track, the
// position, the height and the speed.
void BM_OneIssRefresh(benchmark::State& state)
{
    QTemporaryDir install, storage;
    platform::Runtime runtime(inFolders(install, storage));
    auto settings = std::make_shared<app::UserData>();
    app::Iss iss(settings, std::make_shared<astro::AstroLibExtensionInterface>());
    double instant = astro::Time::getGMT(2012, 11, 21, 9);
    for (auto _ : state) {
        instant += 60000.0;
        iss.setCurrentTimestamp(instant);
        benchmark::DoNotOptimize(iss.orbitLatLng().size());
        benchmark::DoNotOptimize(iss.currentLatLng());
        benchmark::DoNotOptimize(iss.height() + iss.speed());
    }
}
BENCHMARK(BM_OneIssRefresh)->Unit(benchmark::kMicrosecond);

} // namespace
