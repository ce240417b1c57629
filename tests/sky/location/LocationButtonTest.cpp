/*
 * Drives a LocationButton on a test stage against a loopback HTTP server and checks its two
 * caption lines, the requests it causes and the place name that gets stored. Each test puts the
 * home position, the GPS state or the server's reply in place before it creates the button, since
 * making the button draws the caption and may send a request. A reply travels through
 * ReverseGeocodingService into the user data as one "place,country" string, and the caption is
 * drawn from that string. Time is moved by the fixture, while network traffic needs the event loop
 * to be pumped, so the order of these steps decides which state an expectation sees.
 */
#include "sky/location/LocationButton.h"

#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "sky/location/ReverseGeocodingService.h"
#include "sky/support/SkyShellTest.h"
#include "support/EventPump.h"
#include "toolkit/skins/LayoutSkin.h"

#include <gtest/gtest.h>

using app::Model;
using sky::LocationButton;
using sky::ReverseGeocodingService;
using testsupport::LoopbackServer;
using testsupport::pumpFor;
using testsupport::pumpUntil;

namespace {

// The coordinates are rounded to five decimals and lose trailing zeros: 51.3090209 gives 51.30902,
// and 9.4762981 rounds to 9.47630 and is shown as 9.4763.
const QString KASSEL_COORDS = QStringLiteral("51.30902, 9.4763");

// Puts the given elements into the reply document unescaped, so a caller has to pass well-formed
// XML and write entities such as &amp; itself.
QByteArray replyWith(const QByteArray& parts)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" ?><reversegeocode><addressparts>" + parts +
           "</addressparts></reversegeocode>";
}

class LocationButtonTest : public skytest::SkyShellTest {
protected:
    app::UserData& settings() { return Model::getInstance().userData(); }
    std::shared_ptr<LocationButton> makeButton()
    {
        auto button = platform::create<LocationButton>();
        stage().addChild(button);
        return button;
    }
    std::pair<QString, QString> lines(const LocationButton& button) { return {button.lineOne(), button.lineTwo()}; }
    // Waits until the button has no request in flight.
    void awaitReply()
    {
        // The counter is static and covers the whole service, not one button. A failed ASSERT here
        // leaves just this helper, so the calling test still goes on to its own expectations.
        ASSERT_TRUE(pumpUntil([] { return ReverseGeocodingService::inFlight() == 0; }));
    }
};

class LocationButtonGpsTest : public LocationButtonTest {
protected:
    // The fix is set in the constructor because gtest runs that before SetUp, so the value is
    // already there when the base fixture prepares the test.
    LocationButtonGpsTest() { gpsFix = std::make_pair(51.3090209, 9.4762981); }
};

TEST_F(LocationButtonTest, WithoutHomeAndGpsItSaysThatLocatingIsOff)
{
    const auto button = makeButton();
    EXPECT_EQ(lines(*button), std::make_pair(QStringLiteral("Kein GPS"), QStringLiteral("Ortung ist deaktiviert")));
    EXPECT_EQ(Model::getInstance().setLocationBy(), Model::INTERNAL);
    // Pumping gives a request sent by mistake time to reach the server. Without it the count of
    // zero would hold even if one were on its way.
    pumpFor(30);
    EXPECT_EQ(server.requestCount(REVERSE), 0);
}

TEST_F(LocationButtonGpsTest, WaitsForTheFirstFixThenAsksOnceForItsName)
{
    server.setReply(REVERSE, 200, replyWith("<city>Kassel</city><country>Deutschland</country>"));
    Model::getInstance().gpsData().setEnabledByUser(true);
    const auto button = makeButton();
    EXPECT_EQ(lines(*button),
              std::make_pair(QStringLiteral("Einen Moment bitte ..."), QStringLiteral("Warte auf Ortung")));
    EXPECT_TRUE(button->waitsForGps());

    frames(2); // the first fix
    EXPECT_FALSE(button->waitsForGps());
    // Between the fix and the reply the coordinates stand in for the name. This has to be checked
    // before awaitReply, which lets the reply in and changes both lines.
    EXPECT_EQ(lines(*button), std::make_pair(QStringLiteral("Koordinaten"), KASSEL_COORDS));
    awaitReply();
    EXPECT_EQ(server.requestCount(REVERSE), 1);
    EXPECT_EQ(settings().homeGeoString(), QStringLiteral("Kassel,Deutschland"));
    EXPECT_EQ(lines(*button), std::make_pair(QStringLiteral("Kassel"), QStringLiteral("Deutschland")));

    // Later fixes of the same place draw nothing new and ask nothing.
    advance(app::GpsData::GPS_UPDATE_INTERVAL * 3);
    // Redrawing by hand shows that drawing the caption again does not ask again for a place that
    // already has its name.
    button->drawCaption();
    pumpFor(30);
    EXPECT_EQ(server.requestCount(REVERSE), 1);
}

