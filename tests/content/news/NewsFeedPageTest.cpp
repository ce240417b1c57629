// The news stream and hub pages in the real shell, against a loopback portal on the hand
// clock: the fixture feed (and its ISO-8859-1 twin) becomes ten boxes, every failure ends in
// the alert without the busy window, and a reply after leaving the page touches nothing.

#include "content/news/NewsFeedPage.h"
#include "app/popups/CorePopups.h"
#include "app/popups/PopupBase.h"
#include "app/shell/BlueButton.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"
#include "content/news/NewsFeedItem.h"
#include "content/news/NewsPage.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/io/Transfer.h"
#include "platform/text/TextField.h"
#include "support/EventPump.h"
#include "support/LoopbackServer.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using content::NewsFeedPage;
using testsupport::LoopbackServer;

// Runs the news pages from the configured feed address to the boxes on screen. The fixture starts
// a local server, writes its addresses into a configuration file and then starts the shell with
// that file, so the pages load over real sockets while timeouts follow the test's own clock. A
// test sets the server's reply, opens a page and looks at boxes, busy window, alert or recorded
// browser calls. Network traffic needs real waiting (pumpUntil, pumpFor), page timers need
// advance(); tests with a stalled reply use both, in that order.
const QString FEED_PATH = QStringLiteral("/services/newsexport/rss.asmx/GetRSSNews");
const QString SOCIAL_PAGE = QStringLiteral("https://social.example.invalid/tavrel");

