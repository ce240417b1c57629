#include "sky/camera/CameraViewFrame.h"

#include "platform/display/Create.h"
#include "platform/scene3d/SegmentSet.h"
#include "sky/orientation/DeviceDirection.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sky::CameraViewFrame;

constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

TEST(CameraViewFramePieces, ObserverVectorsMapOntoTheSceneFrame)
{
    const QVector3D p = CameraViewFrame::get3DPos(1250, astro::Vector3(3, 4, 0));
    EXPECT_FLOAT_EQ(p.x(), 750.0f);
    EXPECT_FLOAT_EQ(p.y(), 0.0f);
    EXPECT_FLOAT_EQ(p.z(), 1000.0f);
    // Up (observer z) becomes scene y.
    const QVector3D zenith = CameraViewFrame::get3DPos(1, astro::Vector3(0, 0, 408));
    EXPECT_FLOAT_EQ(zenith.y(), 1.0f);
    // No direction: nothing finite to draw.
    EXPECT_TRUE(std::isnan(CameraViewFrame::get3DPos(1, astro::Vector3(0, 0, 0)).x()));
    EXPECT_TRUE(std::isnan(CameraViewFrame::get3DPos(1, astro::Vector3(NaN, 1, 1)).y()));
}

TEST(CameraViewFramePieces, HorizonIsAClosedRingInTheHorizontalPlane)
{
    const auto horizon = CameraViewFrame::makeHorizon();
    ASSERT_EQ(horizon->numChildren(), 1);
    const auto* lines = dynamic_cast<const platform::scene3d::SegmentSet*>(horizon->children()[0].get());
    ASSERT_NE(lines, nullptr);
    ASSERT_EQ(lines->numSegments(), 17);
    const QMatrix4x4 toScene = lines->sceneTransform();
    for (const auto& s : lines->segments()) {
        EXPECT_EQ(s.startColor, 0x8294A6u);
        EXPECT_EQ(s.endColor, 0x8294A6u);
        EXPECT_EQ(s.startThickness, 4.0f);
        EXPECT_EQ(s.endThickness, 4.0f);
        for (const QVector3D& local : {s.start, s.end}) {
            const QVector3D p = toScene.map(local);
            EXPECT_NEAR(p.y(), 0.0, 1e-3);
            EXPECT_NEAR(std::hypot(p.x(), p.z()), 1390.0, 1e-2);
        }
    }
    for (int k = 0; k + 1 < lines->numSegments(); ++k)
        EXPECT_EQ(lines->segments()[k].end, lines->segments()[k + 1].start);
    EXPECT_EQ(lines->segments().back().end, lines->segments().front().start);
}

