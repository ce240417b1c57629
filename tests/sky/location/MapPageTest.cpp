/*
 * Runs the real map page in the test shell and checks which place it opens on, what it stores as
 * home, and how its buttons and the draggable marker change both. The map view is not made with
 * the page but after a short delay once the page has faded in, so most tests go through openMap,
 * which waits for it. Changes to the place end up in the shared user data, and the tests read them
 * back from there. Switching GPS off afterwards tells a stored home from one that merely mirrors
 * the current GPS position.
 */
#include "sky/location/MapPage.h"

#include "app/data/GpsData.h"
#include "app/data/UserData.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "app/shell/BlueButton.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/display/Create.h"
#include "platform/graphics/FrameClip.h"
#include "sky/SkyClasses.h"
#include "sky/location/LocationPopup.h"
#include "sky/location/MapComp.h"
#include "sky/support/SkyShellTest.h"
#include "support/EventPump.h"

#include <gtest/gtest.h>

using app::Model;
using sky::MapComp;
using sky::MapPage;

namespace {

const QVariantMap FOR_SETTINGS {{QStringLiteral("ownerId"), QStringLiteral("SETTINGS")}};

class MapPageTest : public skytest::SkyShellTest {
protected:
    void SetUp() override
    {
        SkyShellTest::SetUp();
        sky::SkyClasses::bind();
        waitForStartupPage();
    }
    void TearDown() override
    {
        // SetUp bound the real classes by name. Empty bindings overwrite them here, before the
        // base fixture is torn down, so that they do not carry over into other tests.
        for (const char* id : {"MAP", "ISS_PASSES"})
            app::PageClass::bind(record(QString::fromLatin1(id)).pageClass().name(), app::PageClass());
        app::PopupClass::bind(sky::LocationPopup::CLASS_NAME, app::PopupClass());
        SkyShellTest::TearDown();
    }
    app::UserData& settings() { return Model::getInstance().userData(); }
    // Opens the map page and lets the map be made.
    MapPage* openMap(const QVariantMap& data = FOR_SETTINGS)
    {
        open(QStringLiteral("MAP"), data);
        // The delay is given in seconds but advance takes milliseconds, hence the factor of 1000.
        advance(MapPage::INIT_DELAY_SECONDS * 1000.0);
        frames(20); // the pop
        auto* page = dynamic_cast<MapPage*>(pageStack().currentPage().get());
        // This is an EXPECT because gtest's ASSERT macros cannot be used in a function that
        // returns a value. The page may therefore be null on failure, and callers check it before
        // using it.
        EXPECT_TRUE(page && page->mapComp() && page->mapComp()->mapView());
        return page;
    }
    static astro::LatLng place(const platform::MapMarker& m) { return astro::LatLng(m.latitude(), m.longitude()); }
};

class MapPageGpsTest : public MapPageTest {
protected:
    MapPageGpsTest() { gpsFix = std::make_pair(51.32, 9.5); }
};

void expectPlace(const astro::LatLng& actual, double lat, double lng)
{
    EXPECT_NEAR(actual.lat, lat, 1e-9);
    EXPECT_NEAR(actual.lng, lng, 1e-9);
}

TEST_F(MapPageTest, WithoutHomeOrGpsItOpensOnTheDefaultPlaceAndStoresIt)
{
    MapPage* page = openMap();
    ASSERT_TRUE(page);
    const MapComp& map = *page->mapComp();
    EXPECT_NEAR(map.mapView()->centerLatitude(), MapPage::DEFAULT_LAT, 1e-6);
    EXPECT_NEAR(map.mapView()->centerLongitude(), MapPage::DEFAULT_LNG, 1e-6);
    EXPECT_EQ(map.mapView()->zoom(), MapComp::ZOOM);
    EXPECT_EQ(map.mapView()->name(), MapComp::MAP_NAME);
    EXPECT_TRUE(map.marker()->visible());
    EXPECT_FALSE(map.gpsPoi()->visible());
    // Opening the page is enough to store the default place; no tap or drag is needed.
    expectPlace(settings().homeLatLng(), MapPage::DEFAULT_LAT, MapPage::DEFAULT_LNG);
    EXPECT_FALSE(page->gpsButton()->enabled());
    EXPECT_FALSE(page->actionBarState.showMenuBt);
    EXPECT_TRUE(page->actionBarState.alternativeBackBt);

    // The GPS button does nothing while GPS cannot be reached.
    tap(*page->gpsButton());
    expectPlace(settings().homeLatLng(), MapPage::DEFAULT_LAT, MapPage::DEFAULT_LNG);
}

TEST_F(MapPageGpsTest, TheGpsPositionStandingInBecomesTheFixedHome)
{
    useGps();
    // With no home stored, the user data answers with the GPS position, so this value alone does
    // not show whether anything was saved.
    expectPlace(settings().homeLatLng(), 51.32, 9.5); // standing in
    MapPage* page = openMap();
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->mapComp()->gpsPoi()->visible());
    EXPECT_EQ(page->mapComp()->gpsClip()->currentFrame(), 1);
    Model::getInstance().gpsData().setEnabledByUser(false);
    expectPlace(settings().homeLatLng(), 51.32, 9.5); // stored, no longer the GPS's
}