QByteArray fixture(const char* name)
{
    QFile file(QStringLiteral(LUMESTA_NEWS_FIXTURES "/") + QString::fromUtf8(name));
    // EXPECT is used because ASSERT needs a function returning void. If the file does not open,
    // the test is marked as failed and goes on with an empty body.
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

// Shared set-up for the stream and hub pages. Its order is fixed: the server must exist before its
// addresses can be written to the file, and the file must be complete before the shell starts with
// it.
class NewsFeedPageTest : public apptest::ShellTest {
protected:
    // tls: the portal serves https with a certificate nobody trusts.
    explicit NewsFeedPageTest(bool tls = false) : tls_(tls) {}

    void SetUp() override
    {
        server = std::make_unique<LoopbackServer>(tls_);
        ASSERT_TRUE(folder.isValid());
        QFile config(folder.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        // One arg() call with all four values replaces them in a single pass, so a percent sign
        // inside an address would not be taken for another placeholder.
        config.write(QStringLiteral("[portal]\nshortAddress = portal.example.invalid/lumesta\n"
                                    "[news]\ntavrelFeed = %1\nfacebookFeed = %2\ntwitterFeed = %3\n"
                                    "[social]\nfacebookPage = %4\n")
                         .arg(server->url(FEED_PATH), server->url(QStringLiteral("/fb.rss")),
                              server->url(QStringLiteral("/tw.rss")), SOCIAL_PAGE)
                         .toUtf8());
        // Closing writes the buffered text to disk; until then the shell could read an empty or
        // partial file.
        config.close();
        ShellTest::SetUp();
        bind<content::NewsPage>(QStringLiteral("NEWS"));
        bind<content::NewsFeedPage>(QStringLiteral("News Feed"));
        advance(600.0);
        settle();
        // Stands in for the browser: an address is noted in opened and reported as handled, so no
        // test starts a real one.
        app::NavRouter::setUrlOpenerForTesting([this](const QString& url, const QString&) {
            opened.append(url);
            return true;
        });
    }
    void TearDown() override
    {
        // The opener captures this and is held outside the fixture, so it has to go before the
        // fixture does.
        app::NavRouter::setUrlOpenerForTesting({});
        ShellTest::TearDown();
        // The server goes last, so the shell is shut down while its connections still have a
        // partner.
        server.reset();
    }
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = ShellTest::options();
        // Adds the configuration file to the base options; the rest of the shell runs as in other
        // shell tests.
        o.configFile = folder.filePath(QStringLiteral("config.ini"));
        return o;
    }

    std::shared_ptr<NewsFeedPage> feedPage()
    {
        // Null when another kind of page is on top, which tests also use to show that the stream
        // page has been left.
        return std::dynamic_pointer_cast<NewsFeedPage>(pageStack().currentPage());
    }
    // Opens the stream page and waits for its request to end (reply or failure).
    std::shared_ptr<NewsFeedPage> openStream(const QString& id = NewsFeedPage::TAVREL)
    {
        open(QStringLiteral("News Feed"), QVariantMap {{QStringLiteral("targetId"), id}});
        auto page = feedPage();
        if (page)
            testsupport::pumpUntil([&] { return !page->loading(); });
        settle();
        return page;
    }
    QString alertTarget()
    {
        const auto item = popupStack().popupItem(popupStack().currentId());
        // Works with the recording popup alone, which keeps the data its alert was opened with. No
        // popup, another popup class or missing data all give an empty text, so a comparison with
        // NEWS fails instead of crashing.
        const auto* popup = item ? dynamic_cast<apptest::RecordingPopup*>(item->popup().get()) : nullptr;
        return popup && popup->navData ? popup->navData->value(QStringLiteral("targetId")).toString() : QString();
    }
    void tap(const platform::DisplayObject& object)
    {
        // The object's centre is converted to stage coordinates, because press() and release()
        // know nothing of the object's own position.
        const QPointF centre = object.localToGlobal({object.width() / 2.0, object.height() / 2.0});
        press(centre.x(), centre.y());
        release(centre.x(), centre.y());
        settle();
    }

    // Has to be set in the constructor, as SetUp() creates the server from it.
    bool tls_;
    QTemporaryDir folder;
    std::unique_ptr<LoopbackServer> server;
    QStringList opened;
};

TEST_F(NewsFeedPageTest, TheFixtureFeedBecomesTenBoxesInFeedOrder)
{
    // Both files must give the same boxes. The second is encoded in ISO-8859-1, so the umlauts in
    // the expected texts appear only if the encoding named in the XML declaration is used.
    for (const char* name : {"portal-feed.xml", "portal-feed-latin1.xml"}) {
        LoopbackServer::Reply reply;
        reply.body = fixture(name);
        // The declaration names the encoding; the content type names none.
        reply.contentType = "application/xml";
        server->setReply(FEED_PATH, reply);
        // Going to the hub first means the second round leaves the old stream page and loads anew,
        // instead of staying on a page that has its boxes already.
        open(QStringLiteral("NEWS"));
        const auto page = openStream();
        ASSERT_TRUE(page) << name;
        EXPECT_EQ(page->busyWindow(), nullptr) << name;
        EXPECT_TRUE(shownMessage().isEmpty()) << name;
        ASSERT_EQ(page->messageBoxes().size(), 10u) << name;
        EXPECT_TRUE(page->messageBoxes()[0]->body().startsWith(
            QStringLiteral("<a href='https://portal.example.invalid/lumesta/news/1'>Sternschnuppen über Köln</a>\n\n")))
            << name << ": " << page->messageBoxes()[0]->body().toStdString();
        EXPECT_TRUE(page->messageBoxes()[9]->body().contains(QStringLiteral("Sonnenflecken zählen mit der Klasse")))
            << name;
        // Harmless markup of the description reaches the box unchanged, while no link to an app
        // action may remain, as checked in the loop below.
        EXPECT_TRUE(page->messageBoxes()[1]->body().contains(QStringLiteral("<i>Kurz gemeldet:</i>"))) << name;
        for (const auto& box : page->messageBoxes()) {
            EXPECT_EQ(box->timeItem(), nullptr) << "the portal stream has no time line";
            EXPECT_FALSE(box->body().contains(QStringLiteral("event:"))) << box->body().toStdString();
            EXPECT_GT(box->height(), 0.0);
        }
        // In feed order, one under the other.
        for (std::size_t i = 1; i < page->messageBoxes().size(); ++i)
            EXPECT_GT(page->messageBoxes()[i]->y(), page->messageBoxes()[i - 1]->y());
        // One request per opening. The counter is reset afterwards, otherwise the second round
        // would find 2.
        EXPECT_EQ(server->requestCount(FEED_PATH), 1);
        server->resetCounts();
    }
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join("\n").toStdString();
}

TEST_F(NewsFeedPageTest, StreamsWithTimesAndAnEmptyChannel)
{
    // The entry has neither title nor link, so the body shows the description alone. Its date is
    // 45 s before the new year in UTC. The check for seconds further down holds as long as the age
    // stays under a minute on the test clock; at 61 s the text would say minutes.
    const QByteArray item = "<item><description>Neu: https://x.example/a</description>"
                            "<pubDate>Wed, 31 Dec 2025 23:59:15 GMT</pubDate></item>";
    server->setReply(QStringLiteral("/fb.rss"), 200, "<rss><channel>" + item + "</channel></rss>");
    server->setReply(QStringLiteral("/tw.rss"), 200, "<rss><channel>" + item + "</channel></rss>");
    server->setReply(FEED_PATH, 200, "<rss version='2.0'><channel><title>leer</title></channel></rss>");

    auto page = openStream(NewsFeedPage::FACEBOOK);
    ASSERT_EQ(page->messageBoxes().size(), 1u);
    // The same description is shown as it came in this stream, but with its address linked in the
    // next one.
    EXPECT_EQ(page->messageBoxes()[0]->body(), QStringLiteral("Neu: https://x.example/a"));
    ASSERT_NE(page->messageBoxes()[0]->timeItem(), nullptr);
    // The clock moved on a little while the page slid in; the time is the scheduler's.
    EXPECT_TRUE(page->messageBoxes()[0]->time().startsWith(QStringLiteral("Vor etwa: ")));
    EXPECT_TRUE(page->messageBoxes()[0]->time().endsWith(QStringLiteral(" Sekunden ")));

    page = openStream(NewsFeedPage::TWITTER);
    ASSERT_EQ(page->messageBoxes().size(), 1u);
    EXPECT_EQ(page->messageBoxes()[0]->body(),
              QStringLiteral("Neu: <a href='https://x.example/a'>https://x.example/a</a>"));

    page = openStream(NewsFeedPage::TAVREL);
    // A channel without items is a valid answer: no boxes, but no alert either.
    EXPECT_TRUE(page->messageBoxes().empty());
    EXPECT_EQ(page->busyWindow(), nullptr);
    EXPECT_TRUE(shownMessage().isEmpty());
}

TEST_F(NewsFeedPageTest, WithoutAKnownStreamNothingLoads)
{
    // No data at all, data without the key, and a key with an unknown stream are treated alike.
    const std::vector<std::optional<QVariantMap>> cases {
        std::nullopt, QVariantMap {}, QVariantMap {{QStringLiteral("targetId"), QStringLiteral("FOO")}}};
    for (const auto& data : cases) {
        open(QStringLiteral("NEWS"));
        open(QStringLiteral("News Feed"), data);
        const auto page = feedPage();
        ASSERT_TRUE(page);
        // Gives a request that starts late the time to show itself; a check right after opening
        // could pass too early.
        frames(30);
        EXPECT_FALSE(page->loading());
        EXPECT_EQ(page->busyWindow(), nullptr);
        EXPECT_TRUE(page->messageBoxes().empty());
        // The hint takes the place of the boxes as the pane of the scroll container.
        const auto text = std::dynamic_pointer_cast<app::TextItem>(page->scrollContainer()->pane());
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), NewsFeedPage::NO_STREAM_TEXT);
    }
    // Counts requests to any path, so a fallback to one of the other feeds would be noticed too.
    EXPECT_EQ(server->requestCount(), 0);
}

