#pragma once

#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/PointLight.h"

#include <cstdint>

namespace platform::scene3d {

// A textured surface, unlit (the picture as it is) or, with a light, lit by
// that one point light (see PointLight for the model) with an optional
// specular map whose red channel scales the highlight per pixel. Textures
// are sampled without mip-maps.
class TextureMaterial : public Material {
public:
    explicit TextureMaterial(BitmapTexturePtr texture = nullptr, bool smooth = true, bool repeat = false);

    const BitmapTexturePtr& texture() const { return texture_; }
    void setTexture(BitmapTexturePtr t) { texture_ = std::move(t); }
    // Smooth (bilinear) or nearest-pixel filtering.
    bool smooth() const { return smooth_; }
    void setSmooth(bool v) { smooth_ = v; }
    // Repeats the picture beyond texture coordinates 0..1 (else clamps).
    bool repeat() const { return repeat_; }
    void setRepeat(bool v) { repeat_ = v; }

    // Null: unlit.
    const PointLightPtr& light() const { return light_; }
    void setLight(PointLightPtr light) { light_ = std::move(light); }
    // 0xRRGGBB.
    std::uint32_t ambientColor() const { return ambientColor_; }
    void setAmbientColor(std::uint32_t rgb) { ambientColor_ = rgb & 0xFFFFFFu; }
    float ambient() const { return ambient_; }
    void setAmbient(float v) { ambient_ = v; }
    float specular() const { return specular_; }
    void setSpecular(float v) { specular_ = v; }
    // Exponent of the highlight: higher is smaller and sharper.
    float gloss() const { return gloss_; }
    void setGloss(float v) { gloss_ = v; }
    const BitmapTexturePtr& specularMap() const { return specularMap_; }
    void setSpecularMap(BitmapTexturePtr t) { specularMap_ = std::move(t); }

    void dispose() override;

private:
    BitmapTexturePtr texture_;
    bool smooth_;
    bool repeat_;
    PointLightPtr light_;
    std::uint32_t ambientColor_ = 0xFFFFFF;
    float ambient_ = 1.0f;
    float specular_ = 1.0f;
    float gloss_ = 50.0f;
    BitmapTexturePtr specularMap_;
};

using TextureMaterialPtr = std::shared_ptr<TextureMaterial>;

} // namespace platform::scene3d
