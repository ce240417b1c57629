#include "platform/scene3d/Ray3D.h"

#include <cmath>

namespace platform::scene3d {

Ray3D Ray3D::transformed(const QMatrix4x4& m) const
{
    return {m.map(origin), m.mapVector(direction)};
}

std::optional<float> Ray3D::intersectSphere(const QVector3D& centre, float radius) const
{
    const QVector3D oc = origin - centre;
    const float a = QVector3D::dotProduct(direction, direction);
    if (a <= 0.0f)
        return std::nullopt;
    const float b = QVector3D::dotProduct(oc, direction);
    const float c = QVector3D::dotProduct(oc, oc) - radius * radius;
    const float disc = b * b - a * c;
    if (disc < 0.0f)
        return std::nullopt;
    const float root = std::sqrt(disc);
    const float near = (-b - root) / a;
    if (near >= 0.0f)
        return near;
    const float far = (-b + root) / a;
    if (far >= 0.0f)
        return far;
    return std::nullopt;
}

std::optional<float> Ray3D::intersectPlane(const QVector3D& point, const QVector3D& normal, bool frontOnly) const
{
    const float denom = QVector3D::dotProduct(normal, direction);
    if (std::abs(denom) < 1e-12f)
        return std::nullopt;
    // Met from the front when the ray runs against the normal.
    if (frontOnly && denom > 0.0f)
        return std::nullopt;
    const float t = QVector3D::dotProduct(normal, point - origin) / denom;
    if (t < 0.0f)
        return std::nullopt;
    return t;
}

} // namespace platform::scene3d
