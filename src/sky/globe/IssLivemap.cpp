/*
 * Shows a satellite track and a direction marker on the globe by painting them into a flat
 * longitude and latitude bitmap that textures a sphere around the earth. init builds the base
 * scene, the bitmap, the sphere and the vector graphic; paintIssOrbit then repaints the whole
 * bitmap for each new track and turns the globe to the present point. Map points are counted from
 * the middle of the map and are moved by half its size only when drawn into the bitmap. Frames,
 * dragging and rendering come from GlobeScene.
 */
#include "sky/globe/IssLivemap.h"

#include "platform/display/Create.h"
#include "platform/display/Graphics.h"
#include "platform/display/Matrix2D.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace s3d = platform::scene3d;
using namespace platform::literals;

namespace {

constexpr double PI = 3.14159265358979323846;
// Overlay pixels per degree, both ways.
constexpr double K = IssLivemap::OVERLAY_WIDTH / 360.0;
constexpr double HALF_W = IssLivemap::OVERLAY_WIDTH / 2.0;
constexpr double HALF_H = IssLivemap::OVERLAY_HEIGHT / 2.0;
// The marker's size on the map, and the least |cos lat| its stretch allows (the
// stretch stays finite at the poles).
constexpr double MARKER_SCALE = 0.65;
constexpr double MIN_COS_LAT = 0.05;

// A track point around the map's middle (x east, y down), or none.
struct MapPoint {
    double x = 0;
    double y = 0;
    bool valid = false;
};

// Longitude 90 lies a quarter of the map's width right of the middle, and northern latitudes get a
// negative y. Points that are not finite keep their place in the list but are marked invalid, so
// the indices still match the track.
MapPoint mapPoint(const astro::LatLng& p)
{
    MapPoint m {p.lng * K, -p.lat * K, std::isfinite(p.lat) && std::isfinite(p.lng)};
    return m;
}

} // namespace

IssLivemap::IssLivemap(double width, double height, double offsetY, double tiltOffset)
    : GlobeScene(width, height, offsetY, tiltOffset, 30.0)
{
}

IssLivemap::~IssLivemap() = default;

// The base scene must be built first, since the overlay needs its light and globe container. The
// separate glow container keeps the glow out of the turn that paintIssOrbit gives the globe.
void IssLivemap::init()
{
    if (view() || dead())
        return;
    buildScene(true);

    overlay_ = std::make_shared<platform::BitmapData>(OVERLAY_WIDTH, OVERLAY_HEIGHT, true, 0x00000000u);
    overlayTexture_ = std::make_shared<s3d::BitmapTexture>(overlay_);
    auto material = std::make_shared<s3d::TextureMaterial>(overlayTexture_, true);
    material->setAlphaBlending(true);
    material->setAmbientColor(0xFFFFFF);
    material->setAmbient(1.0f);
    material->setLight(light());
    material->setBothSides(true);
    material->setGloss(40.0f);
    overlaySphere_ =
        platform::create<s3d::Mesh>(std::make_shared<s3d::SphereGeometry>(OVERLAY_RADIUS, 48, 36), material);
    // After the clouds: at the same distance it draws over them.
    globeContainer()->addChild(overlaySphere_);

    surface_ =
        std::dynamic_pointer_cast<platform::Sprite>(platform::NamedGraphics::create("IssLivemapDirAsset"_graphic));
    // If the graphic is missing or no sprite, surface_ stays null and paintIssOrbit paints
    // nothing; without the marker clip only the lines are drawn.
    if (surface_) {
        marker_ = surface_->getChildByName(QStringLiteral("issDirClip"));
        // The marker is drawn on its own with its own matrix; the surface keeps the lines.
        if (marker_)
            surface_->removeChild(marker_.get());
    }
    // Frames run from here on, before pause(false); that call then adds the press listening.
    startFrames();
}

// Reads the limited angle back from the controller, so the light stays level with the camera even
// when a drag pushes camTilt_ past the limits. It is 0 while there is no controller.
double IssLivemap::lightTilt() const
{
    return cameraController() ? cameraController()->tiltAngle() : 0.0;
}

// Opacity of the segment that ends at point i. It fades in from 0.0025 at 12 to 0.8425 at 28, is 0
// from 29 to 32, full from 33 to 91, and fades out to 0.0025 at 110. Beyond both ends the formula
// turns negative and 0 is returned, which the painter skips.
double IssLivemap::segmentAlpha(int i)
{
    double a = 0.0;
    if (i <= 28)
        a = 1.0 - (31 - i) * 0.0525;
    else if (i <= 32)
        a = 0.0;
    else if (i <= 90)
        a = 1.0;
    else
        a = 1.0 - (i - 91) * 0.0525;
    return a > 1e-9 ? a : 0.0;
}

// The colour changes inside the invisible gap of segmentAlpha, so no visible segment touches one
// of the other colour.
std::uint32_t IssLivemap::segmentColor(int i)
{
    return i >= 31 ? FUTURE_COLOR : PAST_COLOR;
}