TEST_F(LocationButtonTest, SplitsThePlaceNameAtTheComma)
{
    struct Case {
        const char* what;
        QString name;
        QString one, two;
    };
    // A missing comma and a trailing comma are different cases: "Kassel" has no second part and
    // falls back to the coordinates, while "Kassel," has an empty second part, which is shown as
    // it is.
    const Case cases[] = {
        {"place and country", "Kassel,Deutschland", "Kassel", "Deutschland"},
        {"no comma: the coordinates below", "Kassel", "Kassel", KASSEL_COORDS},
        {"a trailing comma: an empty line two", "Kassel,", "Kassel", ""},
        {"markup is shown as text", "<b>A&B</b>,x", "<b>A&B</b>", "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The location goes first because setting it empties the stored name. In the opposite
        // order the case's name would be lost and the button would ask the server.
        settings().setHomeLocation(51.3090209, 9.4762981);
        settings().setHomeGeoString(c.name);
        const auto button = makeButton();
        EXPECT_EQ(lines(*button), std::make_pair(c.one, c.two));
        // The item's own text holds markup, whereas its text field holds what is displayed.
        // Comparing the field shows that "<b>" and "&" in a place name reach the screen literally
        // and are not read as tags or entities.
        EXPECT_EQ(button->lineOneItem()->textField()->text(), c.one);
        button->die();
    }
    pumpFor(30);
    EXPECT_EQ(server.requestCount(REVERSE), 0);
}

TEST_F(LocationButtonTest, WritesItsFontSizesScaledAsDecimalText)
{
    settings().setHomeLocation(51.3090209, 9.4762981);
    settings().setHomeGeoString(QStringLiteral("Kassel,Deutschland"));
    const auto button = makeButton();
    EXPECT_EQ(button->lineOneItem()->text(), QStringLiteral("<h1><font size='36'>Kassel</font></h1>"));
    EXPECT_EQ(button->lineTwoItem()->text(), QStringLiteral("<h2><font size='28'>Deutschland</font></h2>"));
    EXPECT_DOUBLE_EQ(button->height(), 6.0 * app::StyleDefinition::PADDING());
}

class LocationButtonSmallScreenTest : public LocationButtonTest {
protected:
    // The screen's sides feed the scale from which the font sizes are worked out, so overriding
    // them is all this variant needs.
    double shortSide() const override { return 480.0; }
    double longSide() const override { return 800.0; }
};

TEST_F(LocationButtonSmallScreenTest, WritesItsFontSizesScaledAsDecimalText)
{
    settings().setHomeLocation(51.3090209, 9.4762981);
    settings().setHomeGeoString(QStringLiteral("Kassel,Deutschland"));
    const auto button = makeButton();
    // Both sizes shrink by the same factor against the regular test screen: 36 * 0.75 = 27 and 28
    // * 0.75 = 21. They have to come out as plain whole numbers in the markup.
    EXPECT_EQ(button->lineOneItem()->text(), QStringLiteral("<h1><font size='27'>Kassel</font></h1>"));
    EXPECT_EQ(button->lineTwoItem()->text(), QStringLiteral("<h2><font size='21'>Deutschland</font></h2>"));
}

TEST_F(LocationButtonTest, TurnsEachReplyIntoTheHomePlaceName)
{
    struct Case {
        const char* what;
        LoopbackServer::Reply reply;
        QString stored; // "-" for nothing stored
        QString one, two;
    };
    // An absent element and an empty one differ. Without any place element the country is stored
    // alone, with no comma, so it becomes line one; with an empty city the result is
    // ",Deutschland" and line one stays empty. A 200 reply that yields no name stores an empty
    // string, but a 500 leaves the stored name alone.
    const Case cases[] = {
        {"village before city",
         reply(200, replyWith("<village>Dorf</village><city>C</city><country>Deutschland</country>")),
         "Dorf,Deutschland", "Dorf", "Deutschland"},
        {"hamlet alone", reply(200, replyWith("<hamlet>Weiler</hamlet>")), "Weiler,", "Weiler", ""},
        {"country only", reply(200, replyWith("<country>Deutschland</country>")), "Deutschland", "Deutschland",
         KASSEL_COORDS},
        {"empty city and country", reply(200, replyWith("<city/><country>Deutschland</country>")), ",Deutschland", "",
         "Deutschland"},
        {"none of the five", reply(200, replyWith("<road>Weg</road>")), "", "Koordinaten", KASSEL_COORDS},
        {"entities", reply(200, replyWith("<city>A&amp;&lt;b</city>")), "A&<b,", "A&<b", ""},
        {"a server error", reply(500, "<addressparts><city>X</city></addressparts>"), "-", "Koordinaten",
         KASSEL_COORDS},
        {"no XML", reply(200, "Bad Gateway"), "", "Koordinaten", KASSEL_COORDS},
    };
    double lat = 51.3090209;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        server.setReply(REVERSE, c.reply);
        advance(ReverseGeocodingService::MIN_INTERVAL_MS); // the service's next slot
        lat += 0.01;                                       // a place of its own: none has a kept reply
        settings().setHomeLocation(lat, 9.4762981);        // empties the name
        // Each round has its own latitude, starting at 51.3190209, so the expected coordinate text
        // is worked out here instead of being taken from the table.
        const QString coords = LocationButton::coordinatesText(astro::LatLng(lat, 9.4762981));
        const auto button = makeButton();
        // The name reads "-" afterwards only when the reply stored nothing.
        settings().setHomeGeoString(QStringLiteral("-"));
        // The caption was drawn while the name was still empty, and storing "-" does not redraw
        // it, so the coordinates are still shown.
        EXPECT_EQ(lines(*button).first, QStringLiteral("Koordinaten"));
        awaitReply();
        EXPECT_EQ(settings().homeGeoString(), c.stored);
        // The "-" is a probe of this test, not a place name. It is emptied again before the
        // redraw, which would otherwise show it as line one.
        if (c.stored == QStringLiteral("-"))
            settings().setHomeGeoString(QString());
        button->drawCaption();
        // In the table KASSEL_COORDS merely marks "the coordinates in line two"; it is swapped
        // here for the text of this round's latitude.
        EXPECT_EQ(lines(*button), std::make_pair(c.one, c.two == KASSEL_COORDS ? coords : c.two));
        // One request per location while the button lives, whatever came back.
        pumpFor(20);
        button->die();
    }
    // The total is checked after all rounds, so a second request from the redraw or the pumping in
    // any of them would make it too high, even where the reply gave no name.
    EXPECT_EQ(server.requestCount(REVERSE), static_cast<int>(std::size(cases)));
}

