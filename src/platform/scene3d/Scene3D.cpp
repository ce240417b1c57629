#include "platform/scene3d/Scene3D.h"

namespace platform::scene3d {

Scene3D::Scene3D() = default;

} // namespace platform::scene3d
