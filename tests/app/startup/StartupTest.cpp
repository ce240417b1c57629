/*
 * Runs the whole app through its start against a loopback server, on a clock moved by hand, and
 * checks the pages, popups, log lines, requests and stored files that result. The set-up writes a
 * configuration that points at the server; startApp() then builds a runtime and adds the main
 * object to its stage. run() and runUntil() move the clock frame by frame, and after each frame
 * pump the Qt events and copy the start-up page's log. The storage folder belongs to the fixture
 * and outlives stopApp(), so a second start in one test finds the files the first one left.
 */
#include "app/controls/BusyBox.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/fixtures/AppFixtures.h"
#include "app/fixtures/PortalFixture.h"
#include "app/fixtures/RecordPage.h"
#include "app/nav/NavRouter.h"
#include "app/pages/PageStack.h"
#include "app/pages/PopupStack.h"
#include "app/services/CheckConnection.h"
#include "app/startup/CoreClasses.h"
#include "app/startup/StartupPage.h"
#include "app/startup/TavrelMobile.h"
#include "platform/Runtime.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/display/Create.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/io/Transfer.h"
#include "platform/text/TextField.h"
#include "support/LoopbackServer.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using app::Model;
using app::StartOptions;
using app::TavrelMobile;
using platform::Scheduler;
using testsupport::LoopbackServer;

namespace {

const QString STATUS = QStringLiteral("/lumesta/portaldata/69/AppService.asmx/GetNewsStatus");
// A prefix: with an id from the list below it gives the path of one article, such as /a/52481.
const QString ARTICLES = QStringLiteral("/a/");
const QStringList UIDS = {QStringLiteral("52481"), QStringLiteral("37421"), QStringLiteral("60001")};

// The whole app on the hand clock: the shipped assets, a storage folder of its
// own, and a configuration whose portal, orbit-element service and
// reverse-geocoding service are one loopback server.
class StartupTest : public ::testing::Test {
protected:
    // The core binds only its own pages here: the others show a record page.
    apptest::RecordPages recordPages;

    // The error reports are held outside the fixture, so those of an earlier test are cleared
    // first. The classes are bound and the configuration is written before any test can start the
    // app, which needs both.
    void SetUp() override
    {
        platform::ErrorBoundary::clear();
        app::CoreClasses::bind();
        apptest::servePortal(server);
        writeConfig(server.url(QString()));
    }

    // Also runs when a failed ASSERT has left the test body before its own stopApp(); after a
    // regular stop the second call only resets empty pointers. The app goes first, then the server
    // lets go of replies it still holds back.
    void TearDown() override
    {
        stopApp();
        server.releaseStalled();
    }

    // The shipped configuration with the three service addresses replaced.
    void writeConfig(const QString& base)
    {
        QFile shipped(QStringLiteral(LUMESTA_SOURCE_DIR "/assets/config.ini"));
        ASSERT_TRUE(shipped.open(QIODevice::ReadOnly));
        QString text = QString::fromUtf8(shipped.readAll());
        // The line end is part of the pattern, so only an address that ends its line is replaced;
        // the replacement puts the line end back.
        text.replace(QStringLiteral("https://portal.example.invalid\n"), base + QStringLiteral("\n"));
        text.replace(QStringLiteral("https://orbit-elements.example.invalid/"), base + QStringLiteral("/orbit/"));
        text.replace(QStringLiteral("https://geocoding.example.invalid/"), base + QStringLiteral("/geo/"));
        // The public services of the defaults are never asked by a test.
        // (without the whole element-set address the base and its path serve, as the stub does)
        text.remove(QStringLiteral("url = https://celestrak.org/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE"));
        text.replace(QStringLiteral("https://nominatim.openstreetmap.org/"), base + QStringLiteral("/geo/"));
        text.replace(QStringLiteral("https://tile.openstreetmap.org/"), base + QStringLiteral("/tiles/"));
        text.replace(QStringLiteral("source = system"), QStringLiteral("source = none"));
        QFile config(configDir.filePath(QStringLiteral("test.ini")));
        // Truncate clears an earlier configuration, which could otherwise leave its tail behind a
        // shorter text. The file is flushed and closed when it goes out of scope, before a runtime
        // reads it.
        ASSERT_TRUE(config.open(QIODevice::WriteOnly | QIODevice::Truncate));
        config.write(text.toUtf8());
    }

