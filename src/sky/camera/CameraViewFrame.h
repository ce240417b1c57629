#pragma once

#include "astro/Vector3.h"
#include "platform/scene3d/Camera3D.h"
#include "platform/scene3d/CameraTexture.h"
#include "platform/scene3d/Object3D.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/View3D.h"
#include "toolkit/layout/LayoutItem.h"
#include "toolkit/utils/Ticker.h"

#include <QMatrix4x4>
#include <QPointF>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace app {
class Model;
class PageBase;
class TextItem;
} // namespace app

namespace toolkit {
class LayoutGroup;
}

namespace platform {
class CameraFeed;
}

namespace sky {

// The frame shared by the orientation-steered views (ISS position, next pass,
// sky): the scene frame (x east, y up, z north, observer and camera at the
// origin), the camera that copies the device orientation every frame, the
// horizon ring, the projection of a scene point to the page, the edge
// indicator's angle and fade, the live camera picture, and the page set-up
// they all make.
//
// The static functions are the pure pieces; an instance holds one view's
// scene, camera, 3D view (in a full-size layout box), horizon ring and camera
// picture. Its owner (the page) calls dispose() when its content is
// destroyed; the destructor does the same, and each release happens once.
//
//     frame_ = std::make_unique<CameraViewFrame>(*this);   // after commonSetUp
//     addLayoutChild(frame_->box());
//     frame_->addHorizon();
//     frame_->addCamBg();                  // the ISS views only
//     // per frame:
//     frame_->copyOrientation();
//     if (auto ind = frame_->indicator(target, anchor)) arrow->setRotation(ind->rotation);
//     frame_->view()->render();
class CameraViewFrame {
public:
    static constexpr double HORIZON_RADIUS = 1390.0;
    static constexpr int HORIZON_POINTS = 18;
    static constexpr std::uint32_t HORIZON_COLOR = 0x8294A6;
    static constexpr float HORIZON_THICKNESS = 4.0f;
    // A projected point whose |w| is below this counts as behind the camera.
    static constexpr double MIN_W = 1e-6;
    // The live camera picture's texture size.
    static constexpr int CAMERA_TEXTURE_SIZE = 256;
    // The opacity of the ISS views' bottom bar.
    static constexpr double BAR_OPACITY = 0.85;

    // The scene point at radius r for an observer-frame vector v (x east,
    // y north, z up): (r·x/|v|, r·z/|v|, r·y/|v|). Not finite (all three
    // not a number) for a zero or non-finite vector.
    static QVector3D get3DPos(double radius, const astro::Vector3& v);
    // The horizon ring: 17 segments joining 18 points on a circle of radius
    // 1390 (the last point equals the first), in a container turned 90
    // degrees about X so the circle lies in the plane y = 0.
    static platform::scene3d::Object3DPtr makeHorizon();
    // A scene point on the page (pixels, y down) through the view-projection
    // matrix: sx = n.x·hw + hw, sy = −n.y·hh + hh with n = (q.x, q.y)/q.w.
    // A point behind the camera comes out mirrored through the centre; one
    // with |q.w| < MIN_W counts as behind at a finite point. Not finite for a
    // point that is not.
    static QPointF getStagePosition(const QMatrix4x4& viewProjection, const QVector3D& point, int hw, int hh);
    // The angle in degrees from the anchor to the target point,
    // atan2(dy, dx) brought into [−180, 180) with a floored modulo (180 and
    // −180 both give −180).
    static double getAngle(QPointF anchor, QPointF target);
    // The indicator's rotation (0 up the screen, clockwise positive): the
    // angle + 90 when the target is in front (facing ≥ 0), − 90 behind.
    static double indicatorRotation(double angle, double facing);
    // One frame of the indicator's fade: a tenth of the way toward 0 when
    // facing > threshold (the scene shows the target itself), else toward 1.
    static double fadeStep(double alpha, double facing, double threshold);
    // The page set-up of every orientation-steered view: lays the page out,
    // switches its scroll box off, hides the app background (the page's and
    // that of the page area it is shown in), shows the logo and the back
    // button in the action bar, and enables the orientation source.
    static void commonSetUp(app::PageBase& page);
    // When the view's content is destroyed: disables the orientation source
    // and shows the backgrounds again.
    static void commonTearDown(app::PageBase& page);
    // Shows or hides the backgrounds of the page and its layout ancestors.
    static void showBackgrounds(toolkit::LayoutItem& page, bool show);
    // When an ISS view starts to fade out: its per-frame step is removed, the
    // camera picture stopped (the view keeps its last frame) and the
    // backgrounds shown again for the slides, as every page change shows
    // them. frame: none while the view has not built its 3D part.
    static void fadeOutStart(app::PageBase& page, const toolkit::Ticker::Callback& frameStep, CameraViewFrame* frame);

