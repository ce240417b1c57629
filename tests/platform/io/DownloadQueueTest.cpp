#include "IoTest.h"

#include "platform/io/DownloadQueue.h"
#include "platform/io/Transfer.h"

#include <algorithm>
#include <optional>

using platform::DownloadQueue;
using testsupport::LoopbackServer;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// A queue whose callbacks count; documents are served as "/doc<i>" with
// the body "<article uid='<i>'/>".
class DownloadQueueTest : public IoTest {
protected:
    void SetUp() override
    {
        IoTest::SetUp();
        queue.emplace([this] { ++completions; }, [this](const QString& text) { failures.push_back(text); });
    }
    void TearDown() override
    {
        queue.reset();
        IoTest::TearDown();
    }

    void serve(int i, int delayMs, int status = 200, bool stall = false)
    {
        LoopbackServer::Reply reply;
        reply.status = status;
        reply.body = QStringLiteral("<article uid=\"%1\">Ä</article>").arg(i).toUtf8();
        reply.contentType = "text/xml";
        reply.delayMs = delayMs;
        reply.stall = stall;
        server.setReply(QStringLiteral("/doc%1").arg(i), reply);
    }
    QString docUrl(int i) const { return server.url(QStringLiteral("/doc%1").arg(i)); }
    bool finished() const { return completions + static_cast<int>(failures.size()) > 0; }

    std::optional<DownloadQueue> queue;
    int completions = 0;
    std::vector<QString> failures;
};

TEST_F(DownloadQueueTest, RunsAtMostThreeTransfersAndHandsResultsOverInAppendOrder)
{
    // The first documents are the slowest, so they finish last.
    const int n = 8;
    for (int i = 0; i < n; ++i) {
        serve(i, 40 * (n - i));
        queue->append(docUrl(i));
    }
    queue->start();
    EXPECT_EQ(queue->activeCount(), 3);
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    pumpFor(50);

    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());
    EXPECT_EQ(server.requestCount(), n);
    EXPECT_EQ(server.maxInFlight(), 3);
    ASSERT_EQ(queue->count(), n);
    for (int i = 0; i < n; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(queue->url(i), docUrl(i));
        ASSERT_TRUE(queue->document(i).ok());
        EXPECT_EQ(queue->document(i).root().attribute(QStringLiteral("uid")), QString::number(i));
        EXPECT_EQ(queue->document(i).root().text(), QStringLiteral("Ä"));
    }
}

TEST_F(DownloadQueueTest, TheFirstFailureIsReportedOnceAndCancelsTheRest)
{
    for (int i = 0; i < 6; ++i) {
        serve(i, i == 1 ? 0 : 150, i == 1 ? 404 : 200);
        queue->append(docUrl(i));
    }
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    pumpFor(300);
    EXPECT_EQ(completions, 0);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("HTTP status 404"))) << failures[0].toStdString();
    EXPECT_EQ(queue->activeCount(), 0);
    EXPECT_FALSE(queue->running());
    // The documents after the failure's place in line were never asked for.
    EXPECT_EQ(server.requestCount(QStringLiteral("/doc5")), 0);
}

TEST_F(DownloadQueueTest, AReplyThatIsNotXmlIsAFailure)
{
    server.setReply(QStringLiteral("/broken"), 200, "<article><unclosed></article>");
    queue->append(server.url(QStringLiteral("/broken")));
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].startsWith(server.url(QStringLiteral("/broken")))) << failures[0].toStdString();
}

TEST_F(DownloadQueueTest, AStalledDocumentEndsInATimeOut)
{
    serve(0, 0);
    serve(1, 0, 200, true);
    queue->append(docUrl(0));
    queue->append(docUrl(1));
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1 && queue->activeCount() == 1; }));
    EXPECT_FALSE(finished());
    advance(30000);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_EQ(completions, 0);
    server.releaseStalled();
    pumpFor(50);
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(DownloadQueueTest, CancelSilencesEverything)
{
    for (int i = 0; i < 4; ++i) {
        serve(i, 50);
        queue->append(docUrl(i));
    }
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return server.requestCount() == 3; }));
    queue->cancel();
    pumpFor(200);
    advance(60000);
    EXPECT_FALSE(finished());
    EXPECT_EQ(server.requestCount(), 3);
}

TEST_F(DownloadQueueTest, AnEmptyQueueCompletesFromTheLoop)
{
    queue->start();
    EXPECT_EQ(completions, 0);
    advance(0);
    EXPECT_EQ(completions, 1);
}

TEST_F(DownloadQueueTest, CallbacksMayReleaseOrDestroyTheQueue)
{
    serve(0, 0);
    serve(1, 0);
    queue.emplace(
        [this] {
            queue->release();
            ++completions;
        },
        [](const QString&) {});
    queue->append(docUrl(0));
    queue->append(docUrl(1));
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return completions == 1; }));
    EXPECT_EQ(queue->count(), 0);

    server.setReply(QStringLiteral("/gone"), 500, "");
    queue.emplace([] {},
                  [this](const QString& text) {
                      queue.reset();
                      failures.push_back(text);
                  });
    queue->append(server.url(QStringLiteral("/gone")));
    queue->append(docUrl(0));
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return !failures.empty(); }));
    pumpFor(50);
    EXPECT_FALSE(queue.has_value());
    EXPECT_EQ(failures.size(), 1u);
}