    // The host's order: a sized stage, the classes bound, the main object added.
    void startApp(const StartOptions& start = {})
    {
        platform::RuntimeOptions o;
        o.storageDir = storageDir.path();
        o.configFile = configDir.filePath(QStringLiteral("test.ini"));
        runtime = std::make_unique<platform::Runtime>(o);
        // The size is set before the main object is added, because on a stage without a size the
        // start waits for a resize.
        runtime->stage().setSize(640, 920);
        main = platform::create<TavrelMobile>(start);
        runtime->stage().addChild(main);
        // Drops the log of an earlier start, which would otherwise be kept until the new start-up
        // page is there to be copied.
        log.clear();
    }

    // The test's own reference goes first, so the main object does not outlive the runtime it
    // works with. Call this before another startApp(): assigning a new runtime there would build
    // it while the old one still exists.
    void stopApp()
    {
        main.reset();
        runtime.reset();
    }

    // Frame by frame; between frames the Qt loop hands over the loopback
    // server's work and the replies (waiting a little while replies are due).
    void run(double ms)
    {
        Scheduler& clock = runtime->scheduler();
        // The last step is cut to what is left, so run(490) ends at 490 even when that is no whole
        // number of frames. The tolerance in the loop keeps a rounding remainder from adding one
        // more tiny step.
        const double end = clock.elapsed() + ms;
        while (clock.elapsed() < end - 1e-9) {
            clock.advance(std::min(Scheduler::FRAME_MS, end - clock.elapsed()));
            pump();
            watch();
        }
    }

    // The condition is tested before the first step, so one that already holds costs no time.
    // Steps are whole frames: a change is seen up to one frame late, and the limit can be passed
    // by less than a frame before false is returned.
    bool runUntil(const std::function<bool()>& condition, double maxMs)
    {
        Scheduler& clock = runtime->scheduler();
        const double end = clock.elapsed() + maxMs;
        while (!condition()) {
            if (clock.elapsed() >= end)
                return false;
            clock.advance(Scheduler::FRAME_MS);
            pump();
            watch();
        }
        return true;
    }

    // Does at least one round, then goes on only while replies are due and for at most about 10 ms
    // of real time. A stalled request therefore slows each frame a little but cannot hang the
    // test.
    void pump()
    {
        QDeadlineTimer wait(10);
        do {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 2);
            // processEvents() leaves deferred deletions alone when no event loop is running, so
            // objects given to deleteLater() would pile up without this.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            // A step of zero gives the scheduler a turn after the events just handled, without
            // moving the test's time.
            runtime->scheduler().advance(0);
        } while (platform::Transfer::awaitingReplies() > 0 && !wait.hasExpired());
    }

    // Keeps the start-up page's log while the page is there.
    void watch()
    {
        // The page is gone by the time most tests read the log, so the text is copied after every
        // frame and the last copy stays.
        if (const auto page = startupPage())
            log = page->logText();
    }

