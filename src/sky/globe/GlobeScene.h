#pragma once

#include "platform/display/Sprite.h"
#include "platform/scene3d/Camera3D.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/Object3D.h"
#include "platform/scene3d/OrbitController.h"
#include "platform/scene3d/PointLight.h"
#include "platform/scene3d/Scene3D.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/View3D.h"

#include <QPointF>
#include <QString>

#include <optional>

namespace sky {

// The 3D Earth in space that both globe scenes share (the globe menu and the
// ISS live map): a sprite holding one 3D view of a sky box, a lit earth
// (radius 300), turning clouds (305) and a glow ring (920 x 920, facing the
// camera), seen by a camera that circles the origin at distance 1250.
//
// Host protocol (a page hosting a globe scene): make it with the page's size,
// init, listen for RENDER_START, wrap it into a 100 % x 100 % layout box and
// add that, pause(false); resizeTo on every layout; die once the page has
// faded out. The 3D picture lies beneath all 2D content, so the host covers
// it with an opaque background until RENDER_START.
//
// Per frame (renderFrame, while not paused): a drag turns the camera (0.3
// degrees of pan per pixel; the tilt by tiltPerPixel() per pixel of a drag
// clamped to +-60 x scaling px), left alone the camera pans 0.1 degrees; the
// clouds turn -0.05 degrees; the glow faces the camera; the light follows
// the camera; the view renders; after the third rendered frame since
// pause(false) RENDER_START is sent, once.
//
// die frees every GPU resource (the view's dispose); die twice, pause before
// init, resizeTo or renderFrame after die do nothing harmful.
class GlobeScene : public platform::Sprite {
public:
    inline static const QString RENDER_START = QStringLiteral("renderStart");

    static constexpr float CAMERA_DISTANCE = 1250.0f;
    static constexpr float LIGHT_DISTANCE = 1000.0f;
    static constexpr float EARTH_RADIUS = 300.0f;
    static constexpr float CLOUDS_RADIUS = 305.0f;
    static constexpr float GLOW_SIZE = 920.0f;

    // tiltRange: the tilt limits are -tiltRange + tiltOffset ... tiltRange + tiltOffset.
    GlobeScene(double width, double height, double offsetY, double tiltOffset, double tiltRange);
    ~GlobeScene() override;

    // true: stops the per-frame step and drag input (and a pending release
    // listener). false: re-arms RENDER_START and starts the per-frame step
    // and press listening unless they already run.
    void pause(bool paused = true);
    bool paused() const { return !frameListener_; }
    // The per-frame step.
    void renderFrame();
    // Stores the size and gives it to the view; nothing when width + height
    // is 0 or not a number.
    void resizeTo(double width, double height);
    // Pauses, detaches and disposes everything. Nothing afterwards.
    virtual void die();
    bool dead() const { return dead_; }

    // For hosts and tests.
    double sceneWidth() const { return width_; }
    double sceneHeight() const { return height_; }
    double offsetY() const { return offsetY_; }
    double tiltOffset() const { return tiltOffset_; }
    double camTilt() const { return camTilt_; }
    bool dragging() const { return dragging_; }
    bool running() const { return running_; }
    int frameCount() const { return frameCounter_; }
    const platform::scene3d::View3DPtr& view() const { return view_; }
    platform::scene3d::OrbitController* cameraController() const { return cameraController_.get(); }
    platform::scene3d::OrbitController* lightController() const { return lightController_.get(); }
    const platform::scene3d::MeshPtr& earth() const { return earth_; }
    const platform::scene3d::MeshPtr& clouds() const { return clouds_; }
    const platform::scene3d::MeshPtr& glowPlane() const { return glowPlane_; }
    const platform::scene3d::PointLightPtr& light() const { return light_; }
    const platform::scene3d::Object3DPtr& globeContainer() const { return globeContainer_; }

protected:
    // Builds camera, view, controllers, light, sky box, earth, clouds and glow
    // plane. separateGlow: the glow plane gets a container of its own that
    // never turns (else it sits in the globe container). Clouds come before
    // the earth in the globe container, so transparent layers added later
    // draw over them at equal distance.
    void buildScene(bool separateGlow);
    // Degrees of tilt per pixel of vertical drag.
    virtual double tiltPerPixel() const { return 0.3; }
    // Left alone, the tilt sinks back toward the offset (else it stays).
    virtual bool tiltSpringsBack() const { return true; }
    // The light's tilt: camTilt (menu) or the camera's clamped tilt (live map).
    virtual double lightTilt() const { return camTilt_; }
    // The pointer's press and release on the component, in its own pixels.
    const QPointF& pressPoint() const { return pressPoint_; }
    const std::optional<QPointF>& releasePoint() const { return releasePoint_; }
    // Starts the per-frame step alone (no press listening).
    void startFrames();
    // The scene root and the glow container, for the variants.
    const platform::scene3d::Scene3DPtr& scene() const { return scene_; }
    const platform::scene3d::Object3DPtr& glowContainer() const { return glowContainer_; }

private:
    void onPress(QPointF local);
    void onRelease(QPointF local);
    void stopPressListening();
    void markRunning();

    double width_;
    double height_;
    double offsetY_;
    double tiltOffset_;
    double tiltRange_;

    platform::scene3d::Scene3DPtr scene_;
    platform::scene3d::Camera3DPtr camera_;
    platform::scene3d::View3DPtr view_;
    std::unique_ptr<platform::scene3d::OrbitController> cameraController_;
    std::unique_ptr<platform::scene3d::OrbitController> lightController_;
    platform::scene3d::PointLightPtr light_;
    platform::scene3d::SkyBoxPtr skyBox_;
    platform::scene3d::Object3DPtr globeContainer_;
    platform::scene3d::Object3DPtr glowContainer_;
    platform::scene3d::MeshPtr earth_;
    platform::scene3d::MeshPtr clouds_;
    platform::scene3d::MeshPtr glowPlane_;

    // Drag state: the pan and camTilt at the press and the press point.
    bool dragging_ = false;
    double camTilt_ = 0.0;
    double panAtPress_ = 0.0;
    double tiltAtPress_ = 0.0;
    QPointF pressPoint_;
    std::optional<QPointF> releasePoint_;

    int frameCounter_ = 0;
    bool running_ = false;
    bool dead_ = false;
    platform::ListenerId frameListener_ = 0;
    platform::ListenerId pressListener_ = 0;
    platform::ListenerId releaseListener_ = 0;
};

} // namespace sky
