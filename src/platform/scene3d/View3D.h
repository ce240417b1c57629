#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/Camera3D.h"
#include "platform/scene3d/PickResult.h"
#include "platform/scene3d/ResourceStamp.h"
#include "platform/scene3d/Scene3D.h"

#include <cstdint>
#include <optional>

namespace platform::scene3d {

// A 3D view: a rectangle of the stage that shows a scene through a camera.
//
// It sits in the display tree like any display object (its position and
// the visibility of its ancestors decide where and whether it shows), but its
// picture is drawn by the host's compositor beneath the whole 2D tree: every
// 3D view first, in tree order, then all 2D content over them. In the 2D
// paint it draws nothing. It takes pointer input over its whole rectangle.
//
// Frame: the view first fills its rectangle with its background colour, then
// the background picture stretched over the whole view (the live camera
// picture), then the scene's sky box, then the opaque meshes and line sets,
// then the transparent meshes from back to front.
//
// render() asks the host for a new frame. It is also when a tap on the view
// is resolved: after the view's own tap ("click") listeners have run, the
// next render() sends MouseEvent3D::CLICK to the pickable mesh under the
// tap, using the camera as it stands then.
//
// GPU resources: the renderer makes the GPU copies of what the view shows
// and keeps them for this view; dispose() (or the view's destruction) lets
// them all go, and they are freed at the start of the next composited frame.
class View3D : public DisplayObject {
public:
    static constexpr int DEFAULT_WIDTH = 640;
    static constexpr int DEFAULT_HEIGHT = 920;

    // Null scene or camera: the view makes its own.
    explicit View3D(Scene3DPtr scene = nullptr, Camera3DPtr camera = nullptr);
    ~View3D() override;

    const Scene3DPtr& scene() const { return scene_; }
    void setScene(Scene3DPtr scene);
    const Camera3DPtr& camera() const { return camera_; }
    void setCamera(Camera3DPtr camera);

    // The view's size in stage pixels (not a scale): the camera's aspect
    // ratio follows it. Made with the stage's size, or 640 × 920 without one.
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double w) override;
    void setHeight(double h) override;

    // 0xRRGGBB filled behind everything the view draws.
    std::uint32_t backgroundColor() const { return backgroundColor_; }
    void setBackgroundColor(std::uint32_t rgb) { backgroundColor_ = rgb & 0xFFFFFFu; }
    // A picture stretched over the whole view behind the scene (null: none).
    const BitmapTexturePtr& background() const { return background_; }
    void setBackground(BitmapTexturePtr texture) { background_ = std::move(texture); }
    // Multisampling level asked for (0, 2, 4, 16). The compositor's targets
    // are multisampled (4 samples) and every view draws with them.
    int antiAlias() const { return antiAlias_; }
    void setAntiAlias(int level) { antiAlias_ = level; }

    // Resolves a pending tap and asks for a new composited frame.
    void render();
    // How often render() ran.
    int renderCount() const { return renderCount_; }

    // Frees every GPU resource the view made, drops scene, camera and
    // background and takes the view off its parent. It draws nothing after.
    void dispose();
    bool disposed() const { return disposed_; }

    // A scene point in view pixels (y down, origin top-left of the view).
    // Points behind the camera come out mirrored through the centre.
    QPointF project(const QVector3D& scenePoint) const;
    // The ray from the camera through a point of the view (view pixels).
    Ray3D rayAt(QPointF viewPoint) const;
    // The nearest visible pickable mesh under a point of the view.
    std::optional<PickResult> pickAt(QPointF viewPoint) const;

    QRectF contentBounds() const override { return QRectF(0, 0, width_, height_); }
    bool hitContent(QPointF local) const override { return contentBounds().contains(local); }
    bool isInteractive() const override { return true; }

    // For the renderer: the key and lifetime of this view's GPU copies.
    const ResourceStamp& gpuStamp() const { return gpuStamp_; }

private:
    void fitLens();

    Scene3DPtr scene_;
    Camera3DPtr camera_;
    double width_;
    double height_;
    std::uint32_t backgroundColor_ = 0x000000;
    BitmapTexturePtr background_;
    int antiAlias_ = 0;
    int renderCount_ = 0;
    bool disposed_ = false;
    std::optional<QPointF> pendingTap_;
    ResourceStamp gpuStamp_;
};

using View3DPtr = std::shared_ptr<View3D>;

} // namespace platform::scene3d