void IssLivemap::paintIssOrbit(const std::vector<astro::LatLng>& track)
{
    if (dead() || !overlay_ || !surface_)
        return;
    platform::Graphics& g = surface_->graphics();
    g.clear();
    // Points past TRACK_POINTS are ignored. An empty track still clears the overlay but leaves the
    // globe's turn as it was.
    const int n = std::min(static_cast<int>(track.size()), TRACK_POINTS);
    std::vector<MapPoint> p(static_cast<std::size_t>(std::max(n, 0)));
    for (int i = 0; i < n; ++i)
        p[static_cast<std::size_t>(i)] = mapPoint(track[static_cast<std::size_t>(i)]);

    for (int i = 1; i < n; ++i) {
        const double a = segmentAlpha(i);
        const MapPoint& from = p[static_cast<std::size_t>(i - 1)];
        const MapPoint& to = p[static_cast<std::size_t>(i)];
        // An invalid point costs the two segments that touch it; the line goes on at the next
        // valid pair.
        if (a <= 0.0 || !from.valid || !to.valid)
            continue;
        g.lineStyle(LINE_WIDTH, segmentColor(i), a, platform::Graphics::CapsStyle::Square);
        // The track is taken to run eastward, so a falling x means a wrap. From longitude 170 to
        // -170 one piece runs from -190 to -170 and the other from 170 to 190; what lies past 180
        // either way falls outside the bitmap.
        if (from.x > to.x) {
            // Over the 180th meridian eastward: each half runs out over its own edge.
            g.moveTo(from.x - OVERLAY_WIDTH, from.y);
            g.lineTo(to.x, to.y);
            g.moveTo(from.x, from.y);
            g.lineTo(to.x + OVERLAY_WIDTH, to.y);
        } else {
            g.moveTo(from.x, from.y);
            g.lineTo(to.x, to.y);
        }
    }

    // The marker at the present point, turned toward the next one.
    std::optional<platform::Matrix2D> markerMatrix;
    double presentX = 0.0;
    if (marker_ && n > PRESENT_INDEX + 1) {
        const MapPoint& now = p[PRESENT_INDEX];
        const MapPoint& next = p[PRESENT_INDEX + 1];
        if (now.valid && next.valid) {
            // The same wrap for the heading: from 179 to -179 the difference is -358 degrees, and
            // a full map width makes it 2.
            double dx = next.x - now.x;
            if (dx < 0)
                dx += OVERLAY_WIDTH;
            const double dy = next.y - now.y;
            const double theta = std::atan2(dy, dx) * 180.0 / PI;
            const double cosLat = std::max(std::abs(std::cos(track[PRESENT_INDEX].lat * PI / 180.0)), MIN_COS_LAT);
            const QRectF art = marker_->getBounds(marker_.get());
            const platform::Matrix2D centre = platform::Matrix2D::translation(-art.center().x(), -art.center().y());
            // The innermost matrix applies first: centre the art, turn it, stretch it, move it
            // into place. Stretching after the turn keeps the stretch along the map's x axis for
            // any heading, where the sphere narrows the map by the cosine of the latitude. At
            // latitude 60 the scales are 1.3 across and 0.65 down.
            markerMatrix = platform::Matrix2D::translation(now.x, now.y)
                               .after(platform::Matrix2D::scaling(MARKER_SCALE / cosLat, MARKER_SCALE)
                                          .after(platform::Matrix2D::rotation(theta + 90.0).after(centre)));
            presentX = now.x;
        }
    }

    // Into the overlay: clear, the lines and the marker moved to the map's middle.
    overlay_->fillRect(overlay_->rect(), 0x00000000u);
    const platform::Matrix2D middle = platform::Matrix2D::translation(HALF_W, HALF_H);
    overlay_->draw(*surface_, middle, std::nullopt, std::nullopt, false);
    if (markerMatrix) {
        overlay_->draw(*marker_, middle.after(*markerMatrix), std::nullopt, std::nullopt, false);
        const QRectF box = markerMatrix->mapRect(marker_->getBounds(marker_.get()));
        const double halfWidth = box.width() / 2.0;
        // Near an edge the marker shows again on the other edge.
        double shift = 0.0;
        // With the marker at longitude 179 and a half width of 3 degrees, its right edge reaches
        // 182. A copy centred at -181 then shows the missing part at the left edge.
        if (presentX + halfWidth > HALF_W)
            shift = -OVERLAY_WIDTH;
        else if (presentX - halfWidth < -HALF_W)
            shift = OVERLAY_WIDTH;
        if (shift != 0.0)
            overlay_->draw(*marker_, platform::Matrix2D::translation(HALF_W + shift, HALF_H).after(*markerMatrix),
                           std::nullopt, std::nullopt, true);
    }
    // The pixels were changed in place, so the texture has to be told to take them again.
    overlayTexture_->invalidateContent();
    ++paintCount_;

    // The present longitude toward the camera.
    if (markerMatrix && globeContainer()) {
        // presentX is turned back into degrees: longitude 90 gives a turn of 0, longitude 0 gives
        // -90. Without a valid present point the globe keeps its last turn.
        globeContainer()->setEulerAngles(
            QVector3D(0.0f, static_cast<float>(presentX * 360.0 / OVERLAY_WIDTH - 90.0), 0.0f));
    }
}

// The overlay parts go first, because the base die drops the globe container that the sphere has
// to be removed from. The base call comes last and also sets the dead flag, which makes a second
// call return at once.
void IssLivemap::die()
{
    if (dead())
        return;
    pause(true);
    if (overlaySphere_) {
        if (globeContainer())
            globeContainer()->removeChild(overlaySphere_.get());
        overlaySphere_->dispose();
    }
    if (overlayTexture_)
        overlayTexture_->dispose();
    overlaySphere_.reset();
    overlayTexture_.reset();
    overlay_.reset();
    marker_.reset();
    surface_.reset();
    GlobeScene::die();
}

} // namespace sky