TEST_F(NewsFeedPageTest, AStalledPortalEndsInTheAlertAfterFifteenSeconds)
{
    LoopbackServer::Reply reply;
    reply.stall = true;
    server->setReply(FEED_PATH, reply);
    // Opened directly, since openStream() would wait for an end of loading that comes only with
    // the timeout.
    open(QStringLiteral("News Feed"), QVariantMap {{QStringLiteral("targetId"), NewsFeedPage::TAVREL}});
    const auto page = feedPage();
    // The request must really be on its way before the clock jumps; otherwise the timeout would be
    // tested without a pending transfer.
    ASSERT_TRUE(testsupport::pumpUntil([] { return platform::Transfer::sentRequests() > 0; }));
    // One second before the limit nothing may have changed; the second advance reaches it exactly.
    // Together they pin the limit from both sides.
    advance(NewsFeedPage::FEED_TIMEOUT_MS - 1000.0);
    EXPECT_TRUE(page->loading());
    EXPECT_NE(page->busyWindow(), nullptr);
    EXPECT_TRUE(shownMessage().isEmpty());
    advance(1000.0);
    settle();
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(page->busyWindow(), nullptr);
    EXPECT_EQ(shownMessage(), NewsFeedPage::ERROR_TEXT);
    EXPECT_EQ(alertTarget(), QStringLiteral("NEWS"));
    // Lets go of the held connection, so the server is not left waiting in the tear-down.
    server->releaseStalled();
}

