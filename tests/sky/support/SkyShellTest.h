#pragma once

#include "app/data/GpsData.h"
#include "app/support/ShellTest.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <optional>
#include <utility>

namespace skytest {

// The shell fixture with a storage folder, a configuration naming the loopback server as the
// geocoding service (its path "/geo/") and, when `gpsFix` is set, a fixed location source.
// The GPS data's user switch stays off until a test calls useGps().
class SkyShellTest : public apptest::ShellTest {
protected:
    inline static const QString REVERSE = QStringLiteral("/geo/reverse");

    void SetUp() override
    {
        QFile config(folder.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[geocoding]\nbaseUrl = %1\nuserAgent = Lumesta-Test/1.0\n")
                         .arg(server.url(QStringLiteral("/geo/")))
                         .toUtf8());
        config.close();
        ShellTest::SetUp();
    }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = ShellTest::options();
        o.configFile = folder.filePath(QStringLiteral("config.ini"));
        o.storageDir = storage.path();
        return o;
    }
    std::optional<std::pair<double, double>> fixedLocation() const override { return gpsFix; }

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
};

} // namespace skytest
