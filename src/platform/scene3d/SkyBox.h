#pragma once

#include "platform/scene3d/CubeTexture.h"
#include "platform/scene3d/Object3D.h"

namespace platform::scene3d {

// A cube map drawn infinitely far away around the camera, behind everything
// else of the scene (and over the view's background picture). Only the
// camera's rotation matters; the sky box's own transform is not used. A
// scene shows its first visible sky box.
class SkyBox : public Object3D {
public:
    explicit SkyBox(CubeTexturePtr texture = nullptr);

    const CubeTexturePtr& texture() const { return texture_; }
    void setTexture(CubeTexturePtr t) { texture_ = std::move(t); }

    void dispose() override;

private:
    CubeTexturePtr texture_;
};

using SkyBoxPtr = std::shared_ptr<SkyBox>;

} // namespace platform::scene3d
