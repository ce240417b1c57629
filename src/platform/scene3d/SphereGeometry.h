#pragma once

#include "platform/scene3d/Geometry.h"

namespace platform::scene3d {

// A UV sphere around the local origin.
//
// Texture mapping (equirectangular): v = 0 at the north pole (+y), v = 1 at
// the south pole; u runs eastward once around: the point at (u, v) lies at
// radius · (sin φ cos θ, cos φ, sin φ sin θ) with θ = 2π u and φ = π v.
// u = 0.75 faces -z, the side a camera at pan 180 sees with no rotation; a
// world map with longitude -180 at its left edge shows longitude 90 east
// there, and turning the sphere by (λ - 90) degrees about y brings
// longitude λ to that side. Seen from outside the picture is not mirrored.
class SphereGeometry : public Geometry {
public:
    // segmentsW around the equator (at least 3), segmentsH from pole to pole
    // (at least 2); radius in scene units.
    explicit SphereGeometry(float radius = 50.0f, int segmentsW = 16, int segmentsH = 12);

    float radius() const { return radius_; }
    int segmentsW() const { return segmentsW_; }
    int segmentsH() const { return segmentsH_; }

    std::optional<float> intersect(const Ray3D& localRay, bool bothSides) const override;

private:
    float radius_;
    int segmentsW_;
    int segmentsH_;
};

} // namespace platform::scene3d
