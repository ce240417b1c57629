/*
 * Tests reverse geocoding in two halves: requests sent to a loopback HTTP server, and the reading
 * of reply texts without any network. A call to send gives back a service object that waits at
 * first and reports COMPLETE or ERROR_EVENT later, so listeners can be added after the call. Two
 * kinds of time are in play: pumpUntil and pumpFor let the real socket traffic run, while advance
 * moves the clock by which the request interval and the timeout are measured. The fixture points
 * the configuration at the server, whose counters and last query then show what was really sent.
 */
#include "sky/location/GeocodingParser.h"
#include "sky/location/ReverseGeocodingService.h"

#include "support/EventPump.h"
#include "support/FolderRuntimeTest.h"
#include "support/LoopbackServer.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using platform::Event;
using sky::GeocodingParser;
using sky::GeoPlaceVO;
using sky::ReverseGeocodingService;
using testsupport::LoopbackServer;
using testsupport::pumpUntil;

namespace {

// The service adds "reverse" to the configured base URL, which ends in /geo/, so its requests
// arrive at this path.
const QString REVERSE = QStringLiteral("/geo/reverse");

// A runtime whose configuration names the loopback server as the geocoding service.
class GeocodingTest : public testsupport::FolderRuntimeTest {
protected:
    void SetUp() override
    {
        QFile config(installDir.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[geocoding]\nbaseUrl = %1\nuserAgent = Lumesta-Test/1.0\n")
                         .arg(server.url(QStringLiteral("/geo/")))
                         .toUtf8());
        config.close();
        FolderRuntimeTest::SetUp();
    }
    platform::RuntimeOptions options() const override
    {
        // Keeps the base options and changes just the config path; the fixture derived from this
        // one relies on it too.
        platform::RuntimeOptions o = FolderRuntimeTest::options();
        o.configFile = installDir.filePath(QStringLiteral("config.ini"));
        return o;
    }
    // Sends the request and waits for its outcome: "complete" or the error status.
    std::string outcomeOf(const std::shared_ptr<ReverseGeocodingService>& service)
    {
        std::string outcome;
        service->addEventListener(Event::COMPLETE, [&](Event&) { outcome = "complete"; });
        service->addEventListener(ReverseGeocodingService::ERROR_EVENT,
                                  [&](Event&) { outcome = "error|" + service->status().toStdString(); });
        EXPECT_TRUE(pumpUntil([&] { return !outcome.empty() || server.inFlight() > 0; }));
        return outcome;
    }

