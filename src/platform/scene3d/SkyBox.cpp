#include "platform/scene3d/SkyBox.h"

namespace platform::scene3d {

SkyBox::SkyBox(CubeTexturePtr texture) : texture_(std::move(texture)) {}

void SkyBox::dispose()
{
    Object3D::dispose();
    texture_.reset();
}

} // namespace platform::scene3d