TEST_F(MapPageGpsTest, TheGpsButtonPopsTheMarkerAtTheFixAndClearsTheHome)
{
    useGps();
    settings().setHomeLocation(48.0, 11.0);
    MapPage* page = openMap();
    ASSERT_TRUE(page);
    const MapComp& map = *page->mapComp();
    // A stored home has priority over the GPS fix when the map opens, although GPS is running.
    expectPlace(place(*map.marker()), 48.0, 11.0);
    ASSERT_TRUE(page->gpsButton()->enabled());

    tap(*page->gpsButton());
    EXPECT_NEAR(map.mapView()->centerLatitude(), 51.32, 1e-6);
    EXPECT_NEAR(map.mapView()->centerLongitude(), 9.5, 1e-6);
    expectPlace(place(*map.marker()), 51.32, 9.5);
    // The tap has moved the marker at once, but its pop is still at the start: shrunken and fully
    // transparent. This has to be read before any frame runs.
    EXPECT_DOUBLE_EQ(map.marker()->scaleX(), MapComp::POP_START_SCALE);
    EXPECT_DOUBLE_EQ(map.marker()->alpha(), 0.0);
    // At 60 frames a second, 15 frames make up the 0.25 s after which the marker must be back at
    // full size and opacity.
    frames(15); // 0.25 s
    EXPECT_DOUBLE_EQ(map.marker()->scaleX(), 1.0);
    EXPECT_DOUBLE_EQ(map.marker()->scaleY(), 1.0);
    EXPECT_DOUBLE_EQ(map.marker()->alpha(), 1.0);
    // No stored home: the pass list follows the GPS.
    Model::getInstance().gpsData().setEnabledByUser(false);
    // The GPS button removes the stored home instead of saving the fix as a new one, so nothing
    // valid is left once GPS is off.
    EXPECT_FALSE(settings().homeLatLng().isValid());
}

TEST_F(MapPageTest, DraggingTheMarkerLiftsItAndStoresWhereItIsDropped)
{
    MapPage* page = openMap();
    ASSERT_TRUE(page);
    const MapComp& map = *page->mapComp();
    // A name is stored first so that the last expectation can show that the drop empties it. It
    // belongs to the old place and would be wrong for the new one.
    settings().setHomeGeoString(QStringLiteral("Kassel,Deutschland"));
    // Grab the marker just above its tip.
    const QPointF tip = map.marker()->localToGlobal(QPointF(0, -10));
    press(tip.x(), tip.y());
    // The last frame of the clip is the lifted look; the first frame, checked after the release,
    // is the resting one.
    EXPECT_EQ(map.markerClip()->currentFrame(), map.markerClip()->totalFrames());
    move(tip.x() + 60, tip.y() + 40);
    frames(1);
    move(tip.x() + 120, tip.y() + 80);
    frames(1);
    release(tip.x() + 120, tip.y() + 80);
    EXPECT_EQ(map.markerClip()->currentFrame(), 1);
    const astro::LatLng dropped = settings().homeLatLng();
    // Dragging right and down means east and south, so longitude has to grow and latitude has to
    // shrink. The limits are one-sided because the exact distance depends on the map's projection
    // and scale.
    EXPECT_LT(dropped.lat, MapPage::DEFAULT_LAT - 0.05);
    EXPECT_GT(dropped.lng, MapPage::DEFAULT_LNG + 0.05);
    expectPlace(*map.markerLatLng(), dropped.lat, dropped.lng);
    EXPECT_EQ(settings().homeGeoString(), QString());
}