    double now() const { return runtime->scheduler().elapsed(); }
    Model& model() { return Model::getInstance(); }
    // Needs a running app with a view; before the first stage size there is none, which is why
    // startupPage() checks for it first.
    app::PageStack& pageStack() { return *main->view()->mainView()->pageStack(); }
    app::PopupStack& popupStack() { return *main->view()->mainView()->popupStack(); }
    // An empty string means that no page is shown yet.
    QString shownPage()
    {
        const auto page = pageStack().currentPage();
        return page ? page->pageId() : QString();
    }
    std::shared_ptr<app::StartupPage> startupPage()
    {
        if (!main || !main->view())
            return nullptr;
        return std::dynamic_pointer_cast<app::StartupPage>(pageStack().currentPage());
    }
    // Asks for more than the right id: the slide must be over and navigation open again, so that a
    // test can send its next request or key at once.
    bool settledOn(const QString& id)
    {
        return shownPage() == id && !pageStack().isTransitioning() && !app::NavRouter::getInstance().isNavBlocked();
    }
    // The log as plain lines.
    QStringList logLines() const
    {
        // The breaks become line ends before the other tags are removed, as the lines would run
        // together otherwise: "<b>A</b><br>B" gives the two lines A and B. Empty lines are
        // dropped.
        QString text = log;
        text.replace(QStringLiteral("<br>"), QStringLiteral("\n"));
        text.remove(QRegularExpression(QStringLiteral("<[^>]*>")));
        return text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // Every text shown inside the object.
    static QString textsIn(const platform::DisplayObject& object)
    {
        // Walks down the display tree and ends each text with a line break, so that two
        // neighbouring fields cannot join into a match that neither contains.
        QString out;
        if (const auto* field = dynamic_cast<const platform::TextField*>(&object))
            out += field->text() + QLatin1Char('\n');
        if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object)) {
            for (const auto& child : container->children())
                out += textsIn(*child);
        }
        return out;
    }
    // A file that cannot be opened gives empty bytes, the same as an empty file.
    QByteArray stored(const QString& name) const
    {
        QFile file(QDir(storageDir.path()).filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    int articleGets() const
    {
        int n = 0;
        for (const QString& uid : UIDS)
            n += server.requestCount(ARTICLES + uid);
        return n;
    }

    // Members are destroyed in reverse order: the main object goes before the runtime, and both
    // before the folders and the server they use.
    LoopbackServer server;
    QTemporaryDir storageDir;
    QTemporaryDir configDir;
    std::unique_ptr<platform::Runtime> runtime;
    std::shared_ptr<TavrelMobile> main;
    QString log;
};

// The complete log of a start with an empty storage folder and a portal that answers. The offline
// test compares only the first two lines, which are written before the sync.
const QStringList FIRST_START_LOG = {QStringLiteral("Sind Einstellungen vorhanden? Nein"),
                                     QStringLiteral("Ist Cache vorhanden? Nein"), QStringLiteral("Neue Artikel: 3"),
                                     QStringLiteral("Daten wurden aktualisiert.")};

TEST_F(StartupTest, FirstStartWaitsForTheTimeoutSyncsAndOpensTheWelcomePage)
{
    startApp();
    ASSERT_TRUE(main->view());
    EXPECT_TRUE(TavrelMobile::isDebugMode);
    EXPECT_FALSE(TavrelMobile::isPreview);
    EXPECT_EQ(TavrelMobile::getInstance(), main);
    EXPECT_EQ(runtime->tweens().defaultEase(), platform::Ease::SineInOut);

    // The start-up page appears between 490 and 520 ms: there is nothing to show at the first
    // check and a page at the second.
    run(490);
    EXPECT_EQ(shownPage(), QString());
    run(30);
    const auto page = startupPage();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->actionBarState.showLogo);
    EXPECT_FALSE(page->actionBarState.showMenuBt);
    EXPECT_FALSE(page->actionBarState.showBackBt);
    ASSERT_TRUE(page->busyBox());
    EXPECT_TRUE(page->busyBox()->barEnabled());
    EXPECT_EQ(page->logText(), QString());
    run(60);
    // The stage is 640 wide, so the page starts at 1.1 x 640 = 704; 60 ms later it has moved only
    // a little and is still beyond 600.
    EXPECT_GT(page->localToGlobal({0.0, 0.0}).x(), 600.0); // sliding in from 1.1 x the width

    // The three addresses answer long before the page has faded in, so only
    // the timeout ends the wait: 3000 ms after the page started it.
    app::CheckConnection& check = model().checkConnection();
    // The page's listener is the sign that the wait has begun, so the time is taken from here
    // rather than from the start of the app.
    ASSERT_TRUE(runUntil([&] { return check.hasEventListener(app::CheckConnection::DISCONNECT_EVENT); }, 1000));
    const double fadedIn = now();
    EXPECT_TRUE(check.allURLSAvailable());
    EXPECT_NEAR(page->localToGlobal({0.0, 0.0}).x(), 0.0, 1e-6);
    // There is no cache before the wait is over, so its appearance marks the end of the wait.
    EXPECT_EQ(model().cache(), nullptr);
    ASSERT_TRUE(runUntil([&] { return model().cache() != nullptr; }, 4000));
    EXPECT_GE(now() - fadedIn, 3000.0 - 1e-6);
    // The end is seen only at a frame, so it may show up to one frame late, but not early.
    EXPECT_LT(now() - fadedIn, 3000.0 + Scheduler::FRAME_MS);

    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 5000)) << shownPage().toStdString();
    EXPECT_EQ(logLines(), FIRST_START_LOG) << log.toStdString();
    EXPECT_EQ(articleGets(), 3);
    EXPECT_EQ(popupStack().currentId(), QString()); // a successful start-time sync shows no alert
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty());
    // The start-up page is not in the history, so there is nothing behind the welcome page to go
    // back to.
    EXPECT_EQ(app::NavRouter::getInstance().historyIds(), QStringList {QStringLiteral("WELCOME")});
}

