/*
 * Shows a map with two points, the GPS position and a draggable marker, and writes the marker's
 * place to the user data as the home location. init creates the map view, both points and the drag
 * listeners; before it, the calls that place, pan or zoom return without effect. Placements by
 * code and by finger meet in setMarkerPoiLatLng, which animates the marker and stores the place.
 * The view, points and clips are made together in init and dropped together in die, so checking
 * one pointer covers the others.
 */
#include "sky/location/MapComp.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/graphics/FrameClip.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/io/Config.h"

namespace sky {

using namespace platform::literals;
using app::StyleDefinition;

MapComp::MapComp(double width, double height) : width_(width), height_(height) {}

MapComp::~MapComp() = default;

void MapComp::postConstruct()
{
    // Transparent, yet hit: every touch inside reaches the map.
    graphics().beginFill(0x000000, 0.0);
    graphics().drawRect(0, 0, width_, height_);
    graphics().endFill();
}

void MapComp::init(double lat, double lng)
{
    // An existing view means that the parts are built; a second call would otherwise add another
    // map and another pair of points.
    if (mapView_)
        return;
    firstCenter_ = astro::LatLng(lat, lng);
    const platform::Config config = platform::Config::forRuntime();
    mapView_ = platform::create<platform::MapView>(config.value(platform::Config::MAP_KEY), FIRST_ZOOM, lat, lng,
                                                   width_, height_);
    mapView_->setZoom(ZOOM);
    mapView_->setName(MAP_NAME);
    addChild(mapView_);

    const double scaling = StyleDefinition::SCALING();
    gpsClip_ = platform::NamedGraphics::createClip("MapPoiGpsAsset"_graphic);
    gpsClip_->gotoAndStop(gpsClip_->totalFrames());
    gpsPoi_ = platform::create<platform::MapMarker>(gpsClip_, gpsClip_->width() * scaling, gpsClip_->height() * scaling,
                                                    false);
    // The point's centre, not its bottom, stands on the place.
    gpsClip_->setY(gpsClip_->y() + gpsClip_->height() / 2.0);
    // Until the first fix the hidden point stands on the first centre, so panToGpsPoi and
    // setMarkerPoiToGpsPos work with that place.
    gpsPoi_->setPlace(lat, lng);
    gpsPoi_->setVisible(false);
    mapView_->addMarker(gpsPoi_);

    markerClip_ = platform::NamedGraphics::createClip("MapPoiMarkerAsset"_graphic);
    markerClip_->gotoAndStop(1);
    marker_ = platform::create<platform::MapMarker>(markerClip_, markerClip_->width() * scaling,
                                                    markerClip_->height() * scaling, true);
    marker_->setPlace(lat, lng);
    marker_->setVisible(false);
    mapView_->addMarker(marker_);

    const platform::ListenerOptions mine {lifeRef()};
    // The ids are kept so that die can detach both callbacks from the marker.
    markerListeners_ = {
        marker_->addEventListener(
            platform::MapMarker::DRAG_START, [this](platform::Event&) { onMarkerLifted(); }, mine),
        marker_->addEventListener(
            platform::MapMarker::DRAG_END, [this](platform::Event&) { onMarkerDropped(); }, mine),
    };
    setScrollRect(QRectF(0, 0, width_, height_));
}

void MapComp::setMarkerPoiLatLng(double lat, double lng)
{
    if (!marker_)
        return;
    markerLatLng_ = astro::LatLng(lat, lng);
    marker_->setPlace(lat, lng);
    marker_->setVisible(true);
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    // A pop still running would go on writing opacity and scale over the start values set next.
    tweens.killTweensOf(*marker_);
    marker_->setAlpha(0.0);
    marker_->setScaleX(POP_START_SCALE);
    marker_->setScaleY(POP_START_SCALE);
    platform::TweenOptions pop;
    pop.ease = platform::Ease::BackOut;
    tweens.to(*marker_, POP_SECONDS,
              {{QStringLiteral("alpha"), 1.0}, {QStringLiteral("scaleX"), 1.0}, {QStringLiteral("scaleY"), 1.0}}, pop);
    app::Model::getInstance().userData().setHomeLocation(lat, lng);
}

void MapComp::setGpsPoiLatLng(double lat, double lng)
{
    if (!gpsPoi_)
        return;
    gpsClip_->gotoAndStop(1);
    gpsPoi_->setVisible(true);
    gpsPoi_->setPlace(lat, lng);
}

void MapComp::setMarkerPoiToGpsPos()
{
    if (!gpsPoi_)
        return;
    setMarkerPoiLatLng(gpsPoi_->latitude(), gpsPoi_->longitude());
    // Must come last: setMarkerPoiLatLng has just stored the point's place as the home location,
    // and clearing before it would leave that place stored.
    app::Model::getInstance().userData().clearHomeLocation();
}

void MapComp::panToGpsPoi()
{
    if (mapView_ && gpsPoi_)
        mapView_->panTo(gpsPoi_->latitude(), gpsPoi_->longitude());
}

void MapComp::zoomIn()
{
    if (mapView_)
        mapView_->zoomIn();
}

void MapComp::zoomOut()
{
    if (mapView_)
        mapView_->zoomOut();
}

void MapComp::onMarkerLifted()
{
    markerClip_->gotoAndStop(markerClip_->totalFrames());
}

void MapComp::onMarkerDropped()
{
    markerClip_->gotoAndStop(1);
    // The drag has already moved the marker; passing its own place back in runs the pop, updates
    // markerLatLng_ and stores the home location.
    setMarkerPoiLatLng(marker_->latitude(), marker_->longitude());
}

void MapComp::die()
{
    // The listeners and the pop tween refer to the marker, so both end while it still exists. The
    // null checks let die run before init or a second time.
    if (marker_) {
        for (platform::ListenerId id : markerListeners_)
            marker_->removeEventListener(id);
        platform::Runtime::instance().tweens().killTweensOf(*marker_);
    }
    markerListeners_.clear();
    if (mapView_)
        mapView_->remove(); // also takes it off this component
    mapView_.reset();
    marker_.reset();
    gpsPoi_.reset();
    markerClip_.reset();
    gpsClip_.reset();
}

} // namespace sky