TEST_F(MapPageTest, OkReturnsToTheOwnerAndTheZoomButtonsStepOneLevel)
{
    MapPage* page = openMap();
    ASSERT_TRUE(page);
    tap(*page->zoomInButton());
    EXPECT_EQ(page->mapComp()->mapView()->zoom(), MapComp::ZOOM + 1);
    tap(*page->zoomOutButton());
    tap(*page->zoomOutButton());
    // One step in and two steps out leave the zoom one level below where it started.
    EXPECT_EQ(page->mapComp()->mapView()->zoom(), MapComp::ZOOM - 1);

    // The opposite value is set first, so that finding INTERNAL after OK proves that the page has
    // changed it.
    Model::getInstance().setSetLocationBy(Model::EXTERNAL);
    tap(*page->okButton());
    settle();
    EXPECT_EQ(Model::getInstance().setLocationBy(), Model::INTERNAL);
    EXPECT_TRUE(dynamic_cast<apptest::TestPage<4>*>(pageStack().currentPage().get()));
}

TEST_F(MapPageTest, TheTilesAreAskedForWithTheAppsNameAndContact)
{
    // The path follows the usual zoom/column/row scheme. At zoom 9 the world is 512 columns wide,
    // and column 269 spans about 9.14 to 9.84 degrees east. A different default place or zoom may
    // need another path here.
    const QString centreTile = QStringLiteral("/tiles/9/269/171.png");
    ASSERT_TRUE(openMap());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return server.requestCount(centreTile) > 0; }));
    EXPECT_EQ(server.lastHeader(centreTile, "User-Agent"), QByteArray("Lumesta/0.1 (+test@example.org)"));
}

TEST_F(MapPageTest, RequiresTheOwner)
{
    // Errors reported earlier are dropped, so that the last entry comes from the opening below.
    platform::ErrorBoundary::clear();
    open(QStringLiteral("MAP"), QVariantMap {});
    // Stops the test when nothing was reported, because last() must not be called on an empty
    // list.
    ASSERT_FALSE(platform::ErrorBoundary::reported().isEmpty());
    EXPECT_TRUE(platform::ErrorBoundary::reported().last().contains(
        QStringLiteral("MapPage requires an init Object with the property 'ownerId'")));
    platform::ErrorBoundary::clear();
}

// Torn down within the 0.1 s: the map is never made and nothing is stored or called.
TEST_F(MapPageTest, APageGoneBeforeTheMapIsMadeMakesNone)
{
    // Calls the page's life cycle by hand, without the router, so that it can be torn down between
    // the end of the fade-in and the making of the map.
    std::weak_ptr<MapPage> gone;
    {
        auto page = platform::create<MapPage>();
        gone = page;
        stage().addChild(page);
        page->construct(FOR_SETTINGS);
        page->onFadeInComplete();
        page->destruct();
        stage().removeChild(page.get());
    }
    EXPECT_TRUE(gone.expired());
    // Half a second is well beyond the delay, so a timer that outlived the page would have fired
    // by now and either stored a place or reported an error.
    advance(500);
    frames(5);
    EXPECT_FALSE(settings().homeLatLng().isValid());
    EXPECT_TRUE(platform::ErrorBoundary::reported().isEmpty());
}

} // namespace