// A stage that has no size yet: the start waits for its first resize, and
// only that one.
TEST_F(StartupTest, WithoutAStageSizeTheStartWaitsForTheFirstResizeOnly)
{
    // Builds the runtime as startApp() does but leaves the stage size out, which is the case under
    // test.
    platform::RuntimeOptions o;
    o.storageDir = storageDir.path();
    o.configFile = configDir.filePath(QStringLiteral("test.ini"));
    runtime = std::make_unique<platform::Runtime>(o);
    main = platform::create<TavrelMobile>();
    runtime->stage().addChild(main);
    EXPECT_TRUE(TavrelMobile::isDebugMode);
    EXPECT_FALSE(main->view());
    EXPECT_FALSE(model().initialised());

    runtime->stage().setSize(480, 800);
    // The view is there directly after the resize, without a step of the clock.
    ASSERT_TRUE(main->view());
    EXPECT_EQ(main->view()->mainView()->width(), 480.0);
    runtime->stage().setSize(800, 480);
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join('\n').toStdString();
    // A second run of the start would have added a second view; one child shows that the later
    // resize did not cause that.
    EXPECT_EQ(main->numChildren(), 1);
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 8000)) << shownPage().toStdString();
}

TEST_F(StartupTest, ASecondStartFindsBothFilesAndFetchesNoUnchangedArticle)
{
    startApp();
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 8000));
    stopApp();
    // The file is kept byte for byte for the comparison after the second start, where no article
    // has changed.
    const QByteArray cache = stored(QStringLiteral("cache.xml"));
    for (const QString& uid : UIDS)
        EXPECT_TRUE(cache.contains(QStringLiteral("uid=\"%1\"").arg(uid).toUtf8())) << uid.toStdString();
    // From here on the counts belong to the second start alone.
    server.resetCounts();

    startApp();
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 8000));
    EXPECT_EQ(logLines(), (QStringList {QStringLiteral("Sind Einstellungen vorhanden? Ja"),
                                        QStringLiteral("Ist Cache vorhanden? Ja"), QStringLiteral("Neue Artikel: 0"),
                                        QStringLiteral("Daten wurden aktualisiert.")}))
        << log.toStdString();
    // One status request is enough to learn that nothing changed, so no article is fetched and the
    // contents below come from the stored cache.
    EXPECT_EQ(server.requestCount(STATUS), 1);
    EXPECT_EQ(articleGets(), 0);
    for (const QString& uid : UIDS)
        EXPECT_TRUE(model().getContent(uid).has_value()) << uid.toStdString();
    EXPECT_EQ(stored(QStringLiteral("cache.xml")), cache);
    EXPECT_TRUE(stored(QStringLiteral("userData.xml")).startsWith("<?xml version=\"1.0\" encoding=\"utf-8\" ?><data>"));
}

TEST_F(StartupTest, WithTheWelcomePageHiddenTheHomePageFollows)
{
    startApp();
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 8000));
    // The choice is made in the first run and has to reach the storage folder, as the second run
    // learns of it only from there.
    model().userData().hideContent(QStringLiteral("WELCOME"));
    stopApp();

    startApp();
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("PLANET_NAVI")); }, 8000)) << shownPage().toStdString();
    EXPECT_TRUE(model().userData().isContentHidden(QStringLiteral("WELCOME")));
}

// Without a portal the start still ends on the welcome page, under the alert.
TEST_F(StartupTest, OfflineTheStartEndsUnderTheAlert)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        double alertAfterConnect; // ms from the wait's end to the alert
    };
    const std::vector<Case> cases = {
        {"closed port", [this] { server.goDown(); }, 0.0},
        {"stalled status request",
         [this] {
             // The request is accepted but its reply is held back, so only the app's own limit
             // ends it, 7000 ms after the wait. A closed port fails at once, hence the 0 above.
             server.setReply(STATUS, {200, {}, "text/xml", 0, true, {}});
         },
         7000.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        startApp();
        // initialised() is asked first, so the cache is looked at only once the model has been set
        // up.
        ASSERT_TRUE(runUntil([&] { return model().initialised() && model().cache() != nullptr; }, 5000));
        const double connected = now();
        ASSERT_TRUE(runUntil([&] { return popupStack().currentId() == QStringLiteral("ALERT"); }, 9000));
        // The 100 ms leave room for the frames between the failure and the alert, and are still
        // far from mixing up 0 and 7000.
        EXPECT_NEAR(now() - connected, c.alertAfterConnect, 100.0);
        EXPECT_TRUE(textsIn(popupStack()).contains(QStringLiteral("Daten konnten nicht aktualisiert werden")))
            << textsIn(popupStack()).toStdString();
        ASSERT_TRUE(
            runUntil([&] { return shownPage() == QStringLiteral("WELCOME") && !pageStack().isTransitioning(); }, 3000));
        EXPECT_EQ(popupStack().currentId(), QStringLiteral("ALERT"));
        // Both cases share one storage folder and both expect "Nein" twice, so the first failed
        // start must not have left a settings or cache file for the second.
        EXPECT_EQ(logLines().mid(0, 2), FIRST_START_LOG.mid(0, 2));
        // A failed sync does not count as a check for updates: the time stays at 0.
        EXPECT_EQ(model().userData().lastCheckForUpdates(), 0.0);
        // The app is stopped before the server returns, so that no late request of this case
        // succeeds.
        stopApp();
        server.goUp();
        server.releaseStalled();
    }
}

