/*
 * Builds one 3D view of a lit earth and animates it from the frame event until it is taken down.
 * buildScene creates the objects once, pause attaches or removes the listeners, and renderFrame
 * turns the stored drag state into camera, light and glow angles before rendering. The press and
 * release handlers only record points and flags; the movement itself happens in renderFrame.
 * camTilt_ is kept without tiltOffset_, which is added only when the angle is handed to the camera
 * controller. After die the built objects are gone, so the entry points test dead_ or the pointers
 * first.
 */
#include "sky/globe/GlobeScene.h"

#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/display/Stage.h"
#include "platform/events/Event.h"
#include "platform/graphics/NamedBitmaps.h"
#include "platform/input/MouseEvent.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/CubeTexture.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/SphereGeometry.h"
#include "platform/scene3d/TextureMaterial.h"

#include <algorithm>
#include <cmath>

namespace sky {

namespace s3d = platform::scene3d;

namespace {

std::shared_ptr<s3d::BitmapTexture> texture(std::shared_ptr<platform::BitmapData> bitmap)
{
    return std::make_shared<s3d::BitmapTexture>(std::move(bitmap));
}

// The drag's reach in pixels at the current scaling (60 master pixels).
double dragLimit()
{
    // A scaling that is not finite counts as 1, so the clamp bounds in renderFrame stay finite; a
    // scaling of 1.5 gives 90 pixels.
    const double scaling = app::StyleDefinition::SCALING();
    return 60.0 * (std::isfinite(scaling) ? scaling : 1.0);
}

} // namespace

GlobeScene::GlobeScene(double width, double height, double offsetY, double tiltOffset, double tiltRange)
    : width_(width),
      height_(height),
      offsetY_(std::isfinite(offsetY) ? offsetY : 0.0),
      tiltOffset_(std::isfinite(tiltOffset) ? tiltOffset : 0.0),
      tiltRange_(tiltRange)
{
}

GlobeScene::~GlobeScene() = default;

// Does nothing when a view exists or the scene is dead, so the objects are made at most once. The
// light must exist before the earth and cloud materials, which take it as their light.
void GlobeScene::buildScene(bool separateGlow)
{
    if (view_ || dead_)
        return;
    scene_ = platform::create<s3d::Scene3D>();
    camera_ = platform::create<s3d::Camera3D>();
    camera_->lens().farPlane = 100000.0f;
    view_ = platform::create<s3d::View3D>(scene_, camera_);
    view_->setAntiAlias(2);
    addChild(view_);

    // With a range of 30 and an offset of 10 the tilt runs from -20 to 40 degrees. The light gets
    // the same limits below.
    const auto minTilt = static_cast<float>(-tiltRange_ + tiltOffset_);
    const auto maxTilt = static_cast<float>(tiltRange_ + tiltOffset_);
    cameraController_ = std::make_unique<s3d::OrbitController>(camera_, 180.0f, 0.0f, CAMERA_DISTANCE);
    cameraController_->setTiltLimits(minTilt, maxTilt);

    light_ = platform::create<s3d::PointLight>();
    light_->setColor(0xFFFFFF);
    light_->setAmbient(0.8f);
    light_->setDiffuse(0.8f);
    light_->setSpecular(0.2f);
    // Starts at the camera's pan and tilt but on a smaller circle; renderFrame then copies the
    // camera's pan to it each frame.
    lightController_ = std::make_unique<s3d::OrbitController>(light_, 180.0f, 0.0f, LIGHT_DISTANCE);
    lightController_->setTiltLimits(minTilt, maxTilt);
    scene_->addChild(light_);

    skyBox_ = platform::create<s3d::SkyBox>(std::make_shared<s3d::CubeTexture>(
        platform::NamedBitmaps::load("PosX1"), platform::NamedBitmaps::load("NegX1"),
        platform::NamedBitmaps::load("PosY1"), platform::NamedBitmaps::load("NegY1"),
        platform::NamedBitmaps::load("PosZ1"), platform::NamedBitmaps::load("NegZ1")));
    scene_->addChild(skyBox_);

    globeContainer_ = platform::create<s3d::Object3D>();
    globeContainer_->setY(static_cast<float>(-offsetY_));
    scene_->addChild(globeContainer_);
    if (separateGlow) {
        glowContainer_ = platform::create<s3d::Object3D>();
        glowContainer_->setY(static_cast<float>(-offsetY_));
        scene_->addChild(glowContainer_);
    } else {
        // Both pointers name one object here, so die has to compare them before it detaches the
        // glow container.
        glowContainer_ = globeContainer_;
    }

    auto earthMaterial = std::make_shared<s3d::TextureMaterial>(texture(platform::NamedBitmaps::load("EAT")));
    earthMaterial->setAmbientColor(0xFFFFFF);
    earthMaterial->setAmbient(1.0f);
    earthMaterial->setLight(light_);
    earthMaterial->setSpecularMap(texture(platform::NamedBitmaps::load("EAS")));
    earthMaterial->setGloss(40.0f);
    earth_ = platform::create<s3d::Mesh>(std::make_shared<s3d::SphereGeometry>(EARTH_RADIUS, 32, 24), earthMaterial);

    auto cloudMaterial = std::make_shared<s3d::TextureMaterial>(texture(platform::NamedBitmaps::load("TextureClouds")));
    cloudMaterial->setAlphaBlending(true);
    cloudMaterial->setAmbientColor(0xFFFFFF);
    cloudMaterial->setAmbient(1.0f);
    cloudMaterial->setLight(light_);
    cloudMaterial->setGloss(40.0f);
    clouds_ = platform::create<s3d::Mesh>(std::make_shared<s3d::SphereGeometry>(CLOUDS_RADIUS, 32, 24), cloudMaterial);

    auto glowMaterial = std::make_shared<s3d::TextureMaterial>(texture(platform::NamedBitmaps::load("Glow")));
    glowMaterial->setAlphaBlending(true);
    glowMaterial->setBothSides(true);
    glowPlane_ = platform::create<s3d::Mesh>(std::make_shared<s3d::PlaneGeometry>(GLOW_SIZE, GLOW_SIZE, 2, 2, true),
                                             glowMaterial);

    // Transparent meshes at the same distance keep this order: the clouds first, so that
    // whatever the variants add to the container later draws over them.
    globeContainer_->addChild(clouds_);
    globeContainer_->addChild(earth_);
    glowContainer_->addChild(glowPlane_);

    // The engine's default view size until the first resizeTo.
    if (width_ + height_ > 0 && std::isfinite(width_ + height_))
        resizeTo(width_, height_);
}

// Stopping also ends a drag in progress, and zeroing frameListener_ is what makes paused() true.
// Starting clears running_, so that markRunning can send RENDER_START again. Repeated calls with
// false add no second listener, since both ids are tested first.
void GlobeScene::pause(bool paused)
{
    if (dead_)
        return;
    if (paused) {
        removeEventListener(frameListener_);
        frameListener_ = 0;
        removeEventListener(pressListener_);
        pressListener_ = 0;
        stopPressListening();
        dragging_ = false;
        return;
    }
    running_ = false;
    startFrames();
    if (!pressListener_) {
        platform::ListenerOptions options;
        options.owner = lifeRef();
        pressListener_ = addEventListener(
            platform::MouseEvent::MOUSE_DOWN,
            [this](platform::Event& e) {
                if (const auto* m = e.as<platform::MouseEvent>())
                    onPress(globalToLocal(m->stagePoint()));
            },
            options);
    }
}

void GlobeScene::startFrames()
{
    if (frameListener_ || dead_)
        return;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    frameListener_ = addEventListener(
        platform::Event::ENTER_FRAME, [this](platform::Event&) { renderFrame(); }, options);
}

// Takes a snapshot that renderFrame measures the whole drag against. The tilt comes from camTilt_
// and not from the controller, whose angle already contains tiltOffset_; otherwise the offset
// would be added twice.
void GlobeScene::onPress(QPointF local)
{
    if (dead_ || !cameraController_)
        return;
    panAtPress_ = cameraController_->panAngle();
    tiltAtPress_ = camTilt_;
    pressPoint_ = local;
    releasePoint_.reset();
    dragging_ = true;
    // Drops the listener of an earlier press that saw no release, before its id is overwritten
    // below.
    stopPressListening();
    platform::Stage* st = stage();
    if (!st)
        return;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // The release is awaited on the stage, so a drag also ends when the pointer has left the scene
    // by then.
    releaseListener_ = st->addEventListener(
        platform::MouseEvent::MOUSE_UP,
        [this](platform::Event& e) {
            if (const auto* m = e.as<platform::MouseEvent>())
                onRelease(globalToLocal(m->stagePoint()));
        },
        options);
}

void GlobeScene::onRelease(QPointF local)
{
    stopPressListening();
    releasePoint_ = local;
    dragging_ = false;
}

// Removes the pending release listener. The stage is taken from the runtime instead of stage(), so
// this does not depend on the scene still being in the display tree. Without a runtime only the id
// is cleared.
void GlobeScene::stopPressListening()
{
    if (!releaseListener_)
        return;
    if (platform::Runtime* rt = platform::Runtime::current())
        rt->stage().removeEventListener(releaseListener_);
    releaseListener_ = 0;
}

void GlobeScene::renderFrame()
{
    if (dead_ || !view_ || !cameraController_)
        return;
    // Angles are computed from the press values, not added up per frame, so moving the pointer
    // back restores the earlier view. At scaling 1, a drag of 50 pixels right and 100 down pans by
    // 15 degrees and, with the base 0.3 per pixel, tilts by 60 * 0.3 = 18.
    if (dragging_) {
        const QPointF pointer = mousePosition();
        const double limit = dragLimit();
        const double dy = std::clamp(pointer.y() - pressPoint_.y(), -limit, limit);
        const double pan = 0.3 * (pointer.x() - pressPoint_.x()) + panAtPress_;
        // std::clamp lets a NaN through, so it is caught here; the previous angles then stay.
        if (std::isfinite(pan) && std::isfinite(dy)) {
            cameraController_->setPanAngle(static_cast<float>(pan));
            camTilt_ = tiltPerPixel() * dy + tiltAtPress_;
        }
    } else {
        // An eighth of the tilt goes each frame: 16 becomes 14, then 12.25. The camera thus
        // settles at tiltOffset_.
        if (tiltSpringsBack())
            camTilt_ -= camTilt_ / 8.0;
        cameraController_->setPanAngle(cameraController_->panAngle() + 0.1f);
    }
    cameraController_->setTiltAngle(static_cast<float>(camTilt_ + tiltOffset_));
    clouds_->setRotationY(clouds_->rotationY() - 0.05f);
    // The camera's scene position is mapped into the glow container's own space, because the
    // plane's lookAt target has to allow for that container's shift and turn.
    glowPlane_->lookAt(glowContainer_->sceneTransform().inverted().map(camera_->scenePosition()));
    lightController_->setPanAngle(cameraController_->panAngle());
    // Must follow the camera's setTiltAngle, since a variant's lightTilt may read the angle back
    // from the camera controller.
    lightController_->setTiltAngle(static_cast<float>(lightTilt()));

    // A tap resolved here may lead to this scene's die, which lets the view go: it is held
    // until its render is over.
    const s3d::View3DPtr view = view_;
    // Rendering may also destroy this object, so self is tested before dead_, which is a member
    // and may be read only while the object lives.
    const platform::LifeRef self = identityRef();
    view->render();
    if (!self.alive() || dead_)
        return;
    // Counting from 0, the first two frames raise the counter to 1 and 2, and the third calls
    // markRunning.
    if (frameCounter_ > 1)
        markRunning();
    else
        ++frameCounter_;
}

// The flag is set before the event goes out, so frames rendered from a listener do not send it
// again. The dispatch comes last because a listener may call die.
void GlobeScene::markRunning()
{
    if (running_)
        return;
    frameCounter_ = 0;
    running_ = true;
    platform::Event e(RENDER_START);
    dispatchEvent(e);
}

// The size is stored even before there is a view; buildScene applies it later. Testing the sum
// catches a NaN or an infinity in either value.
void GlobeScene::resizeTo(double width, double height)
{
    const double sum = width + height;
    if (sum == 0.0 || !std::isfinite(sum))
        return;
    width_ = width;
    height_ = height;
    if (view_ && !dead_) {
        view_->setWidth(width);
        view_->setHeight(height);
    }
}

void GlobeScene::die()
{
    if (dead_)
        return;
    // Has to come before dead_ is set, because pause returns at once on a dead scene and the
    // listeners would stay.
    pause(true);
    dead_ = true;
    // Without a view buildScene has not run and the pointers below are null. The scene still
    // counts as dead, so it can't be built later.
    if (!view_)
        return;
    // Children are detached before they are disposed, and the pointers are dropped only after
    // that, as the calls in between still use them.
    globeContainer_->removeChild(earth_.get());
    globeContainer_->removeChild(clouds_.get());
    glowContainer_->removeChild(glowPlane_.get());
    scene_->removeChild(globeContainer_.get());
    if (glowContainer_ != globeContainer_)
        scene_->removeChild(glowContainer_.get());
    scene_->removeChild(light_.get());
    scene_->removeChild(skyBox_.get());
    removeChild(view_.get());
    earth_->dispose();
    clouds_->dispose();
    glowPlane_->dispose();
    light_->dispose();
    skyBox_->dispose();
    globeContainer_->dispose();
    glowContainer_->dispose();
    view_->dispose();
    cameraController_.reset();
    lightController_.reset();
    earth_.reset();
    clouds_.reset();
    glowPlane_.reset();
    light_.reset();
    skyBox_.reset();
    globeContainer_.reset();
    glowContainer_.reset();
    camera_.reset();
    scene_.reset();
    view_.reset();
}

} // namespace sky
