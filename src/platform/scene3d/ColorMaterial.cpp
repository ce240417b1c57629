#include "platform/scene3d/ColorMaterial.h"

namespace platform::scene3d {

ColorMaterial::ColorMaterial(std::uint32_t rgb, float alpha) : color_(rgb & 0xFFFFFFu)
{
    setAlpha(alpha);
}

} // namespace platform::scene3d
