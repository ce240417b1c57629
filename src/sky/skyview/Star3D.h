#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/TextureMaterial.h"

#include <QString>
#include <QVector3D>

#include <memory>

namespace platform {
class DisplayObjectContainer;
}

namespace sky {

// One sky body as a labelled billboard on the sky sphere: a plane showing
// the body's German name beside the star symbol of the label graphic, hung
// on the symbol, pickable. A tap brings it in to half the radius
// (zoomIn, sending ZOOM_IN_COMPLETE when there) and back (zoomOut).
//
// The label is drawn once, at half size and mirrored (the plane, turned to
// face the viewer, shows its back), into a texture of power-of-two sides:
// the Sun, the Moon and the planets in white, the stars in the graphic's
// own colours. The label graphic is the page's, shared by its billboards;
// the billboard only borrows it while it draws.
class Star3D : public platform::scene3d::Mesh {
public:
    inline static const QString ZOOM_OUT = QStringLiteral("zoomOut");
    inline static const QString ZOOM_IN = QStringLiteral("zoomIn");
    inline static const QString ZOOM_IN_COMPLETE = QStringLiteral("zoomInComplete");
    static constexpr double ZOOM_SECONDS = 0.5;
    static constexpr double MAX_LABEL_HEIGHT = 70.0;
    // The name's size in the label graphic's pixels (half of it in the texture).
    static constexpr double LABEL_TEXT_SIZE = 44.0;
    // Half of the 35 label pixels from the graphic's right edge to the star symbol's centre.
    static constexpr float HANG_X = 17.5f;

    // labelAsset: the label graphic with its text field `txt` to the left of
    // the star symbol, right-aligned.
    Star3D(QString identifier, QString nameGer, QVector3D spherePosition, QVector3D zoomedPosition,
           platform::DisplayObjectContainer& labelAsset);
    ~Star3D() override;

    // A new label graphic (StarAsset) with its text field in place: bold,
    // light blue, right-aligned. Its owner (the page) keeps it while it adds billboards.
    static platform::DisplayObjectPtr createLabelAsset();
    // Whether the identifier names the Sun, the Moon or a planet (exact case).
    static bool isSolarSystemBody(const QString& identifier);
    // The smallest power of two not below the value (1 for values up to 1).
    static int powerOfTwoAtLeast(double value);

    const QString& identifier() const { return identifier_; }
    const QString& nameGer() const { return nameGer_; }
    const QString& zoomState() const { return zoomState_; }
    QVector3D spherePosition() const { return spherePosition_; }
    QVector3D zoomedPosition() const { return zoomedPosition_; }
    const std::shared_ptr<platform::BitmapData>& picture() const { return picture_; }
    // The label rectangle in the graphic's own pixels.
    QRectF labelRect() const { return labelRect_; }

    void zoomIn();
    void zoomOut();
    // Stops the moves, releases picture, texture, material and geometry and
    // makes the billboard unpickable; a second call does nothing.
    void die();
    bool dead() const { return dead_; }

    void dispose() override;

private:
    void drawLabel(platform::DisplayObjectContainer& labelAsset);
    void moveTo(const QVector3D& target, bool announce);

    QString identifier_;
    QString nameGer_;
    QString zoomState_ = ZOOM_OUT;
    QVector3D spherePosition_;
    QVector3D zoomedPosition_;
    QRectF labelRect_;
    std::shared_ptr<platform::BitmapData> picture_;
    platform::scene3d::BitmapTexturePtr texture_;
    platform::scene3d::TextureMaterialPtr labelMaterial_;
    std::shared_ptr<platform::scene3d::PlaneGeometry> plane_;
    bool dead_ = false;
};

using Star3DPtr = std::shared_ptr<Star3D>;

} // namespace sky
