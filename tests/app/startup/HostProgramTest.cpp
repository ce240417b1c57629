#include "app/fixtures/AppFixtures.h"
#include "app/fixtures/PortalFixture.h"
#include "support/LoopbackServer.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// The host program itself: an id no record has is refused before anything
// starts, with the usage and exit code 2.
TEST(HostProgramTest, RefusesStartIdsNoRecordHas)
{
    QTemporaryDir storage;
    const struct {
        QStringList args;
        const char* message;
    } cases[] = {
        {{"--page", "NOPE"}, "--page: no page has the id 'NOPE'"},
        {{"--page", "STARTUP"}, "--page: no page has the id 'STARTUP'"},
        {{"--popup", "SENSOR_ADJUST"}, "--popup: no popup has the id 'SENSOR_ADJUST'"},
        {{"--nav", "uid=52481"}, "--nav needs --page"},
        {{"--page", "CONTENT", "--nav", "uid"}, "--nav expects KEY=VALUE"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.join(' ').toStdString());
        QProcess program;
        program.start(QStringLiteral(LUMESTA_HOST_PROGRAM),
                      QStringList {"--storage", storage.path(), "--screenshot", storage.filePath("x.png")} + c.args);
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 2);
        const QString err = QString::fromUtf8(program.readAllStandardError());
        EXPECT_TRUE(err.contains(QString::fromUtf8(c.message))) << err.toStdString();
        EXPECT_TRUE(err.contains(QStringLiteral("usage: lumesta"))) << err.toStdString();
        EXPECT_FALSE(QFile::exists(storage.filePath("x.png")));
    }
}

// A screenshot against a server shows the server's answers: between frames
// the screenshot mode lets the transfers under way finish (the server here
// answers from this process's event loop while the program runs).
TEST(HostProgramTest, AScreenshotRunSyncsWithARealServer)
{
    testsupport::LoopbackServer server;
    apptest::servePortal(server);

    QTemporaryDir dir;
    QFile shipped(QStringLiteral(LUMESTA_SOURCE_DIR "/assets/config.ini"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
    QString text = QString::fromUtf8(shipped.readAll());
    text.replace(QStringLiteral("https://portal.example.invalid\n"), server.url(QString()) + QStringLiteral("\n"));
    text.replace(QStringLiteral("https://orbit-elements.example.invalid/"), server.url(QStringLiteral("/orbit/")));
    text.replace(QStringLiteral("https://geocoding.example.invalid/"), server.url(QStringLiteral("/geo/")));
    // The public services of the defaults are never asked by a test.
    // (without the whole element-set address the base and its path serve, as the stub does)
    text.remove(QStringLiteral("url = https://celestrak.org/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE"));
    text.replace(QStringLiteral("https://nominatim.openstreetmap.org/"), server.url(QStringLiteral("/geo/")));
    text.replace(QStringLiteral("https://tile.openstreetmap.org/"), server.url(QStringLiteral("/tiles/")));
    text.replace(QStringLiteral("source = system"), QStringLiteral("source = none"));
    QFile config(dir.filePath(QStringLiteral("test.ini")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write(text.toUtf8());
    config.close();

    QProcess program;
    // Under the sanitizers: the OpenGL driver that the screenshot's offscreen
    // context loads leaves allocations behind in a library unloaded at exit,
    // which no suppression can name; the run's outcome is what counts here.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (env.contains(QStringLiteral("ASAN_OPTIONS")))
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":detect_leaks=0"));
    program.setProcessEnvironment(env);
    QEventLoop loop;
    QObject::connect(&program, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(30000, &loop, &QEventLoop::quit);
    program.start(QStringLiteral(LUMESTA_HOST_PROGRAM),
                  {"--storage", dir.filePath("storage"), "--config", config.fileName(), "--screenshot",
                   dir.filePath("shot.png"), "--after", "6000"});
    loop.exec();
    ASSERT_EQ(program.state(), QProcess::NotRunning);
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("shot.png")));
    EXPECT_EQ(server.requestCount(QStringLiteral("/a/52481")), 1);
    QFile cache(QDir(dir.filePath("storage")).filePath(QStringLiteral("cache.xml")));
    ASSERT_TRUE(cache.open(QIODevice::ReadOnly));
    const QByteArray index = cache.readAll();
    for (const char* uid : {"52481", "37421", "60001"})
        EXPECT_TRUE(index.contains(QByteArray("uid=\"") + uid + "\"")) << uid;
}

} // namespace
