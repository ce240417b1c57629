#pragma once

#include "platform/scene3d/Object3D.h"

#include <cstdint>

namespace platform::scene3d {

// A point light: shines from its scene position in every direction, without
// falling off with distance. Materials that use it add
//   ambient:  light colour · ambient · material ambient colour · material ambient
//   diffuse:  light colour · diffuse · max(0, n·l)
//   specular: light colour · specular · material specular · (specular map)
//             · max(0, n·h)^gloss      (Blinn's half vector h)
// The light may be moved by an OrbitController; it need not be in the scene.
class PointLight : public Object3D {
public:
    PointLight();

    // 0xRRGGBB.
    std::uint32_t color() const { return color_; }
    void setColor(std::uint32_t rgb) { color_ = rgb & 0xFFFFFFu; }
    // Strengths, 0 and up.
    float ambient() const { return ambient_; }
    void setAmbient(float v) { ambient_ = v; }
    float diffuse() const { return diffuse_; }
    void setDiffuse(float v) { diffuse_ = v; }
    float specular() const { return specular_; }
    void setSpecular(float v) { specular_ = v; }

private:
    std::uint32_t color_ = 0xFFFFFF;
    float ambient_ = 0.0f;
    float diffuse_ = 1.0f;
    float specular_ = 1.0f;
};

using PointLightPtr = std::shared_ptr<PointLight>;

} // namespace platform::scene3d
