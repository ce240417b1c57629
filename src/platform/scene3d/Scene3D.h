#pragma once

#include "platform/scene3d/Object3D.h"

namespace platform::scene3d {

// The root of a 3D scene: every mesh, line set, light and sky box a view
// shows hangs below it. A scene may be shown by several views at once.
class Scene3D : public Object3D {
public:
    Scene3D();
};

using Scene3DPtr = std::shared_ptr<Scene3D>;

} // namespace platform::scene3d