    // The ISS views' bottom bar: a horizontal group 100 % wide on the dark
    // panel, margins of 2 × PADDING on every side, at the bottom of the page,
    // opacity 0.85, holding the text items in order.
    static std::shared_ptr<toolkit::LayoutGroup>
    makeBottomBar(const std::vector<std::shared_ptr<app::TextItem>>& items);
    // The items' texts in order.
    static std::vector<QString> barTexts(const std::vector<std::shared_ptr<app::TextItem>>& items);
    // The ISS's direction at the instant (ms) from the stored element set, for
    // the observer at lat/lng (degrees), as a unit scene vector (get3DPos).
    static QVector3D issDirection(app::Model& model, double timeMs, double lat, double lng);

    // The scene, a camera with the engine's default lens at the origin and a
    // 3D view holding both in a box of 100 % × 100 %, sized by the page's
    // laid-out size (truncated to whole pixels, half sizes too).
    explicit CameraViewFrame(const toolkit::LayoutItem& page);
    ~CameraViewFrame();
    CameraViewFrame(const CameraViewFrame&) = delete;
    CameraViewFrame& operator=(const CameraViewFrame&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    int halfWidth() const { return halfWidth_; }
    int halfHeight() const { return halfHeight_; }
    const platform::scene3d::Scene3DPtr& scene() const { return scene_; }
    const platform::scene3d::Camera3DPtr& camera() const { return camera_; }
    const platform::scene3d::View3DPtr& view() const { return view_; }
    // The full-size box showing the 3D view; the page adds it.
    const toolkit::LayoutItemPtr& box() const { return box_; }

    // Builds the horizon ring into the scene (once).
    void addHorizon();
    const platform::scene3d::Object3DPtr& horizon() const { return horizon_; }

    // Sets the camera's transform to a copy of the orientation source's matrix.
    void copyOrientation();
    // A scene point on the page, with the camera as it stands.
    QPointF getStagePosition(const QVector3D& point) const;

    struct Indicator {
        double rotation; // degrees, finite
        double facing;   // the camera's forward vector · the target
    };
    // The edge indicator for a unit target direction seen from the anchor
    // (page pixels); none when the target or its projection is not finite.
    std::optional<Indicator> indicator(const QVector3D& target, QPointF anchor) const;

    // The live camera picture as the view's background: the runtime's
    // camera, capture size W × H, texture 256, started at once, no
    // smoothing, upright in portrait. A camera that fails leaves the black
    // background; the reason goes to the log.
    void addCamBg();
    // Stops the camera picture (the view keeps its last frame).
    void stopCamBg();
    // Releases the camera picture and the camera, once.
    void releaseCamBg();
    const platform::scene3d::CameraTexturePtr& camBg() const { return camBg_; }

    // Takes one of the view's own 3D objects (a path, a marker, a label) out
    // of the scene and releases it; none: nothing.
    void disposeObject(const platform::scene3d::Object3DPtr& object);

    // Removes and releases the horizon ring and the camera picture,
    // disposes of the 3D view and takes its box off the page. Once.
    void dispose();
    bool disposed() const { return disposed_; }

private:
    void logCameraError();

    int width_ = 0;
    int height_ = 0;
    int halfWidth_ = 0;
    int halfHeight_ = 0;
    platform::scene3d::Scene3DPtr scene_;
    platform::scene3d::Camera3DPtr camera_;
    platform::scene3d::View3DPtr view_;
    toolkit::LayoutItemPtr box_;
    platform::scene3d::Object3DPtr horizon_;
    std::shared_ptr<platform::CameraFeed> cameraFeed_;
    platform::scene3d::CameraTexturePtr camBg_;
    bool cameraErrorLogged_ = false;
    bool disposed_ = false;
};

} // namespace sky
