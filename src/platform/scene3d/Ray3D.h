#pragma once

#include <QMatrix4x4>
#include <QVector3D>

#include <optional>

namespace platform::scene3d {

// A ray origin + t · direction (direction not necessarily of unit length;
// t measures in multiples of it). Used for picking.
struct Ray3D {
    QVector3D origin;
    QVector3D direction;

    QVector3D at(float t) const { return origin + t * direction; }
    // The same ray in another space (points and directions mapped by m);
    // t values stay comparable between the two spaces.
    Ray3D transformed(const QMatrix4x4& m) const;

    // Smallest t >= 0 at which the ray meets the sphere, if any. A ray that
    // starts inside meets it where it leaves.
    std::optional<float> intersectSphere(const QVector3D& centre, float radius) const;
    // t >= 0 at which the ray meets the plane through `point` with the
    // normal; `frontOnly` ignores a plane met from behind (the normal side is
    // the front).
    std::optional<float> intersectPlane(const QVector3D& point, const QVector3D& normal, bool frontOnly) const;
};

} // namespace platform::scene3d
