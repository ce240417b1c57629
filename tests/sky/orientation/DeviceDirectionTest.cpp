/*
 * Feeds sensor angles into the DeviceDirection source and checks the orientation matrix it offers,
 * by way of the directions in which a 3D camera using that matrix looks. Readings count only while
 * the source is enabled, and each one overwrites the same matrix object, while update events
 * follow the frames. The source is a singleton per runtime, so its state carries through a test
 * but starts afresh with a new runtime.
 */
#include "sky/orientation/DeviceDirection.h"

#include "platform/scene3d/Camera3D.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sky::DeviceDirection;

class DeviceDirectionTest : public testsupport::RuntimeTest {
protected:
    // Allows a small difference in each component, since the expected values are rounded, and adds
    // the case's description to a failure.
    static void expectNear(const QVector3D& actual, const QVector3D& expected, const char* what)
    {
        EXPECT_NEAR(actual.x(), expected.x(), 1e-3) << what;
        EXPECT_NEAR(actual.y(), expected.y(), 1e-3) << what;
        EXPECT_NEAR(actual.z(), expected.z(), 1e-3) << what;
    }
    // Forward and up of a camera that copies the source's matrix.
    static std::pair<QVector3D, QVector3D> cameraAxes(const QMatrix4x4& m)
    {
        platform::scene3d::Camera3D camera;
        camera.setTransform(m);
        return {camera.forwardVector(), camera.upVector()};
    }
};

// Sensor angles (x, y, z in degrees) against where the rear camera looks and
// where the screen's top points, in the scene frame (x east, y up, z north).
TEST_F(DeviceDirectionTest, ReadingsSteerTheCameraWhereTheRearCameraLooks)
{
    struct Case {
        double x, y, z;
        QVector3D forward, up;
        const char* what;
    };
    // A worked row: x = 60 tilts the view up from straight down, leaving -cos 60 = -0.5 vertically
    // and sin 60 = 0.866 horizontally. z = -30 turns it 30 degrees towards the east, which splits
    // 0.866 into 0.433 east and 0.75 north. Negative z therefore turns clockwise as seen from
    // above.
    const Case cases[] = {
        {0, 0, 0, {0, -1, 0}, {0, 0, 1}, "flat, top north: looks down"},
        {90, 0, 0, {0, 0, 1}, {0, 1, 0}, "upright, facing north"},
        {90, 0, -90, {1, 0, 0}, {0, 1, 0}, "upright, facing east"},
        {90, 0, 180, {0, 0, -1}, {0, 1, 0}, "upright, facing south"},
        {45, 0, 0, {0, -0.70711f, 0.70711f}, {0, 0.70711f, 0.70711f}, "tilted half way, north"},
        {60, 0, -30, {0.43301f, -0.5f, 0.75f}, {0.25f, 0.86603f, 0.43301f}, "tilted, north-north-east"},
    };
    DeviceDirection& source = DeviceDirection::getInstance();
    source.setEnabled(true);
    for (const Case& c : cases) {
        source.sensor().deliverEuler(c.x, c.y, c.z);
        const auto [forward, up] = cameraAxes(source.orientation());
        expectNear(forward, c.forward, c.what);
        expectNear(up, c.up, c.what);
    }
}

TEST_F(DeviceDirectionTest, BeforeAnyReadingTheCameraLooksNorthLevel)
{
    DeviceDirection& source = DeviceDirection::getInstance();
    EXPECT_TRUE(source.orientation().isIdentity());
    source.setEnabled(true);
    frames(3);
    const auto [forward, up] = cameraAxes(source.orientation());
    // The identity matrix leaves the camera on its own axes, which in the scene frame means level
    // and facing north.
    expectNear(forward, {0, 0, 1}, "forward");
    expectNear(up, {0, 1, 0}, "up");
    EXPECT_FALSE(source.needsCalibration());
}

TEST_F(DeviceDirectionTest, MatrixOfNormalisesTheQuaternion)
{
    const QMatrix4x4 unit = DeviceDirection::matrixOf({std::sqrt(0.5), std::sqrt(0.5), 0, 0});
    const QMatrix4x4 scaled = DeviceDirection::matrixOf({3.0 * std::sqrt(0.5), 3.0 * std::sqrt(0.5), 0, 0});
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(unit.constData()[i], scaled.constData()[i], 1e-6);
    // A quaternion of length zero cannot be normalised, as that would divide by zero, so it gives
    // the identity.
    EXPECT_TRUE(DeviceDirection::matrixOf({0, 0, 0, 0}).isIdentity());
}

TEST_F(DeviceDirectionTest, EnablingTwiceRegistersOnceAndUpdatesOncePerFrame)
{
    DeviceDirection& source = DeviceDirection::getInstance();
    int updates = 0;
    source.addEventListener(DeviceDirection::UPDATE, [&](platform::Event&) { ++updates; });
    source.setEnabled(true);
    source.setEnabled(true);
    EXPECT_TRUE(source.sensor().active());
    frames(4);
    // One update comes with each frame although no reading was delivered. A second registration
    // would have made it eight.
    EXPECT_EQ(updates, 4);

    // One disable undoes the one registration.
    source.setEnabled(false);
    EXPECT_FALSE(source.sensor().active());
    frames(4);
    EXPECT_EQ(updates, 4);
    // Disabling a source that is already off has no effect, so callers need not keep count.
    source.setEnabled(false);
    EXPECT_FALSE(source.enabled());
}

TEST_F(DeviceDirectionTest, DisablingKeepsTheLastMatrixAndIgnoresReadings)
{
    DeviceDirection& source = DeviceDirection::getInstance();
    source.setEnabled(true);
    source.sensor().deliverEuler(90, 0, -90);
    // This must be a copy: orientation() refers to an object that later readings overwrite, and a
    // reference would make the comparisons below meaningless.
    const QMatrix4x4 east = source.orientation();
    source.setEnabled(false);
    source.sensor().deliverEuler(0, 0, 0);
    EXPECT_EQ(source.orientation(), east);
    source.setEnabled(true);
    // Enabling again does not reset the matrix, so the view stays where it was until a new reading
    // arrives.
    EXPECT_EQ(source.orientation(), east);
    // The same object is overwritten in place by the next reading.
    const QMatrix4x4* object = &source.orientation();
    source.sensor().deliverEuler(90, 0, 0);
    EXPECT_EQ(&source.orientation(), object);
    EXPECT_NE(source.orientation(), east);
    source.die();
    EXPECT_FALSE(source.enabled());
}

TEST_F(DeviceDirectionTest, EachRuntimeHasItsOwnSource)
{
    DeviceDirection& first = DeviceDirection::getInstance();
    EXPECT_EQ(&first, &DeviceDirection::getInstance());
    first.setEnabled(true);
    // The old runtime is destroyed before the new one is built; assigning directly would have both
    // alive for a moment. The reference "first" must not be used from here on.
    runtime.reset();
    runtime = std::make_unique<platform::Runtime>(options());
    DeviceDirection& second = DeviceDirection::getInstance();
    // State is compared instead of addresses, because the new source could be placed where the old
    // one was.
    EXPECT_FALSE(second.enabled());
    EXPECT_TRUE(second.orientation().isIdentity());
}

} // namespace
