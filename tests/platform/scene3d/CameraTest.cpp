#include "platform/scene3d/Camera3D.h"
#include "platform/scene3d/OrbitController.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace platform::scene3d;

namespace {

void expectNear(const QVector3D& a, const QVector3D& b, float tol = 1e-3f)
{
    EXPECT_NEAR(a.x(), b.x(), tol);
    EXPECT_NEAR(a.y(), b.y(), tol);
    EXPECT_NEAR(a.z(), b.z(), tol);
}

void expectNear(const QMatrix4x4& a, const QMatrix4x4& b, float tol)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a.constData()[i], b.constData()[i], tol) << "element " << i;
}

const float TAN30 = std::tan(30.0f * 3.14159265f / 180.0f);

TEST(Camera3D, DefaultCameraLooksAlongPlusZWithYUp)
{
    Camera3D camera;
    expectNear(camera.forwardVector(), {0, 0, 1});
    expectNear(camera.upVector(), {0, 1, 0});
    expectNear(camera.rightVector(), {1, 0, 0});
    EXPECT_FLOAT_EQ(camera.lens().fieldOfView, 60.0f);
    EXPECT_FLOAT_EQ(camera.lens().farPlane, 3000.0f);
}

TEST(Camera3D, ProjectsPointsThroughTheLens)
{
    Camera3D camera;
    camera.lens().aspectRatio = 2.0f;
    struct Case {
        QVector3D point;
        QVector3D ndc;
    };
    const Case cases[] = {
        {{0, 0, 100}, {0, 0, 0}},
        // The top edge of the 60° vertical field of view.
        {{0, 100 * TAN30, 100}, {0, 1, 0}},
        // The right edge: twice as wide.
        {{200 * TAN30, 0, 100}, {1, 0, 0}},
        {{-100 * TAN30, -50 * TAN30, 100}, {-0.5f, -0.5f, 0}},
        // Behind the camera: mirrored through the centre.
        {{100 * TAN30, 50 * TAN30, -100}, {-0.5f, -0.5f, 0}},
    };
    for (const Case& c : cases) {
        const QVector3D n = camera.project(c.point);
        EXPECT_NEAR(n.x(), c.ndc.x(), 1e-4f);
        EXPECT_NEAR(n.y(), c.ndc.y(), 1e-4f);
    }
    // Depth: -1 at the near plane, +1 at the far plane.
    EXPECT_NEAR(camera.project({0, 0, camera.lens().nearPlane}).z(), -1.0f, 1e-4f);
    EXPECT_NEAR(camera.project({0, 0, camera.lens().farPlane}).z(), 1.0f, 1e-4f);
}

TEST(Camera3D, TransformFromAMatrixGivesItsColumnsAndViewProjection)
{
    // A quarter turn about x: the camera looks straight down (-y) with
    // +z up the picture.
    QMatrix4x4 m;
    m.translate(10, 20, 30);
    m.rotate(90, 1, 0, 0);
    Camera3D camera;
    camera.lens().farPlane = 100000;
    camera.setTransform(m);
    expectNear(camera.forwardVector(), {0, -1, 0});
    expectNear(camera.upVector(), {0, 0, 1});
    expectNear(camera.position(), {10, 20, 30});
    expectNear(camera.transform(), m, 1e-5f);
    expectNear(camera.viewProjection(), camera.lens().matrix() * m.inverted(), 1e-4f);
    // A point below the camera projects to the centre.
    const QVector3D n = camera.project({10, -480, 30});
    EXPECT_NEAR(n.x(), 0, 1e-4f);
    EXPECT_NEAR(n.y(), 0, 1e-4f);
    // A point below and to the north lands in the upper half.
    EXPECT_GT(camera.project({10, -480, 100}).y(), 0.1f);
}

TEST(Camera3D, RayThroughAPictureCornerMeetsWhatProjectsThere)
{
    Camera3D camera;
    camera.lens().aspectRatio = 640.0f / 920.0f;
    QMatrix4x4 m;
    m.rotate(40, 0, 1, 0);
    m.rotate(-15, 1, 0, 0);
    camera.setTransform(m);
    const Ray3D ray = camera.rayThrough(0.6f, -0.3f);
    const QVector3D n = camera.project(ray.at(500));
    EXPECT_NEAR(n.x(), 0.6f, 1e-4f);
    EXPECT_NEAR(n.y(), -0.3f, 1e-4f);
}

TEST(OrbitController, PlacesItsObjectForPanTiltAndDistance)
{
    struct Case {
        float pan, tilt, distance;
        QVector3D position;
    };
    const float s = std::sqrt(0.5f);
    const Case cases[] = {
        {0, 0, 100, {0, 0, 100}},
        {90, 0, 100, {100, 0, 0}},
        {180, 0, 1250, {0, 0, -1250}},
        {-90, 0, 10, {-10, 0, 0}},
        {540, 0, 10, {0, 0, -10}},
        {0, 45, 100, {0, 100 * s, 100 * s}},
        {90, -45, 100, {100 * s, -100 * s, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pan << " " << c.tilt << " " << c.distance);
        auto camera = std::make_shared<Camera3D>();
        OrbitController controller(camera, c.pan, c.tilt, c.distance);
        expectNear(camera->position(), c.position, 1e-2f);
        // Always looking at the target, level.
        expectNear(camera->forwardVector(), -c.position.normalized());
        EXPECT_NEAR(camera->rightVector().y(), 0.0f, 1e-4f);
        EXPECT_GT(camera->upVector().y(), 0.0f);
    }
}

TEST(OrbitController, HoldsTheTiltWithinItsLimitsAndFollowsItsTarget)
{
    auto light = std::make_shared<Camera3D>();
    OrbitController controller(light, 180, 0, 1000);
    controller.setTiltLimits(-4, 16);
    controller.setTiltAngle(30);
    EXPECT_FLOAT_EQ(controller.tiltAngle(), 16);
    controller.setTiltAngle(-30);
    EXPECT_FLOAT_EQ(controller.tiltAngle(), -4);
    controller.setTiltLimits(10, 0); // put in order, tilt pulled in
    EXPECT_FLOAT_EQ(controller.tiltAngle(), 0);

    controller.setLookAtPosition({0, -180, 0});
    controller.setPanAngle(90);
    expectNear(light->position(), {1000, -180, 0}, 1e-2f);
    expectNear(light->forwardVector(), {-1, 0, 0});
}

} // namespace
