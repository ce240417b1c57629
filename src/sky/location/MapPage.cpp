/*
 * Runs the map page: it lays out the map and a control bar, fills the map shortly after the
 * fade-in, and returns to the owner page on OK. createPageContent makes an empty MapComp of the
 * page's size; onFadeInComplete schedules initMap, which chooses the centre, places the marker and
 * starts following the GPS data. The buttons act on MapComp, which itself stores each marker
 * placement in the user data. destructPageContent undoes this in reverse dependency: first the
 * sources of callbacks, then the map, then the references to the controls.
 */
#include "sky/location/MapPage.h"

#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavEvent.h"
#include "app/popups/PopupArgs.h"
#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "sky/location/MapComp.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

namespace sky {

using app::Model;
using app::StyleDefinition;

namespace {
const QString OWNER_ID = QStringLiteral("ownerId");
constexpr double BAR_PADDINGS = 10.0;
constexpr double BAR_SKIN_ALPHA = 0.85;
} // namespace

MapPage::MapPage() = default;

MapPage::~MapPage() = default;

void MapPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    app::PopupArgs::require(navData, CLASS_NAME, OWNER_ID);
    ownerId_ = app::PopupArgs::text(navData, OWNER_ID);
    actionBarState.showMenuBt = false;
    actionBarState.alternativeBackBt = true;

    // The map gets a fixed pixel size, so the page's own size must be worked out before it is
    // read. The second updateLayout below places the children added in between.
    updateLayout();
    const double w = width();
    const double h = height();
    mapComp_ = platform::create<MapComp>(w, h);
    // MapComp is a plain sprite, not a layout item; this box of the same size carries it into the
    // layout.
    auto mapBox = platform::create<toolkit::LayoutItem>(w, h);
    mapBox->displayContainer()->addChild(mapComp_);
    addLayoutChild(mapBox);
    // Added after the map box, so that the bar is drawn over the map.
    buildControlBar();
    updateLayout();
}

void MapPage::buildControlBar()
{
    const double p = StyleDefinition::PADDING();
    auto bar = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), BAR_PADDINGS * p, QStringLiteral("h"));
    auto skin = platform::create<toolkit::LayoutSkin>(QStringLiteral("SubBarGreyBgAsset"));
    skin->setApplyNoise(true);
    skin->setAlpha(BAR_SKIN_ALPHA);
    bar->setBackgroundSkin(skin);
    bar->setAlignV(QStringLiteral("BOTTOM"));

    const app::GpsData& gps = Model::getInstance().gpsData();
    gpsButton_ = platform::create<app::BlueButton>(4.0 * p, QString(), QStringLiteral("MapBtIconGpsAsset"));
    // Read once while the bar is built; a later change of GPS access does not switch the button
    // here.
    gpsButton_->setEnabled(gps.isGPSAccessPossible() && gps.isGPSSupported());
    gpsButton_->setAlignH(QStringLiteral("LEFT"));
    gpsButton_->setAlignV(QStringLiteral("MIDDLE"));
    // The three cells share the bar's width as 30 % + 40 % + 30 % = 100 %, which keeps OK in the
    // middle cell whatever the side cells hold.
    auto left = platform::create<toolkit::LayoutItem>(QStringLiteral("30%"), QStringLiteral("100%"));
    left->left = p;
    left->addLayoutChild(gpsButton_);

    okButton_ = platform::create<app::BlueButton>(10.0 * p, QStringLiteral("OK"));
    okButton_->setAlignV(QStringLiteral("MIDDLE"));
    auto middle = platform::create<toolkit::LayoutItem>(QStringLiteral("40%"), QStringLiteral("100%"));
    middle->addLayoutChild(okButton_);

    zoomOutButton_ = platform::create<app::BlueButton>(4.0 * p, QString(), QStringLiteral("MapBtIconMinusAsset"));
    zoomInButton_ = platform::create<app::BlueButton>(4.0 * p, QString(), QStringLiteral("MapBtIconPlusAsset"));
    auto zoom = platform::create<toolkit::LayoutGroup>(nullptr, nullptr, QStringLiteral("h"), 0.5 * p);
    zoom->setItems({zoomOutButton_, zoomInButton_});
    zoom->setAlignH(QStringLiteral("RIGHT"));
    zoom->setAlignV(QStringLiteral("MIDDLE"));
    auto right = platform::create<toolkit::LayoutItem>(QStringLiteral("30%"), QStringLiteral("100%"));
    right->right = p;
    right->addLayoutChild(zoom);

    bar->setItems({left, middle, right});
    controlBar_ = bar;
    addLayoutChild(bar);

    const platform::ListenerOptions mine {lifeRef()};
    gpsButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onGpsButton(); }, mine);
    okButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onOkButton(); }, mine);
    // Until initMap has run, MapComp has no map view and ignores both zoom calls.
    zoomOutButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { mapComp_->zoomOut(); }, mine);
    zoomInButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { mapComp_->zoomIn(); }, mine);
}

