#pragma once

#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/Pages.h"
#include "app/nav/Popups.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "app/records/UserDataVO.h"
#include "app/support/ShellTest.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/device/MotionReading.h"
#include "sky/SkyClasses.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>

namespace skytest {

// The shell with the sky library's classes bound, on the hand-driven clock
// from a given instant, with the host's stand-ins for the camera (the test
// pattern) and the motion sensor (one reading, the rear camera at an azimuth
// and altitude), a fixed GPS fix in Kassel and an orbit-element service on a
// loopback server that answers with the built-in element set, and a
// geocoder there that names Kassel. Local time is
// Europe/Berlin.
class SkyViewTest : public apptest::ShellTest {
protected:
    static constexpr double KASSEL_LAT = 51.3090209;
    static constexpr double KASSEL_LNG = 9.4762981;

    void SetUp() override
    {
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        QFile config(configDir.filePath(QStringLiteral("test.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("[portal]\nbaseUrl = %1\n[orbitElements]\nbaseUrl = %2\n[geocoding]\nbaseUrl = %3\n")
                .arg(server.url(QString()), server.url(QStringLiteral("/orbit/")), server.url(QStringLiteral("/geo/")))
                .toUtf8());
        config.close();
        const QString tle = app::UserDataVO::FALLBACK_TLE;
        server.setReply(QStringLiteral("/orbit/getOrbitElements.ashx"), 200,
                        (tle.left(69) + QStringLiteral("\n") + tle.mid(69) + QStringLiteral("\n")).toUtf8());
        server.setReply(QStringLiteral("/geo/reverse"), 200,
                        "<reversegeocode><addressparts><city>Kassel</city><state>Hessen &lt;Nord&gt;</state>"
                        "<country>Deutschland</country></addressparts></reversegeocode>");
        apptest::ShellTest::SetUp();
        sky::SkyClasses::bind();
        app::Model& model = app::Model::getInstance();
        model.gpsData().setEnabledByUser(true);
        // The feature introductions stay hidden, as after a first visit.
        model.userData().hideContent(QStringLiteral("ISS_POS"));
        model.userData().hideContent(QStringLiteral("ISS_VIEW"));
        frames(2); // the first fix
        model.connect();
    }

    void TearDown() override
    {
        apptest::ShellTest::TearDown();
        for (const app::PageVO* r : {&app::Pages::ISS_POS(), &app::Pages::ISS_VIEW()})
            app::PageClass::bind(r->pageClass().name(), app::PageClass());
        app::PopupClass::bind(app::Popups::SENSOR_ADJUST().popupClass.name(), app::PopupClass());
    }

    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = apptest::ShellTest::options();
        o.startTimeMs = startMs();
        o.configFile = configDir.filePath(QStringLiteral("test.ini"));
        o.storageDir = storageDir.path();
        return o;
    }
    platform::DeviceStandIns standIns() const override
    {
        platform::DeviceStandIns s;
        s.camera = platform::DeviceStandIns::CAMERA_PATTERN;
        if (const auto reading = platform::MotionReading::fromRearCamera(azimuth(), altitude()))
            s.motion.push_back({0.0, *reading});
        return s;
    }
    std::optional<std::pair<double, double>> fixedLocation() const override
    {
        return std::make_pair(KASSEL_LAT, KASSEL_LNG);
    }

    // The clock's start, the rear camera's direction (degrees).
    virtual double startMs() const { return utc("2012-12-21T17:10:00Z"); }
    virtual double azimuth() const { return 271.0; }
    virtual double altitude() const { return 15.0; }

    static double utc(const char* iso)
    {
        return static_cast<double>(QDateTime::fromString(QString::fromLatin1(iso), Qt::ISODate).toMSecsSinceEpoch());
    }

    // Opens the page and lets transfers answer until the page shows (at most 10 s of app time).
    void openAndWait(const QString& id)
    {
        settle(); // the shell's first page, so the request is not dropped
        router().navToPage(id);
        for (int i = 0; i < 600; ++i) {
            testsupport::pumpFor(2);
            frames(1);
            if (!pageStack().isTransitioning() && pageStack().currentId() == id && !waiting())
                break;
        }
        frames(20);
        if (pageStack().currentId() != id)
            ADD_FAILURE() << "the page did not open: " << shownMessage().toStdString() << " shown "
                          << pageStack().currentId().toStdString() << " errors "
                          << platform::ErrorBoundary::reported().join(QStringLiteral("; ")).toStdString();
    }
    virtual bool waiting() const { return false; }

    testsupport::LoopbackServer server;
    QTemporaryDir configDir;
    QTemporaryDir storageDir;
};

} // namespace skytest
