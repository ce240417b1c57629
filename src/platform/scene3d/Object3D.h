#pragma once

#include "platform/events/EventDispatcher.h"

#include <QMatrix4x4>
#include <QQuaternion>
#include <QVector3D>

#include <memory>
#include <vector>

namespace platform::scene3d {

// A node of a 3D scene: position, rotation and scale relative to its parent,
// visibility, and ordered children.
//
// Frames: scene units, left-handed axes (x right, y up, z away from a default
// camera); an object's local +z is its forward axis, +y its up axis.
// Rotation is kept as Euler angles in degrees and applied z first, then x,
// then y (heading): R = Ry · Rx · Rz. A transform set from a matrix keeps the
// matrix's rotation exactly and reports Euler angles that rebuild it.
//
// Ownership: like the display tree, a parent owns its children through
// shared_ptrs and a child knows its parent by a raw back-pointer that the
// parent clears when it lets the child go or dies. Make nodes with
// platform::create<T>() or std::make_shared.
class Object3D : public EventDispatcher {
public:
    Object3D();
    ~Object3D() override;

    // Position in the parent's space, scene units.
    float x() const { return position_.x(); }
    float y() const { return position_.y(); }
    float z() const { return position_.z(); }
    void setX(float v) { position_.setX(v); }
    void setY(float v) { position_.setY(v); }
    void setZ(float v) { position_.setZ(v); }
    QVector3D position() const { return position_; }
    void setPosition(const QVector3D& p) { position_ = p; }

    // Euler angles in degrees (see above).
    float rotationX() const { return euler_.x(); }
    float rotationY() const { return euler_.y(); }
    float rotationZ() const { return euler_.z(); }
    void setRotationX(float degrees);
    void setRotationY(float degrees);
    void setRotationZ(float degrees);
    QVector3D eulerAngles() const { return euler_; }
    void setEulerAngles(const QVector3D& degrees);
    QQuaternion orientation() const { return rotation_; }

    float scaleX() const { return scale_.x(); }
    float scaleY() const { return scale_.y(); }
    float scaleZ() const { return scale_.z(); }
    void setScaleX(float v) { scale_.setX(v); }
    void setScaleY(float v) { scale_.setY(v); }
    void setScaleZ(float v) { scale_.setZ(v); }
    // The same factor on all three axes.
    void setScale(float v) { scale_ = QVector3D(v, v, v); }

    bool visible() const { return visible_; }
    void setVisible(bool v) { visible_ = v; }
    // Visible itself and every ancestor visible.
    bool visibleInScene() const;

    // Adds at the end; a child held by another parent is taken out there first.
    std::shared_ptr<Object3D> addChild(std::shared_ptr<Object3D> child);
    // Answers the removed child, or null when it is not a child.
    std::shared_ptr<Object3D> removeChild(const Object3D* child);
    void removeChildren();
    const std::vector<std::shared_ptr<Object3D>>& children() const { return children_; }
    int numChildren() const { return static_cast<int>(children_.size()); }
    Object3D* parent() const { return parent_; }
    // The topmost ancestor (this object when it has no parent).
    const Object3D& root() const;

    // Local-to-parent transform.
    QMatrix4x4 transform() const;
    // Sets position, rotation and scale from a local-to-parent matrix made
    // of a translation, a rotation and a (positive or mirroring) scale.
    void setTransform(const QMatrix4x4& m);
    // Local-to-scene transform (through every ancestor).
    QMatrix4x4 sceneTransform() const;
    QVector3D scenePosition() const;

    // Turns the object so that its forward axis (+z) points at `target` and
    // its up axis (+y) lies as close to `up` as possible; both in the
    // parent's space. Nothing happens when the target is the position itself;
    // an up parallel to the viewing direction is replaced by a perpendicular.
    void lookAt(const QVector3D& target, const QVector3D& up = QVector3D(0, 1, 0));

    // Takes the object out of its parent, lets its children go and cuts the
    // listeners it registered. Subclasses also drop what they hold.
    virtual void dispose();

    // Tweenable: x, y, z, rotationX, rotationY, rotationZ, scaleX, scaleY, scaleZ.
    bool tweenGet(const QString& property, double& value) const override;
    bool tweenSet(const QString& property, double value) override;

private:
    QVector3D position_;
    QVector3D euler_;
    QQuaternion rotation_;
    QVector3D scale_ {1, 1, 1};
    bool visible_ = true;
    Object3D* parent_ = nullptr;
    std::vector<std::shared_ptr<Object3D>> children_;
};

using Object3DPtr = std::shared_ptr<Object3D>;

} // namespace platform::scene3d
