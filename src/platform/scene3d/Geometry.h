#pragma once

#include "platform/scene3d/Ray3D.h"
#include "platform/scene3d/ResourceStamp.h"

#include <QVector2D>
#include <QVector3D>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace platform::scene3d {

// Triangles with positions, normals and texture coordinates, in the mesh's
// local space (scene units). Texture coordinates run from (0, 0) at the
// top-left of the picture to (1, 1) at its bottom-right. Front faces wind
// counter-clockwise as their viewer sees them.
class Geometry {
public:
    // Indices are 16 bits wide (OpenGL ES 2.0).
    static constexpr int MAX_VERTICES = 65536;
    // Floats per vertex: position (3), normal (3), texture coordinate (2).
    static constexpr int FLOATS_PER_VERTEX = 8;

    Geometry();
    virtual ~Geometry();
    Geometry(const Geometry&) = delete;
    Geometry& operator=(const Geometry&) = delete;

    // Interleaved vertex data, FLOATS_PER_VERTEX floats per vertex.
    const std::vector<float>& vertexData() const { return vertices_; }
    const std::vector<std::uint16_t>& indices() const { return indices_; }
    int vertexCount() const { return static_cast<int>(vertices_.size()) / FLOATS_PER_VERTEX; }
    int triangleCount() const { return static_cast<int>(indices_.size()) / 3; }
    QVector3D vertexPosition(int i) const;

    // Where a ray in local space first meets the shape (t of the ray), for
    // picking; `bothSides` counts a surface met from behind too. Shapes
    // without a test of their own are never met.
    virtual std::optional<float> intersect(const Ray3D& localRay, bool bothSides) const;

    const ResourceStamp& stamp() const { return stamp_; }

protected:
    void clear();
    // Appends a vertex and answers its index.
    int addVertex(const QVector3D& position, const QVector3D& normal, const QVector2D& uv);
    // Appends a triangle, wound so that its front faces the side `front`
    // points to.
    void addTriangle(int a, int b, int c, const QVector3D& front);
    // The content changed: the GPU copy is rebuilt before its next use.
    void contentChanged() { stamp_.touch(); }

private:
    std::vector<float> vertices_;
    std::vector<std::uint16_t> indices_;
    ResourceStamp stamp_;
};

using GeometryPtr = std::shared_ptr<Geometry>;

} // namespace platform::scene3d
