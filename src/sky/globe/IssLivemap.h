#pragma once

#include "astro/LatLng.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/scene3d/BitmapTexture.h"
#include "sky/globe/GlobeScene.h"

#include <memory>
#include <vector>

namespace sky {

// The ISS live map: the globe scene with the ISS's ground track painted on a
// transparent sphere (radius 320, 48 x 36 segments) just above the clouds.
// The tilt follows a drag at 0.5 degrees per pixel within -30 + tiltOffset
// ... 30 + tiltOffset and stays where the drag left it; the light takes the
// camera's clamped tilt. No label planes, no taps.
//
// paintIssOrbit paints the overlay, a 1024 x 512 transparent bitmap laid out
// like the earth's colour map (x = 512 + lng x 1024 / 360, y = 256 - lat x
// 1024 / 360), from a ground track of 121 points one minute apart, the present
// at index 30: the past 19 to 2 minutes in light blue 0x80B5F4 fading with
// age, the coming 2 to 80 minutes in orange 0xF67616 fading at the far end
// (12 px lines, square caps), and the marker at the present point turned
// along the track, stretched by 0.65 / |cos lat| across so that it keeps its
// shape on the sphere. A segment over the 180th meridian is drawn as two
// halves reaching the map's edges; a marker near an edge shows on both. The
// globe then turns to (present longitude - 90) so that the present point
// faces a camera at pan 180. The overlay is painted and uploaded once per
// call, never per frame.
//
// Points that are not numbers break the track there; without a present
// position there is no marker and the globe keeps its turn.
class IssLivemap : public GlobeScene {
public:
    static constexpr int TRACK_POINTS = 121;
    static constexpr int PRESENT_INDEX = 30;
    static constexpr int OVERLAY_WIDTH = 1024;
    static constexpr int OVERLAY_HEIGHT = 512;
    static constexpr float OVERLAY_RADIUS = 320.0f;
    static constexpr std::uint32_t PAST_COLOR = 0x80B5F4;
    static constexpr std::uint32_t FUTURE_COLOR = 0xF67616;
    static constexpr double LINE_WIDTH = 12.0;

    explicit IssLivemap(double width = 640.0, double height = 960.0, double offsetY = 0.0, double tiltOffset = 6.0);
    ~IssLivemap() override;

    // Builds the scene and starts the per-frame step (press listening starts
    // with pause(false)). A second call does nothing.
    void init();
    void die() override;
    void paintIssOrbit(const std::vector<astro::LatLng>& track);

    // The opacity of segment i (from point i - 1 to point i), 0 when it is not drawn.
    static double segmentAlpha(int i);
    // The colour of segment i.
    static std::uint32_t segmentColor(int i);

    const std::shared_ptr<platform::BitmapData>& overlay() const { return overlay_; }
    const std::shared_ptr<platform::scene3d::BitmapTexture>& overlayTexture() const { return overlayTexture_; }
    const platform::scene3d::MeshPtr& overlaySphere() const { return overlaySphere_; }
    // The drawing surface and its marker (the graphic IssLivemapDirAsset).
    const std::shared_ptr<platform::Sprite>& drawingSurface() const { return surface_; }
    const platform::DisplayObjectPtr& marker() const { return marker_; }
    // How often the overlay was painted.
    int paintCount() const { return paintCount_; }

protected:
    double tiltPerPixel() const override { return 0.5; }
    bool tiltSpringsBack() const override { return false; }
    double lightTilt() const override;

private:
    std::shared_ptr<platform::BitmapData> overlay_;
    std::shared_ptr<platform::scene3d::BitmapTexture> overlayTexture_;
    platform::scene3d::MeshPtr overlaySphere_;
    std::shared_ptr<platform::Sprite> surface_;
    platform::DisplayObjectPtr marker_;
    int paintCount_ = 0;
};

} // namespace sky