TEST(CameraViewFramePieces, AngleIsFlooredIntoTheHalfOpenRange)
{
    const QPointF a(100, 100);
    struct Case {
        QPointF target;
        double angle;
    };
    const Case cases[] = {
        {{200, 100}, 0},
        {{100, 200}, 90},
        {{100, 0}, -90},
        {{0, 100}, -180}, // atan2 gives +180 here
        {{0, 101}, 180 - std::atan2(1.0, 100.0) * 180 / 3.14159265358979},
        {{0, 99}, -180 + std::atan2(1.0, 100.0) * 180 / 3.14159265358979},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(CameraViewFrame::getAngle(a, c.target), c.angle, 1e-6) << c.target.x() << "," << c.target.y();
    // Exactly at the anchor: atan2(0, 0) = 0.
    EXPECT_EQ(CameraViewFrame::getAngle(a, a), 0.0);
}

TEST(CameraViewFramePieces, IndicatorTurnsAQuarterEitherWayAndFades)
{
    EXPECT_EQ(CameraViewFrame::indicatorRotation(0, 1), 90);
    EXPECT_EQ(CameraViewFrame::indicatorRotation(0, -1), -90);
    EXPECT_EQ(CameraViewFrame::indicatorRotation(0, 0), 90);
    const double a = CameraViewFrame::getAngle({0, 0}, {-1, 0}); // 180 → −180
    EXPECT_EQ(CameraViewFrame::indicatorRotation(a, 1), -90);
    EXPECT_EQ(CameraViewFrame::indicatorRotation(a, -1), -270);

    EXPECT_DOUBLE_EQ(CameraViewFrame::fadeStep(1, 1, 0.96), 0.9);
    EXPECT_DOUBLE_EQ(CameraViewFrame::fadeStep(1, -1, 0.96), 1.0);
    EXPECT_DOUBLE_EQ(CameraViewFrame::fadeStep(0, -1, 0.96), 0.1);
    EXPECT_DOUBLE_EQ(CameraViewFrame::fadeStep(0.5, 0.96, 0.96), 0.55); // at the threshold: shown
}

TEST(CameraViewFramePieces, ProjectionMirrorsPointsBehindAndStaysFinite)
{
    platform::scene3d::Camera3D camera;
    camera.lens().aspectRatio = 320.0f / 460.0f;
    const QMatrix4x4 vp = camera.viewProjection();
    // Straight ahead: the centre.
    const QPointF ahead = CameraViewFrame::getStagePosition(vp, {0, 0, 1250}, 320, 460);
    EXPECT_NEAR(ahead.x(), 320, 1e-3);
    EXPECT_NEAR(ahead.y(), 460, 1e-3);
    // Up and right ahead: above and right of the centre; behind: mirrored.
    const QPointF front = CameraViewFrame::getStagePosition(vp, {100, 100, 1000}, 320, 460);
    const QPointF back = CameraViewFrame::getStagePosition(vp, {100, 100, -1000}, 320, 460);
    EXPECT_GT(front.x(), 320);
    EXPECT_LT(front.y(), 460);
    EXPECT_LT(back.x(), 320);
    EXPECT_GT(back.y(), 460);
    // In the camera's own plane (w = 0): behind, but finite.
    const QPointF side = CameraViewFrame::getStagePosition(vp, {1250, 0, 0}, 320, 460);
    EXPECT_TRUE(std::isfinite(side.x()));
    EXPECT_TRUE(std::isfinite(side.y()));
    EXPECT_LT(side.x(), 320);
}

class CameraViewFrameTest : public testsupport::RuntimeTest {};

TEST_F(CameraViewFrameTest, FollowsTheSourceAndPointsTheIndicator)
{
    auto page = platform::create<toolkit::LayoutItem>(640, 920);
    CameraViewFrame frame(*page);
    EXPECT_EQ(frame.width(), 640);
    EXPECT_EQ(frame.halfHeight(), 460);
    sky::DeviceDirection& source = sky::DeviceDirection::getInstance();
    source.setEnabled(true);
    source.sensor().deliverEuler(90, 0, 0); // upright, facing north
    frame.copyOrientation();
    EXPECT_NEAR(frame.camera()->forwardVector().z(), 1.0, 1e-5);

    const QPointF anchor(320, 400);
    // A target at the anchor's screen point, in front.
    const QPointF centre = frame.getStagePosition({0, 0, 1});
    const auto inFront = frame.indicator(QVector3D(0, 0, 1), centre);
    ASSERT_TRUE(inFront);
    EXPECT_NEAR(inFront->rotation, 90, 1e-6);
    EXPECT_NEAR(inFront->facing, 1, 1e-6);
    // A target due east: to the right, the indicator points right (90).
    const auto east = frame.indicator(QVector3D(1, 0, 0.2f).normalized(), anchor);
    ASSERT_TRUE(east);
    EXPECT_GT(east->rotation, 80);
    EXPECT_LT(east->rotation, 100);
    // Due west and a little behind: still points left (−90), not right.
    const auto westBehind = frame.indicator(QVector3D(-1, 0, -0.2f).normalized(), anchor);
    ASSERT_TRUE(westBehind);
    EXPECT_LT(westBehind->facing, 0);
    const double west = std::fmod(westBehind->rotation + 360.0, 360.0);
    EXPECT_NEAR(west, 270, 10);
    // No target: no indicator.
    EXPECT_FALSE(frame.indicator(QVector3D(NAN, NAN, NAN), anchor));
}

TEST_F(CameraViewFrameTest, DisposesOnceAndLetsTheCameraGo)
{
    auto page = platform::create<toolkit::LayoutItem>(640, 920);
    auto frame = std::make_unique<CameraViewFrame>(*page);
    page->addLayoutChild(frame->box());
    frame->addHorizon();
    frame->addHorizon();
    EXPECT_EQ(frame->scene()->numChildren(), 1);
    frame->addCamBg();
    ASSERT_TRUE(frame->camBg());
    EXPECT_EQ(frame->view()->background(), frame->camBg());
    EXPECT_EQ(frame->camBg()->captureSize(), QSize(640, 920));
    EXPECT_EQ(frame->camBg()->textureSize(), 256);
    EXPECT_EQ(frame->camBg()->orientation(), 1);
    EXPECT_FALSE(frame->camBg()->smoothing());
    frame->stopCamBg();
    EXPECT_FALSE(frame->camBg()->started());
    frame->releaseCamBg();
    frame->releaseCamBg();
    EXPECT_FALSE(frame->camBg());
    EXPECT_FALSE(frame->view()->background());

    frame->dispose();
    EXPECT_TRUE(frame->view()->disposed());
    EXPECT_EQ(frame->scene()->numChildren(), 0);
    EXPECT_TRUE(page->layoutChildren().empty());
    frame.reset(); // a second release by the destructor does nothing
}

} // namespace
