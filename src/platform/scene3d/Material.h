#pragma once

#include <memory>

namespace platform::scene3d {

// How a mesh's surface is drawn: the settings every material shares.
class Material {
public:
    Material();
    virtual ~Material();
    Material(const Material&) = delete;
    Material& operator=(const Material&) = delete;

    // Blends the surface over what lies behind it (by the picture's alpha and
    // `alpha`); such meshes are drawn after the opaque ones, back to front.
    bool alphaBlending() const { return alphaBlending_; }
    void setAlphaBlending(bool v) { alphaBlending_ = v; }
    // Draws back faces too (otherwise only front faces show).
    bool bothSides() const { return bothSides_; }
    void setBothSides(bool v) { bothSides_ = v; }
    // Opacity 0..1 of the whole surface; below 1 the mesh counts as
    // transparent.
    float alpha() const { return alpha_; }
    void setAlpha(float v);

    bool transparent() const { return alphaBlending_ || alpha_ < 1.0f; }

    // Drops the textures and lights the material holds.
    virtual void dispose();

private:
    bool alphaBlending_ = false;
    bool bothSides_ = false;
    float alpha_ = 1.0f;
};

using MaterialPtr = std::shared_ptr<Material>;

} // namespace platform::scene3d
