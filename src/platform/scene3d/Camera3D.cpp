#include "platform/scene3d/Camera3D.h"

#include <cmath>
#include <numbers>

namespace platform::scene3d {

Camera3D::Camera3D() = default;

QMatrix4x4 Camera3D::viewProjection() const
{
    return lens_.matrix() * sceneTransform().inverted();
}

QVector3D Camera3D::forwardVector() const
{
    return sceneTransform().column(2).toVector3D().normalized();
}

QVector3D Camera3D::upVector() const
{
    return sceneTransform().column(1).toVector3D().normalized();
}

QVector3D Camera3D::rightVector() const
{
    return sceneTransform().column(0).toVector3D().normalized();
}

QVector3D Camera3D::project(const QVector3D& scenePoint) const
{
    const QVector4D q = viewProjection() * QVector4D(scenePoint, 1.0f);
    if (q.w() == 0.0f)
        return QVector3D(0, 0, 0);
    return q.toVector3D() / q.w();
}

Ray3D Camera3D::rayThrough(float ndcX, float ndcY) const
{
    // Built from the camera's axes rather than by inverting the projection,
    // which loses precision with a far plane of 100000.
    const QMatrix4x4 m = sceneTransform();
    const QVector3D right = m.column(0).toVector3D().normalized();
    const QVector3D up = m.column(1).toVector3D().normalized();
    const QVector3D forward = m.column(2).toVector3D().normalized();
    const float t = std::tan(lens_.fieldOfView * std::numbers::pi_v<float> / 360.0f);
    const float aspect = lens_.aspectRatio > 0.0f ? lens_.aspectRatio : 1.0f;
    return {m.column(3).toVector3D(), forward + right * (ndcX * t * aspect) + up * (ndcY * t)};
}

} // namespace platform::scene3d
