#pragma once

#include "astro/LatLng.h"
#include "platform/display/Sprite.h"
#include "platform/map/MapMarker.h"
#include "platform/map/MapView.h"

#include <memory>
#include <optional>

namespace platform {
class FrameClip;
}

namespace sky {

// The map of the location page: a sprite of fixed size (px) over the runtime's tiled map view,
// filled with a fully transparent rectangle so that every touch in it reaches the map, and
// clipped to its size.
//
// init(lat, lng) makes the map (zoom 6 at the first centre, then 9; named "tavrelMobileMap"),
// the GPS point (MapPoiGpsAsset at its last frame, hidden until the first fix, not touchable,
// its centre on the place) and the marker (MapPoiMarkerAsset at frame 1, hidden until first
// placed, draggable, its tip on the place), both at the first centre and both drawn at
// SCALING. Every placement of the marker pops it up (opacity 0 -> 1, scale 0.2 -> 1 over
// POP_SECONDS, easing out past the end and back) and stores the place as the home location.
// While the finger drags the marker it shows its last frame (lifted); on release frame 1 and
// the new place is stored.
//
// die() detaches the marker's listeners and removes the map view; the component then does
// nothing (each call is ignored) and reports nothing.
class MapComp : public platform::Sprite {
public:
    static constexpr int FIRST_ZOOM = 6;
    static constexpr int ZOOM = 9;
    static constexpr double POP_SECONDS = 0.2;
    static constexpr double POP_START_SCALE = 0.2;
    inline static const QString MAP_NAME = QStringLiteral("tavrelMobileMap");

    MapComp(double width, double height);
    ~MapComp() override;
    void postConstruct();

    void init(double lat, double lng);
    // Moves the marker there with the pop, then stores the place as the home location.
    void setMarkerPoiLatLng(double lat, double lng);
    // Shows the GPS point (its first frame) at the place.
    void setGpsPoiLatLng(double lat, double lng);
    // The marker to the GPS point's place, then the home location cleared (the GPS stands in).
    void setMarkerPoiToGpsPos();
    void panToGpsPoi();
    void zoomIn();
    void zoomOut();
    void die();

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double) override {}
    void setHeight(double) override {}

    const platform::MapViewPtr& mapView() const { return mapView_; }
    const platform::MapMarkerPtr& marker() const { return marker_; }
    const platform::MapMarkerPtr& gpsPoi() const { return gpsPoi_; }
    const std::shared_ptr<platform::FrameClip>& markerClip() const { return markerClip_; }
    const std::shared_ptr<platform::FrameClip>& gpsClip() const { return gpsClip_; }
    // The marker's last placed position, and the first centre.
    const std::optional<astro::LatLng>& markerLatLng() const { return markerLatLng_; }
    const std::optional<astro::LatLng>& firstCenter() const { return firstCenter_; }

private:
    void onMarkerLifted();
    void onMarkerDropped();

    double width_;
    double height_;
    platform::MapViewPtr mapView_;
    platform::MapMarkerPtr gpsPoi_;
    platform::MapMarkerPtr marker_;
    std::shared_ptr<platform::FrameClip> gpsClip_;
    std::shared_ptr<platform::FrameClip> markerClip_;
    std::optional<astro::LatLng> markerLatLng_;
    std::optional<astro::LatLng> firstCenter_;
    std::vector<platform::ListenerId> markerListeners_;
};

using MapCompPtr = std::shared_ptr<MapComp>;

} // namespace sky