    LoopbackServer server;
};

TEST_F(GeocodingTest, AsksForThePlaceLongitudeFirstWithItsUserAgent)
{
    struct Case {
        const char* what;
        double lat, lng;
        const char* query;
    };
    // Coordinates must reach the query unrounded and without padding: 51.3090209 keeps its seven
    // decimals and -0.5 does not grow zeros.
    const Case cases[] = {
        {"seven decimals as stored", 51.3090209, 9.4762981,
         "format=xml&zoom=10&lon=9.4762981&lat=51.3090209&addressdetails=1"},
        {"south-west, shortest text", -0.5, -0.5, "format=xml&zoom=10&lon=-0.5&lat=-0.5&addressdetails=1"},
    };
    server.setReply(REVERSE, 200, "<reversegeocode/>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto service = ReverseGeocodingService::send(c.lat, c.lng);
        ASSERT_TRUE(service);
        EXPECT_EQ(service->status(), ReverseGeocodingService::WAITING_STATUS); // nothing inside send
        std::string outcome;
        service->addEventListener(Event::COMPLETE, [&](Event&) { outcome = "complete"; });
        ASSERT_TRUE(pumpUntil([&] { return !outcome.empty(); }));
        EXPECT_EQ(server.lastQuery(REVERSE).toStdString(), c.query);
        EXPECT_EQ(server.lastHeader(REVERSE, "User-Agent"), QByteArray("Lumesta-Test/1.0"));
        // The second case would otherwise fall inside the interval of the first and be held back.
        advance(ReverseGeocodingService::MIN_INTERVAL_MS); // the next slot
    }
    EXPECT_EQ(server.requestCount(REVERSE), 2);
}

TEST_F(GeocodingTest, AnUnsetCoordinateSendsNothing)
{
    // NaN in either coordinate, or an infinite longitude, gives an empty pointer, so callers have
    // to test the result before adding listeners.
    EXPECT_FALSE(ReverseGeocodingService::send(std::nan(""), 9.0));
    EXPECT_FALSE(ReverseGeocodingService::send(51.0, std::nan("")));
    EXPECT_FALSE(ReverseGeocodingService::send(51.0, INFINITY));
    // Gives a request sent by mistake time to reach the server, so that the count of 0 means
    // something.
    testsupport::pumpFor(50);
    EXPECT_EQ(server.requestCount(), 0);
    EXPECT_EQ(ReverseGeocodingService::inFlight(), 0);
}

LoopbackServer::Reply reply(int status, const QByteArray& body)
{
    LoopbackServer::Reply r;
    r.status = status;
    r.body = body;
    return r;
}

TEST_F(GeocodingTest, EndsInOneOutcomeAndIsLetGoAfterIt)
{
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        const char* outcome;
    };
    // The oversized body is 64 * 1024 + 1 = 65537 bytes, one above the limit, and ends like a
    // server error even though its status is 200.
    const Case cases[] = {
        {"a reply", reply(200, "<reversegeocode/>"), "complete"},
        {"a server error", reply(500, "<error/>"), "error|IO Error"},
        {"a reply beyond 64 KiB", reply(200, QByteArray(64 * 1024 + 1, 'x')), "error|IO Error"},
    };
    double lat = 51.0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(REVERSE, c.reply);
        advance(ReverseGeocodingService::MIN_INTERVAL_MS);
        lat += 0.1; // a place of its own: a kept reply would answer an old one
        std::weak_ptr<ReverseGeocodingService> kept;
        std::string outcome;
        // Counted apart from the text, because a second outcome would just overwrite the first.
        int outcomes = 0;
        {
            // This block holds the test's only strong reference, so after it the service must be
            // kept alive by the pending request itself.
            const auto service = ReverseGeocodingService::send(lat, 9.4);
            ASSERT_TRUE(service);
            kept = service;
            service->addEventListener(Event::COMPLETE, [&](Event&) { outcome = "complete", ++outcomes; });
            // The raw pointer avoids a cycle: a listener holding the shared pointer would keep its
            // own service alive, and the weak one could not expire.
            service->addEventListener(ReverseGeocodingService::ERROR_EVENT, [&, raw = service.get()](Event&) {
                // Just the first eight characters are compared, the length of "IO Error", so any
                // detail after them does not matter.
                outcome = "error|" + raw->status().left(8).toStdString();
                ++outcomes;
            });
        }
        // The caller let go: the request still runs to its outcome.
        EXPECT_EQ(ReverseGeocodingService::inFlight(), 1);
        ASSERT_TRUE(pumpUntil([&] { return outcomes > 0; }));
        testsupport::pumpFor(20);
        EXPECT_EQ(outcome, c.outcome);
        EXPECT_EQ(outcomes, 1);
        EXPECT_EQ(ReverseGeocodingService::inFlight(), 0);
        EXPECT_TRUE(kept.expired());
    }
}

TEST_F(GeocodingTest, AStalledServiceIsATransportErrorAfterTenSeconds)
{
    LoopbackServer::Reply stalled;
    stalled.stall = true;
    server.setReply(REVERSE, stalled);
    const auto service = ReverseGeocodingService::send(51.3, 9.4);
    std::string outcome;
    service->addEventListener(ReverseGeocodingService::ERROR_EVENT,
                              [&](Event&) { outcome = service->status().toStdString(); });
    // The clock is moved only once the server holds the request. The timeout then has to fall
    // exactly at TIMEOUT_MS, not a millisecond before.
    ASSERT_TRUE(pumpUntil([&] { return server.inFlight() == 1; }));
    advance(ReverseGeocodingService::TIMEOUT_MS - 1);
    EXPECT_EQ(outcome, "");
    advance(1);
    EXPECT_EQ(outcome, ReverseGeocodingService::TIMEOUT_STATUS.toStdString());
    EXPECT_EQ(ReverseGeocodingService::inFlight(), 0);
    server.releaseStalled();
}

