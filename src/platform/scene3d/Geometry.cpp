#include "platform/scene3d/Geometry.h"

#include "platform/core/Error.h"

namespace platform::scene3d {

Geometry::Geometry() = default;

Geometry::~Geometry() = default;

QVector3D Geometry::vertexPosition(int i) const
{
    const auto at = static_cast<std::size_t>(i) * FLOATS_PER_VERTEX;
    return {vertices_[at], vertices_[at + 1], vertices_[at + 2]};
}

std::optional<float> Geometry::intersect(const Ray3D&, bool) const
{
    return std::nullopt;
}

void Geometry::clear()
{
    vertices_.clear();
    indices_.clear();
}

int Geometry::addVertex(const QVector3D& p, const QVector3D& n, const QVector2D& uv)
{
    const int index = vertexCount();
    if (index >= MAX_VERTICES)
        throw Error(QStringLiteral("[Geometry] A geometry may have at most 65536 vertices."));
    vertices_.insert(vertices_.end(), {p.x(), p.y(), p.z(), n.x(), n.y(), n.z(), uv.x(), uv.y()});
    return index;
}

void Geometry::addTriangle(int a, int b, int c, const QVector3D& front)
{
    // The axes are left-handed: a triangle its viewer sees counter-clockwise
    // has a cross product pointing away from that viewer.
    const QVector3D pa = vertexPosition(a);
    const QVector3D n = QVector3D::crossProduct(vertexPosition(b) - pa, vertexPosition(c) - pa);
    if (QVector3D::dotProduct(n, front) > 0.0f)
        std::swap(b, c);
    indices_.insert(indices_.end(),
                    {static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b), static_cast<std::uint16_t>(c)});
}

} // namespace platform::scene3d