// Settings and cache files that cannot be read or written never stop the start.
TEST_F(StartupTest, UnreadableFilesStillEndOnTheWelcomePage)
{
    struct Case {
        const char* name;
        std::function<void(const QDir&)> arrange;
    };
    const std::vector<Case> cases = {
        {"not XML",
         [](const QDir& dir) {
             for (const char* name : {"userData.xml", "cache.xml"}) {
                 QFile file(dir.filePath(QString::fromLatin1(name)));
                 // A failed ASSERT in here leaves only the lambda, and the loop below would go on
                 // with the start.
                 ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
                 file.write("<data><unclosed>&bogus;");
             }
         }},
        {"folders in the files' place",
         [](const QDir& dir) {
             for (const char* name : {"userData.xml", "cache.xml"}) {
                 // The first case has left files with these names, and a folder cannot be made
                 // while a file holds its name.
                 QFile::remove(dir.filePath(QString::fromLatin1(name)));
                 ASSERT_TRUE(dir.mkpath(QString::fromLatin1(name)));
             }
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange(QDir(storageDir.path()));
        startApp();
        ASSERT_TRUE(
            runUntil([&] { return shownPage() == QStringLiteral("WELCOME") && !pageStack().isTransitioning(); }, 9000))
            << shownPage().toStdString();
        const QStringList lines = logLines();
        // The two lines are indexed below, so a shorter log has to end the test here. Only their
        // beginnings are compared, as the answer after the question mark is left open.
        ASSERT_GE(lines.size(), 2) << log.toStdString();
        EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Sind Einstellungen vorhanden? ")));
        EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Ist Cache vorhanden? ")));
        stopApp();
    }
}

TEST_F(StartupTest, TheMenuKeyWaitsForTheStartAndTheBackKeyQuitsOnTheFirstPage)
{
    startApp();
    // At 2000 ms the start-up page is still waiting for the connection check, so this menu key
    // arrives in the middle of the start.
    run(2000);
    runtime->nativeApplication().deliverKey(platform::KeyboardEvent::MENU);
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 8000)) << shownPage().toStdString();
    // The early key changed nothing: the log is that of an undisturbed start, and the welcome page
    // came, not the settings.
    EXPECT_EQ(logLines(), FIRST_START_LOG);
    EXPECT_TRUE(main->firstPageRequested());

    // The same key, now that the first page is there, opens the settings.
    runtime->nativeApplication().deliverKey(platform::KeyboardEvent::MENU);
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("SETTINGS")); }, 3000)) << shownPage().toStdString();
    EXPECT_FALSE(runtime->nativeApplication().exitRequested());
    // Back from the settings page (hidden from history) returns to the welcome
    // page; there, with one entry in the history, the back key quits.
    runtime->nativeApplication().deliverKey(platform::KeyboardEvent::BACK);
    ASSERT_TRUE(runUntil([&] { return settledOn(QStringLiteral("WELCOME")); }, 3000)) << shownPage().toStdString();
    EXPECT_FALSE(runtime->nativeApplication().exitRequested());
    runtime->nativeApplication().deliverKey(platform::KeyboardEvent::BACK);
    // The exit request is there as soon as the key is delivered; no frame has to pass.
    EXPECT_TRUE(runtime->nativeApplication().exitRequested());
}

