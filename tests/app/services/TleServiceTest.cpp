#include "app/services/TleService.h"
#include "app/fixtures/AppFixtures.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"
#include "support/RuntimeTest.h"
#include "toolkit/support/QtPrinters.h"

using app::TleService;
using platform::Event;
using testsupport::LoopbackServer;
using testsupport::pumpUntil;

namespace {

const QString PATH = QStringLiteral("/getOrbitElements.ashx");

// The two lines of the fixture, without line breaks.
QString lines()
{
    return TleService::removeLineBreaks(apptest::fixtureText(QStringLiteral("iss_elements.txt")));
}

// Line n (0 or 1) with a new body and the checksum made right again.
QString withLine(const QString& joined, int n, const QString& body68)
{
    int sum = 0;
    for (QChar c : body68)
        sum += c.isDigit() ? c.digitValue() : (c == QLatin1Char('-') ? 1 : 0);
    QString result = joined;
    result.replace(n * 69, 69, body68 + QString::number(sum % 10));
    return result;
}

class TleServiceTest : public testsupport::RuntimeTest {
protected:
    void make(const QString& url)
    {
        service = std::make_shared<TleService>(url, [this](const QString& tle) { stored.push_back(tle); });
        service->addEventListener(Event::COMPLETE, [this](Event&) { log.push_back("complete"); });
        service->addEventListener(TleService::ERROR_EVENT,
                                  [this](Event&) { log.push_back("error|" + service->status().toStdString()); });
    }
    void TearDown() override
    {
        service.reset();
        RuntimeTest::TearDown();
    }

    LoopbackServer server;
    std::shared_ptr<TleService> service;
    QStringList stored;
    std::vector<std::string> log;
};

TEST_F(TleServiceTest, StoresTheTwoLinesWithoutTheirBreaks)
{
    server.setReply(PATH, 200, apptest::fixture(QStringLiteral("iss_elements.txt")));
    make(server.url(PATH));
    service->startRequest();
    ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
    EXPECT_EQ(log, std::vector<std::string> {"complete"});
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored[0].size(), 138);
    EXPECT_EQ(stored[0], lines());
    EXPECT_TRUE(stored[0].startsWith(QStringLiteral("1 25544U")));
    EXPECT_EQ(stored[0].mid(69, 7), QStringLiteral("2 25544"));
}

