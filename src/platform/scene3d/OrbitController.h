#pragma once

#include "platform/scene3d/Object3D.h"

namespace platform::scene3d {

// Moves an object (a camera or a light) on a sphere around a target point
// and keeps it looking at that point.
//
// Angles in degrees. Pan turns about the vertical axis: pan 0 puts the
// object on the target's +z side, pan 90 on its +x side, pan 180 on its -z
// side. Tilt raises the object above the horizontal plane through the
// target (90 straight above). The position is
//   target + distance · (sin pan · cos tilt, sin tilt, cos pan · cos tilt).
// Every change places the object at once (no smoothing); tilt is held
// within its limits, pan is unlimited.
class OrbitController {
public:
    explicit OrbitController(Object3DPtr object = nullptr, float panAngle = 0.0f, float tiltAngle = 0.0f,
                             float distance = 1000.0f);

    const Object3DPtr& object() const { return object_; }
    void setObject(Object3DPtr object);

    // The point looked at, in the object's parent space (scene units).
    QVector3D lookAtPosition() const { return lookAt_; }
    void setLookAtPosition(const QVector3D& p);

    float panAngle() const { return pan_; }
    void setPanAngle(float degrees);
    float tiltAngle() const { return tilt_; }
    // Clamped into the tilt limits.
    void setTiltAngle(float degrees);
    float distance() const { return distance_; }
    void setDistance(float sceneUnits);
    float minTiltAngle() const { return minTilt_; }
    float maxTiltAngle() const { return maxTilt_; }
    // Sets both limits (a reversed pair is put in order) and clamps the tilt.
    void setTiltLimits(float minDegrees, float maxDegrees);

    // Where the object stands for the current angles and distance.
    QVector3D objectPosition() const;
    // Places and turns the object (done by every setter).
    void update();

private:
    Object3DPtr object_;
    QVector3D lookAt_;
    float pan_;
    float tilt_;
    float distance_;
    float minTilt_ = -90.0f;
    float maxTilt_ = 90.0f;
};

} // namespace platform::scene3d
