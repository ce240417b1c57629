#pragma once

#include "platform/device/MotionReading.h"
#include "platform/device/MotionSensor.h"
#include "platform/events/EventDispatcher.h"
#include "toolkit/utils/Ticker.h"

#include <QMatrix4x4>
#include <QString>

#include <memory>

namespace sky {

// The device orientation source: the motion sensor's readings as one 4 × 4
// rotation that the orientation-steered views copy into their 3D camera every
// frame.
//
// The matrix is a camera transform in the scene frame of those views (x east,
// y up, z north; the engine's left-handed axes): its third column is where the
// device's rear camera looks, its second column the top edge of the screen.
// It is the identity until the first reading (a camera looking due north,
// level) and survives disabling, so a view opened again starts from the last
// reading. One source per runtime (getInstance makes it on first use and the
// runtime keeps it); only the views switch it on and off.
class DeviceDirection : public platform::EventDispatcher {
public:
    // Sent once per display frame while enabled.
    inline static const QString UPDATE = QStringLiteral("dirUpdate");

    static DeviceDirection& getInstance();
    // Whether the device has the motion sensor (the router asks the same).
    static bool isSupported();

    DeviceDirection();
    ~DeviceDirection() override;
    DeviceDirection(const DeviceDirection&) = delete;
    DeviceDirection& operator=(const DeviceDirection&) = delete;

    bool enabled() const { return enabled_; }
    // Starts or stops the sensor and the per-frame "dirUpdate"; setting the
    // value it already has does nothing.
    void setEnabled(bool on);
    // The one matrix object, overwritten in place by every reading.
    const QMatrix4x4& orientation() const { return orientation_; }
    // Always false: no calibration is asked of the user.
    bool needsCalibration() const { return false; }
    // Disables the source.
    void die();

    // The sensor it reads (tests hand readings in through it).
    platform::MotionSensor& sensor() { return *sensor_; }

    // The camera transform of a reading: the unit quaternion (normalised
    // here) taken into the scene's axes, with the quarter turn about X
    // appended that points the camera out of the back of the device.
    static QMatrix4x4 matrixOf(const platform::MotionReading& reading);

private:
    void onReading(const platform::MotionReading& reading);

    std::unique_ptr<platform::MotionSensor> sensor_;
    QMatrix4x4 orientation_;
    bool enabled_ = false;
    platform::ListenerId readingListener_ = 0;
    toolkit::Ticker::Callback frameStep_;
};

} // namespace sky
