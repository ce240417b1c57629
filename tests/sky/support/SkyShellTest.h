#pragma once

#include "app/data/GpsData.h"
#include "app/support/ShellTest.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <utility>

namespace skytest {

// The shell fixture with a storage folder, a configuration naming the loopback server as the
// geocoding service (its path "/geo/"), the portal and the orbit-element service ("/orbit/",
// used once a test calls the model's connect()), the map tiles ("/tiles/", answered 404 unless
// a test says otherwise), no location source of the machine's own and, when `gpsFix` is set, a fixed location source.
// The GPS data's user switch stays off until a test calls useGps(). With berlinTime, the local
// time zone is Europe/Berlin while the test runs.
class SkyShellTest : public apptest::ShellTest {
protected:
    inline static const QString REVERSE = QStringLiteral("/geo/reverse");
    inline static const QString ORBIT = QStringLiteral("/orbit/getOrbitElements.ashx");

    void SetUp() override
    {
        if (berlinTime) {
            const char* tz = std::getenv("TZ");
            hadTz_ = tz != nullptr;
            oldTz_ = tz ? tz : "";
            setenv("TZ", "Europe/Berlin", 1);
            tzset();
        }
        QFile config(folder.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("[geocoding]\nbaseUrl = %1\nuserAgent = Lumesta-Test/1.0\n"
                           "[portal]\nbaseUrl = %2\n[orbitElements]\nbaseUrl = %3\n"
                           "[map]\nkey = TEST-KEY\ntileUrl = %4\nattribution = Test\n[location]\nsource = none\n"
                           "[services]\ncontact = test@example.org\n")
                .arg(server.url(QStringLiteral("/geo/")), server.url(QString()), server.url(QStringLiteral("/orbit/")),
                     server.url(QStringLiteral("/tiles/{z}/{x}/{y}.png")))
                .toUtf8());
        config.close();
        ShellTest::SetUp();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        if (berlinTime) {
            if (hadTz_)
                setenv("TZ", oldTz_.c_str(), 1);
            else
                unsetenv("TZ");
            tzset();
        }
    }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = ShellTest::options();
        o.configFile = folder.filePath(QStringLiteral("config.ini"));
        o.storageDir = storage.path();
        return o;
    }
    std::optional<std::pair<double, double>> fixedLocation() const override { return gpsFix; }

    // Lets the shell open its start-up page (0.5 s after it is built), so that the pages a test
    // opens are not replaced by it.
    void waitForStartupPage()
    {
        frames(40);
        settle();
    }
    // Switches the GPS data on and lets the first fix arrive.
    void useGps()
    {
        app::Model::getInstance().gpsData().setEnabledByUser(true);
        frames(2);
    }
    // A press and release at the middle of the object.
    void tap(const platform::DisplayObject& object)
    {
        const QPointF middle = object.localToGlobal(QPointF(object.width() / 2.0, object.height() / 2.0));
        press(middle.x(), middle.y());
        release(middle.x(), middle.y());
    }
    static testsupport::LoopbackServer::Reply reply(int status, const QByteArray& body)
    {
        testsupport::LoopbackServer::Reply r;
        r.status = status;
        r.body = body;
        return r;
    }

    testsupport::LoopbackServer server;
    QTemporaryDir folder;
    QTemporaryDir storage;
    std::optional<std::pair<double, double>> gpsFix;
    // Local time is Berlin's while the test runs (set in the test class's constructor).
    bool berlinTime = false;

private:
    bool hadTz_ = false;
    std::string oldTz_;
};

} // namespace skytest
