#pragma once

#include "platform/scene3d/Material.h"

#include <cstdint>

namespace platform::scene3d {

// A surface of one flat colour, unlit.
class ColorMaterial : public Material {
public:
    explicit ColorMaterial(std::uint32_t rgb = 0xCCCCCC, float alpha = 1.0f);

    // 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }

private:
    std::uint32_t color_;
};

using ColorMaterialPtr = std::shared_ptr<ColorMaterial>;

} // namespace platform::scene3d