TEST_F(NewsFeedPageTest, AReplyAfterLeavingTouchesNothing)
{
    LoopbackServer::Reply reply;
    reply.stall = true;
    // A complete, valid feed: a page that still listened would have something to build boxes from.
    reply.body = fixture("portal-feed.xml");
    server->setReply(FEED_PATH, reply);
    open(QStringLiteral("News Feed"), QVariantMap {{QStringLiteral("targetId"), NewsFeedPage::TAVREL}});
    ASSERT_TRUE(testsupport::pumpUntil([] { return platform::Transfer::sentRequests() > 0; }));
    open(QStringLiteral("NEWS"));
    EXPECT_FALSE(feedPage());
    server->releaseStalled();
    // Real time for the late reply to arrive. The clock is then moved by the whole timeout as
    // well, so neither the reply nor a timer left running may raise an alert.
    testsupport::pumpFor(200);
    advance(NewsFeedPage::FEED_TIMEOUT_MS);
    settle();
    EXPECT_TRUE(shownMessage().isEmpty());
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty())
        << platform::ErrorBoundary::reported().join("\n").toStdString();
}

TEST_F(NewsFeedPageTest, HubTilesOpenTheStreamOrTheBrowser)
{
    server->setReply(FEED_PATH, 200, fixture("portal-feed.xml"));
    open(QStringLiteral("NEWS"));
    auto hub = std::dynamic_pointer_cast<content::NewsPage>(pageStack().currentPage());
    ASSERT_TRUE(hub);
    ASSERT_EQ(hub->tiles().size(), 2u);

    // The tile for the social page comes first because it leaves the hub in place; the stream tile
    // navigates away and ends the use of the hub's tiles.
    tap(*hub->tiles()[1]);
    EXPECT_EQ(opened, QStringList {SOCIAL_PAGE});
    EXPECT_EQ(pageStack().currentPage(), hub) << "the app stays on the hub";

    tap(*hub->tiles()[0]);
    const auto page = feedPage();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->streamId(), NewsFeedPage::TAVREL);
}

// Taps the first point of the box's message that lies on a link to the address; false when
// no point of the field does.
bool tapLink(const content::NewsFeedItem& box, const QString& href, const std::function<void(double, double)>& tapAt)
{
    const platform::TextFieldPtr& field = box.bodyItem()->textField();
    // Scans the field in steps of 4 px, so a link is found wherever the line breaks put it,
    // without fixed coordinates. The text must be laid out by then: a field of height or width 0
    // gives no points and the result is false.
    for (double y = 2.0; y < field->height(); y += 4.0)
        for (double x = 2.0; x < field->width(); x += 4.0)
            if (field->anchorAt({x, y}) == href) {
                // anchorAt() works in the field's own coordinates, a tap in those of the stage.
                const QPointF point = field->localToGlobal({x, y});
                tapAt(point.x(), point.y());
                return true;
            }
    return false;
}

TEST_F(NewsFeedPageTest, AMessageLinkOpensTheBrowserOnlyForAWebAddress)
{
    server->setReply(QStringLiteral("/tw.rss"), 200,
                     "<rss><channel><item><description>Neu (http://a.example/b), https://x.example/a"
                     "</description></item></channel></rss>");
    const auto page = openStream(NewsFeedPage::TWITTER);
    ASSERT_EQ(page->messageBoxes().size(), 1u);
    // Passed in as a function because press(), frames() and release() belong to the fixture, while
    // tapLink() is free.
    const auto tapAt = [this](double x, double y) {
        press(x, y);
        frames(1);
        release(x, y);
        settle();
    };
    // The builder links the whole piece, brackets and comma included, so the tap does hit a link.
    // The address then starts with a bracket and not with http, and nothing may open. The second
    // tap shows that a plain address in the same message does.
    ASSERT_TRUE(tapLink(*page->messageBoxes()[0], QStringLiteral("(http://a.example/b),"), tapAt));
    EXPECT_TRUE(opened.isEmpty()) << "a bracketed piece is no address";
    ASSERT_TRUE(tapLink(*page->messageBoxes()[0], QStringLiteral("https://x.example/a"), tapAt));
    EXPECT_EQ(opened, QStringList {QStringLiteral("https://x.example/a")});
}

