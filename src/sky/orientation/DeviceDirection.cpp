#include "sky/orientation/DeviceDirection.h"

#include "platform/Runtime.h"
#include "platform/device/MotionEvent.h"

#include <QQuaternion>

#include <cmath>

namespace sky {

namespace {
std::weak_ptr<DeviceDirection>& instance()
{
    static std::weak_ptr<DeviceDirection> source;
    return source;
}
} // namespace

DeviceDirection& DeviceDirection::getInstance()
{
    if (const std::shared_ptr<DeviceDirection> source = instance().lock())
        return *source;
    auto source = std::make_shared<DeviceDirection>();
    platform::Runtime::instance().attach(source);
    instance() = source;
    return *source;
}

bool DeviceDirection::isSupported()
{
    return platform::MotionSensor::isSupported();
}

DeviceDirection::DeviceDirection() : sensor_(std::make_unique<platform::MotionSensor>())
{
    frameStep_ = toolkit::Ticker::Callback([this] {
        platform::Event update(UPDATE);
        dispatchEvent(update);
    });
}

DeviceDirection::~DeviceDirection()
{
    setEnabled(false);
}

void DeviceDirection::setEnabled(bool on)
{
    if (on == enabled_)
        return;
    enabled_ = on;
    if (on) {
        platform::ListenerOptions options;
        options.owner = lifeRef();
        readingListener_ = sensor_->addEventListener(
            platform::MotionSensor::UPDATE,
            [this](platform::Event& e) {
                if (const auto* motion = e.as<platform::MotionEvent>())
                    onReading(motion->reading());
            },
            options);
        sensor_->start();
        toolkit::Ticker::add(frameStep_, {}, lifeRef());
    } else {
        sensor_->removeEventListener(readingListener_);
        readingListener_ = 0;
        sensor_->stop();
        toolkit::Ticker::remove(frameStep_);
    }
}

void DeviceDirection::die()
{
    setEnabled(false);
}

QMatrix4x4 DeviceDirection::matrixOf(const platform::MotionReading& reading)
{
    // The reading turns the device's axes (x right, y top edge, z out of the
    // screen) into east-north-up. The scene swaps north and up (a mirror), so
    // the same turn in the scene's axes is the quaternion with its vector part
    // swapped the same way and negated. The camera's axes are the device's
    // with z flipped (it looks out of the back); that flip followed by the
    // swap is the quarter turn about X, appended after the quaternion's turn.
    QQuaternion q(static_cast<float>(reading.w), static_cast<float>(-reading.x), static_cast<float>(-reading.z),
                  static_cast<float>(-reading.y));
    const float length = q.length();
    if (!std::isfinite(length) || length == 0.0f)
        return QMatrix4x4();
    q /= length;
    QMatrix4x4 m(q.toRotationMatrix());
    m.rotate(90.0f, 1.0f, 0.0f, 0.0f);
    return m;
}

void DeviceDirection::onReading(const platform::MotionReading& reading)
{
    const float length = static_cast<float>(
        std::sqrt(reading.w * reading.w + reading.x * reading.x + reading.y * reading.y + reading.z * reading.z));
    if (!std::isfinite(length) || length == 0.0f)
        return;
    orientation_ = matrixOf(reading);
}

} // namespace sky