TEST_F(GeocodingTest, ARequestStillWaitingEndsWithTheRuntimeSilently)
{
    LoopbackServer::Reply stalled;
    stalled.stall = true;
    server.setReply(REVERSE, stalled);
    int outcomes = 0;
    // The returned pointer is dropped at once; lock still succeeds, because the pending request
    // keeps the service alive until the runtime goes.
    std::weak_ptr<ReverseGeocodingService> kept = ReverseGeocodingService::send(51.3, 9.4);
    kept.lock()->addEventListener(Event::COMPLETE, [&](Event&) { ++outcomes; });
    ASSERT_TRUE(pumpUntil([&] { return server.inFlight() == 1; }));
    runtime.reset();
    EXPECT_TRUE(kept.expired());
    server.releaseStalled();
    // The server has just been released to answer, so pumping gives a late COMPLETE the chance to
    // show itself.
    testsupport::pumpFor(50);
    EXPECT_EQ(outcomes, 0);
}

// The public service's rule: at most one request a second, never two for one place.
TEST_F(GeocodingTest, AsksAtMostOnceASecondForTheLastPlaceAndOnceForEachPlace)
{
    server.setReply(REVERSE,
                    reply(200, "<reversegeocode><addressparts><city>K</city></addressparts></reversegeocode>"));
    // The first place goes at once; nine more within the second wait, each replacing the last.
    std::vector<std::string> outcomes(10);
    std::vector<std::shared_ptr<ReverseGeocodingService>> services;
    for (int i = 0; i < 10; ++i) {
        services.push_back(ReverseGeocodingService::send(50.0 + i, 9.0));
        const ReverseGeocodingService* raw = services.back().get();
        services.back()->addEventListener(Event::COMPLETE, [&, i](Event&) { outcomes[i] = "complete"; });
        services.back()->addEventListener(ReverseGeocodingService::ERROR_EVENT,
                                          [&, i, raw](Event&) { outcomes[i] = raw->status().toStdString(); });
        // Ten steps of 50 ms add up to 500 ms, so all ten calls fall within one interval.
        advance(50);
    }
    ASSERT_TRUE(pumpUntil([&] { return outcomes[0] == "complete"; }));
    EXPECT_EQ(server.requestCount(REVERSE), 1);
    // A full interval from here opens the next slot, and the one request still waiting, i = 9,
    // takes it.
    advance(ReverseGeocodingService::MIN_INTERVAL_MS);
    ASSERT_TRUE(pumpUntil([&] { return outcomes[9] == "complete"; }));
    EXPECT_EQ(server.requestCount(REVERSE), 2);
    // Latitude 59 is 50 + 9, the last place asked for. Whole numbers are written without a decimal
    // point.
    EXPECT_EQ(server.lastQuery(REVERSE), QStringLiteral("format=xml&zoom=10&lon=9&lat=59&addressdetails=1"));
    // Requests 1 to 8 end with an error once a newer one takes their place, so their callers still
    // get an outcome.
    for (int i = 1; i < 9; ++i)
        EXPECT_EQ(outcomes[i], ReverseGeocodingService::SUPERSEDED_STATUS.toStdString()) << i;

    // The same place again, later: answered from the kept reply, without a request.
    advance(5 * ReverseGeocodingService::MIN_INTERVAL_MS);
    // These are the coordinates of i = 9. The kept reply comes with a frame and not inside send,
    // so a listener added after the call still hears it.
    const auto again = ReverseGeocodingService::send(59.0, 9.0);
    std::string outcome;
    again->addEventListener(Event::COMPLETE, [&](Event&) { outcome = again->reply().toStdString(); });
    frames(1);
    EXPECT_EQ(outcome, "<reversegeocode><addressparts><city>K</city></addressparts></reversegeocode>");
    testsupport::pumpFor(30);
    EXPECT_EQ(server.requestCount(REVERSE), 2);
    EXPECT_EQ(ReverseGeocodingService::inFlight(), 0);
}

// Without a user agent of its own the geocoder gets the app's, with the configured contact.
class GeocodingIdentityTest : public GeocodingTest {
protected:
    void SetUp() override
    {
        // Calls the grandparent's SetUp and leaves out GeocodingTest's, which would write a
        // userAgent into the config and hide the default.
        FolderRuntimeTest::SetUp();
        QFile config(installDir.filePath(QStringLiteral("config.ini")));
        ASSERT_TRUE(config.open(QIODevice::WriteOnly));
        config.write(QStringLiteral("[geocoding]\nbaseUrl = %1\n[services]\ncontact = kontakt@example.org\n")
                         .arg(server.url(QStringLiteral("/geo/")))
                         .toUtf8());
    }
};

