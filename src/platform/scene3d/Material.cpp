#include "platform/scene3d/Material.h"

#include <algorithm>

namespace platform::scene3d {

Material::Material() = default;

Material::~Material() = default;

void Material::setAlpha(float v)
{
    alpha_ = std::clamp(v, 0.0f, 1.0f);
}

void Material::dispose() {}

} // namespace platform::scene3d