const app::BlueButton* findButton(const platform::DisplayObject& object)
{
    // Searches depth first in child order and returns the first match, which may be the given
    // object itself. The pointer belongs to the display tree, so the popup has to be kept alive
    // while it is used.
    if (const auto* button = dynamic_cast<const app::BlueButton*>(&object))
        return button;
    if (const auto* container = dynamic_cast<const platform::DisplayObjectContainer*>(&object))
        for (const platform::DisplayObjectPtr& child : container->children())
            if (const app::BlueButton* found = findButton(*child))
                return found;
    return nullptr;
}

TEST_F(NewsFeedPageTest, TheAlertsOkOpensTheHub)
{
    // Replaces the recording popups with the real ones, because this test needs an actual button
    // to tap. alertTarget() would give an empty text from here on.
    app::CorePopups::bind();
    server->setReply(FEED_PATH, 404, "");
    openStream();
    // Holding the item keeps the popup and its button alive during the tap that closes it.
    const auto item = popupStack().popupItem(popupStack().currentId());
    ASSERT_TRUE(item && item->popup());
    const app::BlueButton* ok = findButton(*item->popup());
    ASSERT_TRUE(ok);
    tap(*ok);
    EXPECT_TRUE(popupStack().currentId().isEmpty());
    EXPECT_EQ(pageStack().currentPage()->pageId(), QStringLiteral("NEWS"));
    // The bindings are static and would last into later tests, so these three names are set back
    // to an empty class.
    for (const char* name : {"NoConnectionPopup", "BusyPopup", "PlanetNaviHelpPopup"})
        app::PopupClass::bind(QString::fromLatin1(name), app::PopupClass());
}

// Every way the GET can fail ends in the alert whose "OK" opens the hub; the busy window goes.
struct FailureCase {
    // Shown in the test's name, so it may hold letters, digits and blanks only.
    const char* what;
    int status;
    QByteArray body;
    // When set, the server is taken down before the page opens and status and body are never sent.
    bool refused = false;
};

class NewsFeedFailureTest : public NewsFeedPageTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(NewsFeedFailureTest, EndsInTheAlert)
{
    const FailureCase& c = GetParam();
    server->setReply(FEED_PATH, c.status, c.body);
    // Down before the page opens, so the connection itself fails and there is no HTTP status to
    // look at.
    if (c.refused)
        server->goDown();
    const auto page = openStream();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->loading());
    EXPECT_EQ(page->busyWindow(), nullptr);
    EXPECT_TRUE(page->messageBoxes().empty());
    EXPECT_EQ(shownMessage(), NewsFeedPage::ERROR_TEXT);
    EXPECT_EQ(alertTarget(), QStringLiteral("NEWS"));
}

// The 404 carries a well-formed RSS body, so the status alone must lead to the alert. The HTML and
// Atom replies come with status 200 and parse as XML, so there the root element has to be checked;
// otherwise they would pass as a feed without items.
INSTANTIATE_TEST_SUITE_P(
    Replies, NewsFeedFailureTest,
    ::testing::Values(FailureCase {"404", 404, "<rss><channel></channel></rss>"},
                      FailureCase {"500", 500, "Internal error"}, FailureCase {"not XML", 200, "Wartungsarbeiten"},
                      FailureCase {"HTML error page", 200, "<html><body><h1>Fehler</h1></body></html>"},
                      FailureCase {"Atom", 200, "<feed xmlns='http://www.w3.org/2005/Atom'></feed>"},
                      FailureCase {"refused", 200, "", true}),
    [](const ::testing::TestParamInfo<FailureCase>& param) {
        QString name = QString::fromUtf8(param.param.what);
        // Test names allow letters, digits and underscores: "HTML error page" becomes
        // HTML_error_page. Two cases must not end up with the same name.
        name.replace(QLatin1Char(' '), QLatin1Char('_'));
        return name.toStdString();
    });

class NewsFeedTlsTest : public NewsFeedPageTest {
protected:
    // The test framework creates fixtures without arguments, so the choice of https needs a class
    // of its own.
    NewsFeedTlsTest() : NewsFeedPageTest(true) {}
};

TEST_F(NewsFeedTlsTest, AnUntrustedCertificateEndsInTheAlert)
{
    // The reply is the feed that gives ten boxes over plain http, so the certificate is the one
    // reason left for the alert.
    server->setReply(FEED_PATH, 200, fixture("portal-feed.xml"));
    const auto page = openStream();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->busyWindow(), nullptr);
    EXPECT_TRUE(page->messageBoxes().empty());
    EXPECT_EQ(shownMessage(), NewsFeedPage::ERROR_TEXT);
}

} // namespace