TEST_F(DownloadQueueTest, EmptyAndOversizedDocumentsAreFailures)
{
    struct Case {
        const char* name;
        QByteArray body;
        qint64 maxBytes;
        const char* text; // part of the failure text
    };
    const QByteArray article = "<article uid=\"1\">" + QByteArray(3000, 'x') + "</article>";
    const Case cases[] = {
        {"empty body", QByteArray(), platform::Transfer::DEFAULT_MAX_BYTES, "No document element"},
        {"white space only", QByteArray("  \n "), platform::Transfer::DEFAULT_MAX_BYTES, "No document element"},
        {"above its cap", article, 2048, "Reply larger than 2048 bytes"},
        {"above the default cap", "<a>" + QByteArray(platform::Transfer::DEFAULT_MAX_BYTES, 'x') + "</a>",
         platform::Transfer::DEFAULT_MAX_BYTES, "Reply larger than"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        failures.clear();
        completions = 0;
        queue.emplace([this] { ++completions; }, [this](const QString& text) { failures.push_back(text); },
                      DownloadQueue::DEFAULT_MAX_CONNECTIONS, platform::Transfer::DEFAULT_TIMEOUT_MS, c.maxBytes);
        server.setReply(QStringLiteral("/doc"), {200, c.body, "text/xml", 0, false, {}});
        queue->append(server.url(QStringLiteral("/doc")));
        queue->start();
        ASSERT_TRUE(pumpUntil([this] { return finished(); }));
        EXPECT_EQ(completions, 0);
        ASSERT_EQ(failures.size(), 1u);
        EXPECT_TRUE(failures[0].contains(QLatin1String(c.text), Qt::CaseInsensitive)) << failures[0].toStdString();
    }
}

// Qt opens at most six connections per host and keeps further requests in a
// queue of its own: their time-out must not run while they wait there.
TEST_F(DownloadQueueTest, TheTimeOutCountsFromSendingNotFromQtsOwnQueue)
{
    const int n = 10;
    queue.emplace([this] { ++completions; }, [this](const QString& text) { failures.push_back(text); }, n, 1000.0);
    for (int i = 0; i < n; ++i) {
        serve(i, 0, 200, true);
        queue->append(docUrl(i));
    }
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 6; }));
    pumpFor(50);
    EXPECT_EQ(server.inFlight(), 6) << "Qt holds the other four back";
    advance(900);
    server.releaseStalled();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 4; }));
    // Qt's word that they were sent comes through the loop.
    ASSERT_TRUE(pumpUntil([] { return platform::Transfer::sentRequests() == 4; }));
    // 1100 ms after the start, 200 ms after the last four were sent.
    advance(200);
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    server.releaseStalled();
    ASSERT_TRUE(pumpUntil([this] { return finished(); }));
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(failures.empty());

    // A document that is sent and then stalls still times out.
    completions = 0;
    queue.emplace([this] { ++completions; }, [this](const QString& text) { failures.push_back(text); }, n, 1000.0);
    queue->append(docUrl(0));
    queue->start();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
    advance(1000);
    ASSERT_EQ(failures.size(), 1u);
    EXPECT_TRUE(failures[0].startsWith(QStringLiteral("No reply within 1000 ms"))) << failures[0].toStdString();
    server.releaseStalled();
}

// Asked for more parallel transfers than Qt opens to one host, the queue
// itself keeps six of that host in flight: nothing waits in Qt's queue with
// its time-out running, and every document loads, in append order. (Scaled
// down: 60 documents of 300 ms, a 1000 ms time-out, the clock in step with
// real time.)
TEST_F(DownloadQueueTest, AtMostSixTransfersOfOneHostAndAllLoadInOrder)
{
    const int n = 60;
    queue.emplace([this] { ++completions; }, [this](const QString& text) { failures.push_back(text); }, n, 1000.0);
    for (int i = 0; i < n; ++i) {
        serve(i, 300);
        queue->append(docUrl(i));
    }
    queue->start();
    int mostActive = 0;
    for (int step = 0; step < 1000 && !finished(); ++step) {
        mostActive = std::max(mostActive, queue->activeCount());
        pumpFor(10);
        advance(10);
    }
    ASSERT_TRUE(finished());
    EXPECT_TRUE(failures.empty()) << failures.front().toStdString();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(mostActive, platform::Transfer::MAX_CONNECTIONS_PER_HOST);
    EXPECT_LE(server.maxInFlight(), platform::Transfer::MAX_CONNECTIONS_PER_HOST);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(queue->document(i).root().attribute(QStringLiteral("uid")), QString::number(i)) << i;
}

} // namespace