TEST_F(TleServiceTest, ARepliedTextThatIsNoIssElementSetIsAnError)
{
    const QString good = lines();
    QString badSum = good;
    badSum[68] = badSum[68] == QLatin1Char('0') ? QLatin1Char('1') : QLatin1Char('0');
    const QString other = withLine(withLine(good, 0, QStringLiteral("1 99999") + good.mid(7, 61)), 1,
                                   QStringLiteral("2 99999") + good.mid(76, 61));
    ASSERT_TRUE(TleService::isElementSet(withLine(good, 0, good.first(68))));
    const struct {
        const char* name;
        QByteArray body;
    } cases[] = {
        {"15 characters", "1 25544U 98067A"},
        {"wrong checksum", badSum.toUtf8()},
        {"catalogue 99999", other.toUtf8()},
        {"lines swapped", (good.mid(69) + good.first(69)).toUtf8()},
        {"html page",
         "<html><body>Wartungsarbeiten - bitte später wieder versuchen. " + QByteArray(100, 'x') + "</body></html>"},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        server.setReply(PATH, 200, c.body);
        make(server.url(PATH));
        service->startRequest();
        ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
        EXPECT_EQ(log, std::vector<std::string> {"error|Invalid element set"});
        EXPECT_FALSE(service->success());
    }
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(TleServiceTest, FailedRequestsStoreNothing)
{
    server.setReply(QStringLiteral("/stall"), {200, "", "text/plain", 0, true, {}});
    struct Case {
        const char* name;
        QString url;
        const char* status;
    };
    std::vector<Case> cases {
        {"404", server.url(QStringLiteral("/missing")), "error|IO Error: HTTP status 404"},
        {"refused", QStringLiteral("http://127.0.0.1:%1/x").arg(LoopbackServer::closedPort()), "error|IO Error: "},
    };
    // Replies above 64 KiB are cut off as failed transfers.
    server.setReply(QStringLiteral("/big"), 200, QByteArray(64 * 1024 + 1, 'x'));
    server.setReply(QStringLiteral("/cap"), 200, QByteArray(64 * 1024, 'x'));
    cases.push_back({"above the cap", server.url(QStringLiteral("/big")), "error|IO Error: "});
    cases.push_back({"at the cap", server.url(QStringLiteral("/cap")), "error|Invalid element set"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        make(c.url);
        service->startRequest();
        ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
        ASSERT_EQ(log.size(), 1u);
        EXPECT_EQ(log[0].rfind(c.status, 0), 0u) << log[0];
    }
    log.clear();
    make(server.url(QStringLiteral("/stall")));
    service->startRequest();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
    advance(4999);
    EXPECT_TRUE(log.empty());
    advance(1);
    EXPECT_EQ(log, std::vector<std::string> {"error|Request timed out"});
    EXPECT_TRUE(stored.isEmpty());
}

TEST_F(TleServiceTest, TakesTheTwoElementLinesAfterANameLine)
{
    const QString good = lines();
    const QByteArray one = good.first(69).toUtf8();
    const QByteArray two = good.mid(69).toUtf8();
    const struct {
        const char* name;
        QByteArray body;
        bool stored;
    } cases[] = {
        {"three lines, CR LF", "ISS (ZARYA)             \r\n" + one + "\r\n" + two + "\r\n", true},
        {"three lines, LF", "ISS (ZARYA)\n" + one + "\n" + two + "\n", true},
        {"two lines", one + "\r\n" + two, true},
        {"a name line alone", "ISS (ZARYA)\r\n", false},
        {"a name line and line 1", "ISS (ZARYA)\r\n" + one + "\r\n", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        stored.clear();
        server.setReply(PATH, 200, c.body);
        make(server.url(PATH));
        service->startRequest();
        ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
        if (c.stored) {
            EXPECT_EQ(log, std::vector<std::string> {"complete"});
            EXPECT_EQ(stored, QStringList {good});
        } else {
            EXPECT_EQ(log, std::vector<std::string> {"error|Invalid element set"});
            EXPECT_TRUE(stored.isEmpty());
        }
    }
}

TEST_F(TleServiceTest, AsksAtMostOncePerTwoHoursAndTheStoredSetAnswersMeanwhile)
{
    server.setReply(PATH, 200, apptest::fixture(QStringLiteral("iss_elements.txt")));
    make(server.url(PATH));
    service->startRequest();
    service->startRequest(); // while the first is out: waits for it
    ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
    testsupport::pumpFor(20);
    EXPECT_EQ(log, std::vector<std::string> {"complete"});
    EXPECT_EQ(server.requestCount(PATH), 1);

    advance(TleService::MIN_REQUEST_INTERVAL_MS - 1);
    log.clear();
    service->startRequest();
    EXPECT_TRUE(log.empty()); // never inside the call
    frames(1);
    EXPECT_EQ(log, std::vector<std::string> {"complete"});
    EXPECT_TRUE(service->answeredFromStore());
    EXPECT_EQ(server.requestCount(PATH), 1);

    advance(1);
    log.clear();
    service->startRequest();
    ASSERT_TRUE(pumpUntil([this] { return !log.empty(); }));
    EXPECT_FALSE(service->answeredFromStore());
    EXPECT_EQ(server.requestCount(PATH), 2);
    EXPECT_EQ(stored.size(), 2);
}

// The instant of the last request that brought a set is kept where the settings store
// keeps it: a second start of the app within two hours asks nothing either.
TEST_F(TleServiceTest, TheLimitHoldsAcrossStartsThroughTheKeptInstant)
{
    server.setReply(PATH, 200, apptest::fixture(QStringLiteral("iss_elements.txt")));
    double kept = 0.0;
    const TleService::RequestTime requestTime {[&] { return kept; }, [&](double ms) { kept = ms; }};
    struct Start {
        double afterMs; // since the first start
        int requests;   // the server's count afterwards
    };
    const double first = runtime->now();
    for (const Start& start :
         {Start {0, 1}, Start {60 * 60 * 1000.0, 1}, Start {TleService::MIN_REQUEST_INTERVAL_MS, 2}}) {
        SCOPED_TRACE(start.afterMs);
        advance(first + start.afterMs - runtime->now());
        // A new service, as the model of a new start of the app makes it.
        TleService fresh(
            server.url(PATH), [](const QString&) {}, requestTime);
        bool done = false;
        fresh.addEventListener(Event::COMPLETE, [&](Event&) { done = true; });
        fresh.startRequest();
        if (fresh.answeredFromStore())
            frames(1); // the kept set answers from the event loop
        else
            ASSERT_TRUE(pumpUntil([&] { return done; }));
        EXPECT_TRUE(done);
        EXPECT_EQ(server.requestCount(PATH), start.requests);
    }
    // A kept instant later than now (the clock was set back) does not hold the service.
    kept = runtime->now() + 1000.0;
    TleService fresh(
        server.url(PATH), [](const QString&) {}, requestTime);
    fresh.startRequest();
    EXPECT_FALSE(fresh.answeredFromStore());
    ASSERT_TRUE(pumpUntil([&] { return server.requestCount(PATH) == 3; }));
}

TEST_F(TleServiceTest, LineBreaksGoInTheirOrder)
{
    EXPECT_EQ(TleService::removeLineBreaks(QStringLiteral("a\r\nb\rc\nd\n\re")), QStringLiteral("abcde"));
}

} // namespace