TEST_F(LocationButtonTest, AStalledRequestLeavesTheCoordinates)
{
    LoopbackServer::Reply stalled;
    // The server takes a stalled request but holds its answer back until releaseStalled, which
    // keeps the request open for as long as the test needs.
    stalled.stall = true;
    server.setReply(REVERSE, stalled);
    settings().setHomeLocation(51.3090209, 9.4762981);
    const auto button = makeButton();
    // Waiting for the server's own counter makes sure that the request has really arrived before
    // the clock jumps past the timeout.
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
    advance(ReverseGeocodingService::TIMEOUT_MS);
    EXPECT_EQ(ReverseGeocodingService::inFlight(), 0);
    EXPECT_EQ(lines(*button), std::make_pair(QStringLiteral("Koordinaten"), KASSEL_COORDS));
    EXPECT_EQ(settings().homeGeoString(), QString());
    server.releaseStalled();
}

TEST_F(LocationButtonTest, AReplyForAnOlderPlaceNamesNothing)
{
    LoopbackServer::Reply stalled;
    stalled.stall = true;
    stalled.body = replyWith("<city>Kassel</city><country>Deutschland</country>");
    server.setReply(REVERSE, stalled);
    settings().setHomeLocation(51.3090209, 9.4762981);
    const auto button = makeButton();
    ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
    // The home moves while the request for the old place is open. The reply must be matched with
    // the place it was asked for, or 48.0, 11.0 would be labelled "Kassel".
    settings().setHomeLocation(48.0, 11.0); // chosen elsewhere meanwhile
    server.releaseStalled();
    awaitReply();
    EXPECT_EQ(settings().homeGeoString(), QString());
}

TEST_F(LocationButtonTest, AReplyAfterTheTeardownStoresTheNameAndDrawsNothing)
{
    LoopbackServer::Reply stalled;
    stalled.stall = true;
    stalled.body = replyWith("<city>Kassel</city><country>Deutschland</country>");
    server.setReply(REVERSE, stalled);
    settings().setHomeLocation(51.3090209, 9.4762981);
    // A weak pointer watches the button without keeping it alive, so the test can tell whether the
    // open request does.
    std::weak_ptr<LocationButton> gone;
    {
        const auto button = makeButton();
        gone = button;
        ASSERT_TRUE(pumpUntil([this] { return server.inFlight() == 1; }));
        button->die();
        stage().removeChild(button.get());
    }
    // The stage and the local pointer have both let go by now. If the pending request held a
    // strong reference, the button would still exist here.
    EXPECT_TRUE(gone.expired());
    server.releaseStalled();
    awaitReply();
    // Storing the name does not depend on the button: the reply still matches the home position,
    // so the next button can show the name without asking.
    EXPECT_EQ(settings().homeGeoString(), QStringLiteral("Kassel,Deutschland"));
}

TEST_F(LocationButtonTest, APressShowsTheHoverLookUntilTheRelease)
{
    const auto button = makeButton();
    // The touch helpers take stage coordinates, so the button's middle is converted from its own
    // coordinates first.
    const QPointF middle = button->localToGlobal(QPointF(button->width() / 2.0, button->height() / 2.0));
    press(middle.x(), middle.y());
    EXPECT_TRUE(button->skin()->hover());
    // The finger is lifted at a different point from where it went down, and the hover look has to
    // end all the same.
    release(10.0, 900.0);
    EXPECT_FALSE(button->skin()->hover());
}

} // namespace
