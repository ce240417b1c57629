#include "platform/scene3d/PointLight.h"

namespace platform::scene3d {

PointLight::PointLight() = default;

} // namespace platform::scene3d
