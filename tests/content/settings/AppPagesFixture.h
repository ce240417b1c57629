// The app pages in the real shell with a storage folder of their own and a loopback portal.

#pragma once

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/fixtures/PortalFixture.h"
#include "app/support/ShellTest.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace contenttest {

class AppPagesFixture : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(storage.isValid());
        ASSERT_TRUE(folder.isValid());
        server = std::make_unique<testsupport::LoopbackServer>();
        apptest::servePortal(*server);
        QFile config(folder.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(
            QStringLiteral("[portal]\nbaseUrl = %1\n[orbitElements]\nbaseUrl = %2\n[geocoding]\nbaseUrl = %3\n")
                .arg(server->url(QString()), server->url(QStringLiteral("/orbit/")),
                     server->url(QStringLiteral("/geo/")))
                .toUtf8());
        config.close();
        ShellTest::SetUp();
        advance(600.0);
        settle();
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        server.reset();
    }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = ShellTest::options();
        o.storageDir = storage.path();
        o.configFile = folder.filePath(QStringLiteral("config.ini"));
        return o;
    }

    app::UserData& userData() { return app::Model::getInstance().userData(); }
    QString settingsPath() const { return storage.filePath(app::UserData::FILE_NAME); }
    QByteArray settingsFile() const
    {
        QFile file(settingsPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void tap(const platform::DisplayObject& object)
    {
        const QPointF centre = object.localToGlobal({object.width() / 2.0, object.height() / 2.0});
        press(centre.x(), centre.y());
        frames(1);
        release(centre.x(), centre.y());
        settle();
    }
    // A press on the object that drags the finger 120 px up and back, released on it.
    void dragOn(const platform::DisplayObject& object)
    {
        const QPointF centre = object.localToGlobal({object.width() / 2.0, object.height() / 2.0});
        press(centre.x(), centre.y());
        for (int step = 1; step <= 6; ++step) {
            move(centre.x(), centre.y() - 20.0 * step);
            frames(1);
        }
        for (int step = 5; step >= 0; --step) {
            move(centre.x(), centre.y() - 20.0 * step);
            frames(1);
        }
        release(centre.x(), centre.y());
        settle();
    }
    // The popup shown now, or empty.
    QString shownPopup() { return popupStack().currentId(); }
    std::optional<QVariantMap> shownPopupData()
    {
        const auto item = popupStack().popupItem(popupStack().currentId());
        const auto* popup = item ? dynamic_cast<apptest::RecordingPopup*>(item->popup().get()) : nullptr;
        return popup ? popup->navData : std::nullopt;
    }

    QTemporaryDir storage;
    QTemporaryDir folder;
    std::unique_ptr<testsupport::LoopbackServer> server;
};

} // namespace contenttest
