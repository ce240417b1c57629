#pragma once

#include <QVector3D>

#include <memory>

namespace platform::scene3d {

class Mesh;

// The mesh a ray through a view point meets first, and where.
struct PickResult {
    std::shared_ptr<Mesh> mesh;
    // The point hit, in scene space and in the mesh's local space.
    QVector3D scenePosition;
    QVector3D localPosition;
    // Distance from the camera, scene units.
    float distance = 0.0f;
};

} // namespace platform::scene3d