// The start options act as taps on the first page would: a page refused for
// a missing need leaves the first page under its alert, and the menu waits
// until no popup is shown.
TEST_F(StartupTest, StartOptionsActAsTapsOnTheFirstPage)
{
    // The options are, in order, the page, its navigation data, the popup and whether to open the
    // menu; an empty id stands for none.
    startApp({QStringLiteral("ISS_VIEW"), std::nullopt, QString(), false});
    ASSERT_TRUE(runUntil([&] { return popupStack().currentId() == QStringLiteral("ALERT"); }, 9000));
    // More time after the alert shows that the refused page does not follow late.
    run(1500);
    EXPECT_EQ(shownPage(), QStringLiteral("WELCOME"));
    EXPECT_FALSE(pageStack().isTransitioning());
    EXPECT_EQ(popupStack().currentId(), QStringLiteral("ALERT"));
    EXPECT_FALSE(app::NavRouter::getInstance().historyIds().contains(QStringLiteral("ISS_VIEW")));
    stopApp();

    // With the server down the start ends under the offline alert, and that is the popup the menu
    // has to wait for.
    server.goDown();
    startApp({QString(), std::nullopt, QString(), true});
    ASSERT_TRUE(runUntil([&] { return popupStack().currentId() == QStringLiteral("ALERT"); }, 9000));
    ASSERT_TRUE(
        runUntil([&] { return shownPage() == QStringLiteral("WELCOME") && !pageStack().isTransitioning(); }, 3000));
    // A menu that ignored the alert would have opened in this time; closing the alert below is
    // what releases it.
    run(600);
    EXPECT_FALSE(app::NavRouter::getInstance().isMenuVisible()) << "not under the offline alert";
    app::NavRouter::getInstance().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
    EXPECT_TRUE(runUntil([&] { return app::NavRouter::getInstance().isMenuVisible(); }, 1000));
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty());
    stopApp();
    server.goUp();
}

TEST_F(StartupTest, StartOptionsOpenTheirPagePopupAndMenuInPlaceOfTheWelcomePage)
{
    struct Case {
        StartOptions options;
        // The id of the popup expected once the page has settled; empty when none may be shown.
        QString popup;
    };
    const std::vector<Case> cases = {
        {{QStringLiteral("SETTINGS"), std::nullopt, QString(), false}, QString()},
        {{QStringLiteral("CONTENT"),
          QVariantMap {{QStringLiteral("uid"), QStringLiteral("assets/contents/pageWhatIsLumesta.xml")}}, QString(),
          false},
         QString()},
        {{QStringLiteral("SETTINGS"), std::nullopt, QStringLiteral("CONFIRM"), false}, QStringLiteral("CONFIRM")},
        {{QStringLiteral("PLANET_NAVI"), std::nullopt, QString(), true}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.pageId.toStdString() + " " + c.options.popupId.toStdString());
        startApp(c.options);
        ASSERT_TRUE(runUntil([&] { return settledOn(c.options.pageId); }, 8000)) << shownPage().toStdString();
        // Popup and menu come after the page, so they get 600 ms before they are checked.
        run(600);
        EXPECT_EQ(shownPage(), c.options.pageId);
        EXPECT_EQ(popupStack().currentId(), c.popup);
        if (!c.popup.isEmpty()) {
            EXPECT_TRUE(textsIn(popupStack()).contains(StartOptions::SAMPLE_MESSAGE));
        }
        EXPECT_EQ(app::NavRouter::getInstance().isMenuVisible(), c.options.openMenu);
        const auto& data = app::NavRouter::getInstance().historyData();
        // Only the case with navigation data looks at the history: its last entry must carry the
        // same uid. The ASSERTs come first because back() on an empty list and reading an empty
        // optional are undefined.
        if (c.options.navData) {
            ASSERT_FALSE(data.empty());
            ASSERT_TRUE(data.back().has_value());
            EXPECT_EQ(data.back()->value(QStringLiteral("uid")), c.options.navData->value(QStringLiteral("uid")));
        }
        EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty());
        stopApp();
    }
    // The check answers with an empty string for ids that can be used and with a message for
    // others.
    EXPECT_EQ(app::CoreClasses::checkStartIds(QStringLiteral("SETTINGS"), QStringLiteral("CONFIRM")), QString());
    // The ids are compared with their case, so "settings" is refused. The start-up page is refused
    // too, although the app shows it itself, and one bad id is enough when the other is empty.
    for (const auto& [page, popup] :
         std::vector<std::pair<QString, QString>> {{QStringLiteral("NOPE"), QString()},
                                                   {QStringLiteral("STARTUP"), QString()},
                                                   {QString(), QStringLiteral("SENSOR_ADJUST")},
                                                   {QStringLiteral("settings"), QString()}})
        EXPECT_FALSE(app::CoreClasses::checkStartIds(page, popup).isEmpty())
            << page.toStdString() << popup.toStdString();
}

} // namespace
