#pragma once

#include "platform/scene3d/Geometry.h"

#include <QPointF>

#include <optional>

namespace platform::scene3d {

// A flat rectangle of width × height scene units in segmentsW × segmentsH
// cells.
//
// Lying (the default) it spans local x and z and faces up (+y); upright it
// spans x and y and faces -z, toward a camera in front of it that looks
// along +z, which sees the picture unmirrored; from behind it shows
// mirrored. The origin is the point of the rectangle that sits at the local
// origin, measured from the rectangle's top-left corner as its front viewer
// sees it (x to the right, y down, scene units; the picture's top-left has
// texture coordinate (0, 0)); by default the centre.
class PlaneGeometry : public Geometry {
public:
    PlaneGeometry(float width = 100.0f, float height = 100.0f, int segmentsW = 1, int segmentsH = 1,
                  bool upright = false, std::optional<QPointF> origin = std::nullopt);

    float width() const { return width_; }
    float height() const { return height_; }
    bool upright() const { return upright_; }
    QPointF origin() const { return origin_; }
    void setOrigin(QPointF origin);
    // The front side's normal in local space.
    QVector3D normal() const { return upright_ ? QVector3D(0, 0, -1) : QVector3D(0, 1, 0); }

    std::optional<float> intersect(const Ray3D& localRay, bool bothSides) const override;

private:
    void build();

    float width_;
    float height_;
    int segmentsW_;
    int segmentsH_;
    bool upright_;
    QPointF origin_;
};

} // namespace platform::scene3d