void MapPage::onFadeInComplete()
{
    PageBase::onFadeInComplete();
    // initCall_ keeps its id after the call has run, so a further fade-in schedules nothing until
    // the teardown sets it back to zero.
    if (initCall_ != 0 || !mapComp_)
        return;
    initCall_ = platform::Runtime::instance().tweens().delayedCall(
        INIT_DELAY_SECONDS, [this] { initMap(); }, lifeRef());
}

void MapPage::initMap()
{
    // The content may be gone by now, or the map already made; running on would place the marker
    // and add the GPS listener a second time.
    if (!mapComp_ || mapComp_->mapView())
        return;
    Model& model = Model::getInstance();
    const astro::LatLng home = model.userData().homeLatLng();
    // Without a valid home the map opens at 51.3090209, 9.4762981. Both coordinates depend on the
    // same check, so a real one is never mixed with a default.
    const double lat = home.isValid() ? home.lat : DEFAULT_LAT;
    const double lng = home.isValid() ? home.lng : DEFAULT_LNG;
    // Opening the map fixes the home location, also a GPS position standing in or the default place.
    mapComp_->init(lat, lng);
    mapComp_->setMarkerPoiLatLng(lat, lng);

    app::GpsData& gps = model.gpsData();
    // A fix that is already there is shown at once; the listener below only hears of later
    // changes.
    if (gps.canAppUseGPS() && gps.currentCoords() && gps.currentCoords()->isValid())
        mapComp_->setGpsPoiLatLng(gps.currentCoords()->lat, gps.currentCoords()->lng);
    const platform::ListenerOptions mine {lifeRef()};
    gpsListener_ = gps.addEventListener(
        platform::Event::CHANGE,
        [this](platform::Event&) {
            const std::optional<astro::LatLng>& fix = Model::getInstance().gpsData().currentCoords();
            if (mapComp_ && fix && fix->isValid())
                mapComp_->setGpsPoiLatLng(fix->lat, fix->lng);
        },
        mine);
}

void MapPage::onGpsButton()
{
    if (!gpsButton_->enabled() || !mapComp_)
        return;
    // Both calls read the GPS point's place, which is the first centre as long as no fix has come.
    // The second also clears the home location, so the place is not kept as a chosen one.
    mapComp_->panToGpsPoi();
    mapComp_->setMarkerPoiToGpsPos();
}

void MapPage::onOkButton()
{
    // The place itself was stored when the marker was put down, so only the source of the choice
    // is recorded here. The dispatch comes last because its handler may tear the page down, and no
    // member is used after it.
    Model::getInstance().setSetLocationBy(Model::INTERNAL);
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, ownerId_);
    dispatchEvent(request);
}

void MapPage::stopListeningToGps()
{
    // The GPS data belongs to the shared model rather than to this page, so the listener has to be
    // taken off explicitly. Zero means that initMap has not added one, or that it is already
    // removed.
    if (gpsListener_ != 0)
        Model::getInstance().gpsData().removeEventListener(gpsListener_);
    gpsListener_ = 0;
}

void MapPage::destructPageContent()
{
    // The GPS listener and the pending initMap both use mapComp_, so they are stopped before it is
    // torn down.
    stopListeningToGps();
    if (initCall_ != 0)
        platform::Runtime::instance().tweens().kill(initCall_);
    initCall_ = 0;
    if (mapComp_)
        mapComp_->die();
    mapComp_.reset();
    gpsButton_.reset();
    okButton_.reset();
    zoomOutButton_.reset();
    zoomInButton_.reset();
    controlBar_.reset();
}

} // namespace sky