TEST_F(GeocodingIdentityTest, NamesTheAppAndItsContact)
{
    server.setReply(REVERSE, 200, "<r/>");
    const auto service = ReverseGeocodingService::send(51.0, 9.0);
    std::string outcome;
    service->addEventListener(Event::COMPLETE, [&](Event&) { outcome = "complete"; });
    ASSERT_TRUE(pumpUntil([&] { return !outcome.empty(); }));
    EXPECT_EQ(server.lastHeader(REVERSE, "User-Agent"), QByteArray("Lumesta/0.1 (+kontakt@example.org)"));
}

// Wraps the parts in a whole reply. The result element ahead of them makes the parser pass over a
// sibling to reach addressparts.
QString replyText(const QString& parts)
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" ?><reversegeocode><result>x</result>%1"
                          "</reversegeocode>")
        .arg(parts);
}

TEST(GeocodingParserTest, ReadsTheHomePlaceNameAndThePlaceRecord)
{
    // homeName is the joined text from readHomeGeoString, place the separate fields from
    // readPlace; both readers get the same reply.
    struct Case {
        const char* what;
        QString reply;
        QString homeName;
        GeoPlaceVO place;
    };
    const QString de = QStringLiteral("Deutschland");
    // The home name is place, comma, country. A village or hamlet goes before the city, while the
    // record's city comes from the city element alone: Kassel with Dorf gives the name
    // "Dorf,Deutschland" and the field "Kassel". The comma depends on a place element being there,
    // not on its text, so an empty city gives ",Deutschland" and a lone country has no comma. An
    // unfinished document gives empty results. Built-in entities are decoded, but one declared in
    // the reply is left as "&e;" and not expanded.
    const Case cases[] = {
        {"village before city",
         replyText("<addressparts><city>Kassel</city><village>Dorf</village><state>Hessen</state>"
                   "<country>Deutschland</country></addressparts>"),
         "Dorf,Deutschland",
         {"Kassel", "Hessen", de}},
        {"hamlet alone", replyText("<addressparts><hamlet>Weiler</hamlet></addressparts>"), "Weiler,", {}},
        {"hamlet before city",
         replyText("<addressparts><city>Kassel</city><hamlet>Weiler</hamlet></addressparts>"),
         "Weiler,",
         {"Kassel", "", ""}},
        {"country only", replyText("<addressparts><country>Deutschland</country></addressparts>"), de, {"", "", de}},
        {"an empty city counts",
         replyText("<addressparts><city/><country>Deutschland</country></addressparts>"),
         ",Deutschland",
         {"", "", de}},
        {"none of the five",
         replyText("<addressparts><road>Weg</road><postcode>34117</postcode></addressparts>"),
         "",
         {}},
        {"only the first addressparts",
         replyText("<addressparts><city>Erst</city></addressparts><addressparts><city>Zweit</city></addressparts>"),
         "Erst,",
         {"Erst", "", ""}},
        {"addressparts not under the root",
         replyText("<result><addressparts><city>Tief</city></addressparts></result>"),
         "",
         {}},
        {"entities decoded, not escaped",
         replyText("<addressparts><city>A&amp;&lt;b</city></addressparts>"),
         "A&<b,",
         {"A&<b", "", ""}},
        {"an error reply", QStringLiteral("<reversegeocode><error>Unable to geocode</error></reversegeocode>"), "", {}},
        {"no XML", QStringLiteral("<html><body>Bad Gateway"), "", {}},
        {"empty", QString(), "", {}},
        {"a declared entity stays its reference text",
         QStringLiteral("<!DOCTYPE r [<!ENTITY e \"Boom\">]><r><addressparts><city>&e;</city></addressparts></r>"),
         "&e;,",
         {"&e;", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(GeocodingParser::readHomeGeoString(c.reply).toStdString(), c.homeName.toStdString());
        const GeoPlaceVO place = GeocodingParser::readPlace(c.reply);
        EXPECT_EQ(place.city.toStdString(), c.place.city.toStdString());
        EXPECT_EQ(place.state.toStdString(), c.place.state.toStdString());
        EXPECT_EQ(place.country.toStdString(), c.place.country.toStdString());
    }
}

} // namespace
