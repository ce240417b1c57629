#pragma once

#include "platform/scene3d/Geometry.h"
#include "platform/scene3d/Material.h"
#include "platform/scene3d/Object3D.h"

namespace platform::scene3d {

// A geometry drawn with a material. A pickable mesh receives
// MouseEvent3D::CLICK when a tap on a view showing it hits its shape.
class Mesh : public Object3D {
public:
    explicit Mesh(GeometryPtr geometry = nullptr, MaterialPtr material = nullptr);

    const GeometryPtr& geometry() const { return geometry_; }
    void setGeometry(GeometryPtr g) { geometry_ = std::move(g); }
    const MaterialPtr& material() const { return material_; }
    void setMaterial(MaterialPtr m) { material_ = std::move(m); }

    bool pickable() const { return pickable_; }
    void setPickable(bool v) { pickable_ = v; }

    // Also drops the geometry and the material (the GPU copies go with the
    // last reference).
    void dispose() override;

private:
    GeometryPtr geometry_;
    MaterialPtr material_;
    bool pickable_ = false;
};

using MeshPtr = std::shared_ptr<Mesh>;

} // namespace platform::scene3d
