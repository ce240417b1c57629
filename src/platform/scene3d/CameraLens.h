#pragma once

#include <QMatrix4x4>

namespace platform::scene3d {

// A perspective projection. The camera looks along its local +z with +y up;
// the matrix maps its view space to OpenGL clip space (x right, y up, depth
// -1 at the near plane, +1 at the far plane).
struct CameraLens {
    // The engine's default lens.
    static constexpr float DEFAULT_FIELD_OF_VIEW = 60.0f;
    static constexpr float DEFAULT_NEAR = 20.0f;
    static constexpr float DEFAULT_FAR = 3000.0f;

    // Vertical field of view, degrees.
    float fieldOfView = DEFAULT_FIELD_OF_VIEW;
    // Distances of the clipping planes, scene units.
    float nearPlane = DEFAULT_NEAR;
    float farPlane = DEFAULT_FAR;
    // Width over height of the view; the view sets it from its size.
    float aspectRatio = 1.0f;

    QMatrix4x4 matrix() const;
};

} // namespace platform::scene3d
