/*
 * Runs a four-link globe menu on a test stage and checks how it is laid out, turned, tapped,
 * resized and torn down. The fixture builds the globe, adds it to the stage and records its
 * navigation requests and render starts, which the tests read back. A fresh globe is paused, so
 * tests that need motion call pause(false) and step the frames themselves. Pointer input goes
 * through the stage and is followed by a frame before its effect is read.
 */
#include "sky/globe/PlanetNavi.h"

#include "app/nav/Links.h"
#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "platform/display/Create.h"
#include "platform/display/Stage.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/scene3d/MouseEvent3D.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/text/TextField.h"
#include "support/RuntimeTest.h"
#include "toolkit/ToolkitSettings.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/utils/NumUtils.h"

#include <cmath>
#include <vector>

using namespace sky;
namespace s3d = platform::scene3d;

namespace {

// A globe menu of the four home links on a 640 x 920 stage (scaling 1),
// listening for its navigation requests.
class PlanetNaviTest : public testsupport::RuntimeTest {
protected:
    void SetUp() override
    {
        RuntimeTest::SetUp();
        style = std::make_unique<app::StyleDefinition>(std::make_shared<toolkit::DeviceInfo>(runtime->stagePtr()));
        navi = platform::create<PlanetNavi>(640, 920);
        QStringList labels;
        for (const app::LinkVO& link : app::Links::planetNavEntries())
            labels << link.title;
        navi->init(labels, app::Links::planetNavEntries());
        stage().addChild(navi);
        // The event is copied, because the reference is good only while the dispatch lasts.
        navi->addEventListener(app::NavEvent::NAV_TO_PAGE, [this](platform::Event& e) {
            if (const auto* nav = e.as<app::NavEvent>())
                requests.push_back(*nav);
        });
        navi->addEventListener(GlobeScene::RENDER_START, [this](platform::Event&) { ++renderStarts; });
    }
    void TearDown() override
    {
        // A test may have dropped the globe already, hence the null check. One that has called die
        // itself gets a further call here, which the globe has to accept.
        if (navi)
            navi->die();
        navi.reset();
        style.reset();
        // These settings are reached statically, so without the reset their state could carry over
        // into the next test.
        toolkit::ToolkitSettings::reset();
        RuntimeTest::TearDown();
    }
    // The plane's centre on the stage, as the camera stands now.
    QPointF onScreen(const s3d::Object3D& plane) const { return navi->view()->project(plane.scenePosition()); }
    void setPan(double pan) { navi->cameraController()->setPanAngle(static_cast<float>(pan)); }

    std::unique_ptr<app::StyleDefinition> style;
    std::shared_ptr<PlanetNavi> navi;
    std::vector<app::NavEvent> requests;
    int renderStarts = 0;
};

TEST_F(PlanetNaviTest, TheFourLinksStandOnARingFacingOutward)
{
    struct Case {
        QVector3D at;
        double heading;
    };
    // Each step round the ring of radius 350 turns the heading by -90 degrees: plane 1 sits at x =
    // 350 with -90, plane 3 at x = -350 with -270.
    const std::vector<Case> cases {{{0, 0, -350}, 0}, {{350, 0, 0}, -90}, {{0, 0, 350}, -180}, {{-350, 0, 0}, -270}};
    ASSERT_EQ(navi->planes().size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const ButtonPlane& plane = *navi->planes()[i];
        SCOPED_TRACE(i);
        EXPECT_NEAR((plane.position() - cases[i].at).length(), 0.0f, 1e-3f);
        EXPECT_NEAR(toolkit::NumUtils::get360Value(plane.rotationY()), toolkit::NumUtils::get360Value(cases[i].heading),
                    1e-3);
        EXPECT_EQ(plane.link.id, app::Links::planetNavEntries()[i].id);
        EXPECT_EQ(plane.label(), app::Links::planetNavEntries()[i].title);
        EXPECT_EQ(plane.labelBitmap()->width(), 512);
        EXPECT_EQ(plane.labelBitmap()->height(), 256);
        const auto* geometry = dynamic_cast<const s3d::PlaneGeometry*>(plane.geometry().get());
        ASSERT_NE(geometry, nullptr);
        EXPECT_EQ(geometry->width(), 300.0f);
        EXPECT_EQ(geometry->height(), 150.0f);
        EXPECT_TRUE(geometry->upright());
        EXPECT_TRUE(plane.pickable());
        // The label's front (-z of the plane) points away from the globe.
        const QVector3D front = plane.transform().mapVector(QVector3D(0, 0, -1));
        // For unit vectors the dot product is the cosine of the angle between them, so above 0.999
        // the label is less than 2.6 degrees off straight outward.
        EXPECT_GT(QVector3D::dotProduct(front, plane.position().normalized()), 0.999f);
    }
    // At the start pan the camera stands on the -z side, right in front of plane 0.
    EXPECT_EQ(navi->cameraController()->panAngle(), 180.0f);
    EXPECT_TRUE(PlanetNavi::facesCamera(180, navi->planes()[0]->rotationY()));
    EXPECT_NEAR(navi->cameraController()->objectPosition().z(), -1250.0f, 0.5f);
    EXPECT_NEAR(navi->cameraController()->objectPosition().x(), 0.0f, 0.5f);
}

TEST_F(PlanetNaviTest, OnlyATapOnThePlaneFacingTheCameraNavigates)
{
    struct Case {
        double pan;
        bool navigates;
    };
    // Plane 0 faces the camera at pan 180, and the window is less than 20 degrees to either side:
    // 161 and 199 navigate, 160 and 200 do not. Whole turns drop out, so 540 (180 + 360) and -180
    // (180 - 360) count as 180.
    const std::vector<Case> cases {{180, true},  {199, true}, {161, true},  {205, false}, {160, false},
                                   {200, false}, {540, true}, {-180, true}, {0, false},   {90, false}};
    ButtonPlane& plane0 = *navi->planes()[0];
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pan);
        requests.clear();
        setPan(c.pan);
        // The click is dispatched straight to the plane, with no press, picking or frame, so the
        // pan angle alone decides whether a request follows.
        s3d::MouseEvent3D tap(s3d::MouseEvent3D::CLICK, navi->view().get(), &plane0, {}, {});
        plane0.dispatchEvent(tap);
        ASSERT_EQ(requests.size(), c.navigates ? 1u : 0u);
        if (c.navigates) {
            EXPECT_EQ(requests[0].navId, QStringLiteral("TEASER"));
            ASSERT_TRUE(requests[0].navData.has_value());
            EXPECT_EQ(requests[0].navData->value(QStringLiteral("ownerId")).toString(), QStringLiteral("TAVREL"));
            EXPECT_TRUE(requests[0].bubbles());
        }
    }
}

// Press and release on the view, then the next frame resolves the tap on the
// plane under it.
TEST_F(PlanetNaviTest, ATapOnThePlaneNavigatesButADragEndingOnItDoesNot)
{
    navi->pause(false);
    frames(1);
    ButtonPlane& plane0 = *navi->planes()[0];
    // Counts raw clicks on the plane apart from the requests, so the second half can show a click
    // that arrives and still does not navigate.
    int picked = 0;
    plane0.addEventListener(s3d::MouseEvent3D::CLICK, [&picked](platform::Event&) { ++picked; });

    const QPointF at = onScreen(plane0);
    press(at.x(), at.y());
    release(at.x(), at.y());
    frames(1);
    EXPECT_EQ(picked, 1);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("TEASER"));

    requests.clear();
    // Projected again, because the running globe turns a little with each frame and the first
    // point is out of date.
    const QPointF end = onScreen(plane0);
    press(end.x() - 40, end.y());
    release(end.x(), end.y());
    frames(1);
    EXPECT_EQ(picked, 2) << "the release lay on the plane";
    EXPECT_TRUE(requests.empty()) << "a drag of 40 px is no tap";
}

TEST_F(PlanetNaviTest, RenderStartComesOnceRightAfterTheThirdFrame)
{
    frames(5);
    EXPECT_EQ(renderStarts, 0) << "paused until pause(false)";
    navi->pause(false);
    frames(2);
    EXPECT_EQ(renderStarts, 0);
    frames(1);
    EXPECT_EQ(renderStarts, 1);
    EXPECT_TRUE(navi->running());
    frames(10);
    EXPECT_EQ(renderStarts, 1);

    // A pause and a new start re-arm it: the next rendered frame sends it.
    navi->pause(true);
    frames(3);
    EXPECT_EQ(renderStarts, 1);
    navi->pause(false);
    // Unpausing alone does not make it running. One frame is enough this time, where the first
    // start took three.
    EXPECT_FALSE(navi->running());
    frames(1);
    EXPECT_EQ(renderStarts, 2);
    // Paused frames are not rendered: 3 up to the first event, 10 after it and 1 after the restart
    // make 14, while the 5 and 3 paused ones add nothing.
    EXPECT_EQ(navi->view()->renderCount(), 3 + 10 + 1);
}

TEST_F(PlanetNaviTest, ResizeIgnoresAnEmptyOrUndefinedSize)
{
    navi->resizeTo(480, 800);
    EXPECT_EQ(navi->view()->width(), 480);
    EXPECT_EQ(navi->view()->height(), 800);
    // One bad side is enough to reject the whole pair, so neither the valid 100 nor the valid 5 is
    // taken over.
    for (const auto& size : std::vector<std::pair<double, double>> {{0, 0}, {NAN, 100}, {100, NAN}, {-5, 5}}) {
        navi->resizeTo(size.first, size.second);
        EXPECT_EQ(navi->view()->width(), 480);
        EXPECT_EQ(navi->view()->height(), 800);
    }
}

TEST_F(PlanetNaviTest, ALabelWithALineBreakTakesTheTwoLineFrame)
{
    struct Case {
        QString label;
        QString frame;
    };
    for (const Case& c : {Case {QStringLiteral("Star View"), QStringLiteral("ONE")},
                          Case {QStringLiteral("Star\nView"), QStringLiteral("TWO")}}) {
        ButtonPlane plane(platform::NamedGraphics::createClip(QStringLiteral("ButtonTextField")), c.label, 0, 512, 256);
        EXPECT_EQ(plane.labelClip()->currentLabel(), c.frame);
        auto field =
            std::dynamic_pointer_cast<platform::TextField>(plane.labelClip()->getChildByName(QStringLiteral("txt")));
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), c.label);
        // The label was drawn: the middle of the texture is not transparent.
        EXPECT_GT(plane.labelBitmap()->getPixel32(256, 128) >> 24, 0u);
        EXPECT_EQ(plane.labelBitmap()->getPixel32(2, 2), 0u);
    }
}

TEST_F(PlanetNaviTest, ADragTiltsWithinTheLimitsAndTheTiltSinksBackAfterRelease)
{
    navi->pause(false);
    frames(3);
    const double tiltAtPress = navi->camTilt();
    press(320, 300);
    // The pointer goes down 200 px in steps of 20. At 0.3 degrees per pixel the clamp gives 60 *
    // 0.3 = 18, reached at y = 360; the rest of the way adds nothing.
    for (int y = 300; y <= 500; y += 20) {
        move(320, y);
        frames(1);
        EXPECT_LE(navi->camTilt(), tiltAtPress + 18.0 + 1e-9);
        EXPECT_GE(navi->cameraController()->tiltAngle(), -4.0f);
        EXPECT_LE(navi->cameraController()->tiltAngle(), 16.0f);
    }
    EXPECT_NEAR(navi->camTilt(), tiltAtPress + 18.0, 1e-9) << "dy is clamped to 60 px";
    // The camera tilt is camTilt plus 6, held between -4 and 16, so a camTilt of 18 gives 24 and
    // ends at 16.
    EXPECT_EQ(navi->cameraController()->tiltAngle(), 16.0f);
    // The light follows camTilt without the offset (its own limits clamp it).
    EXPECT_EQ(navi->lightController()->tiltAngle(), 16.0f);
    release(320, 500);

    const double pan = navi->cameraController()->panAngle();
    const double clouds = navi->clouds()->rotationY();
    double tilt = navi->camTilt();
    for (int i = 0; i < 5; ++i) {
        frames(1);
        // Each free frame takes off an eighth: 18 becomes 15.75, then about 13.78.
        EXPECT_NEAR(navi->camTilt(), tilt - tilt / 8.0, 1e-9);
        tilt = navi->camTilt();
    }
    // Five free frames turn the camera by 0.1 degrees each and the clouds the other way by 0.05
    // each.
    EXPECT_NEAR(navi->cameraController()->panAngle(), pan + 0.5, 1e-3);
    EXPECT_NEAR(navi->clouds()->rotationY(), clouds - 0.25, 1e-3);
    // The offset of 6 shows only once the sum is below the upper limit. From 18, four frames leave
    // about 10.55, still clamped with the offset; the fifth leaves about 9.23, and 15.23 is under
    // 16.
    EXPECT_NEAR(navi->cameraController()->tiltAngle(), tilt + 6.0, 1e-4);
}

TEST_F(PlanetNaviTest, APanDragTurnsThreeTenthsOfADegreePerPixel)
{
    navi->pause(false);
    frames(1);
    const double pan = navi->cameraController()->panAngle();
    press(300, 400);
    move(400, 400);
    frames(1);
    // 100 px at 0.3 degrees each give 30. The tolerance leaves no room for the idle turn of 0.1
    // degrees per frame, so that must rest while the pointer is down.
    EXPECT_NEAR(navi->cameraController()->panAngle(), pan + 30.0, 1e-3);
    release(400, 400);
}

TEST_F(PlanetNaviTest, DieFreesTheSceneAndEverythingAfterIsHarmless)
{
    auto early = platform::create<PlanetNavi>(640, 920);
    early->pause(false); // before init
    early->pause(true);
    early->die();
    early->die();

    navi->pause(false);
    frames(3);
    // A strong reference keeps the view readable after die, when the globe's own is null. The
    // plane gets just a weak one, so its expiry proves that the globe has released it.
    const s3d::View3DPtr view = navi->view();
    const std::weak_ptr<s3d::Mesh> plane = navi->planes()[0];
    press(320, 400); // a release listener is pending
    navi->die();
    EXPECT_TRUE(view->disposed());
    EXPECT_EQ(view->parent(), nullptr);
    EXPECT_EQ(navi->numChildren(), 0);
    EXPECT_TRUE(plane.expired()) << "the planes are let go";
    // From here the calls meet a globe without a view. None may send another start, so
    // renderStarts stays at the 1 from the third frame.
    navi->die();
    navi->resizeTo(100, 100);
    navi->renderFrame();
    navi->pause(false);
    release(320, 400);
    frames(3);
    EXPECT_EQ(renderStarts, 1);
    EXPECT_EQ(navi->view(), nullptr);
}

TEST_F(PlanetNaviTest, AGlobeLetGoMidDragIsNeverCalledAgain)
{
    navi->pause(false);
    frames(1);
    press(320, 400);
    // The stage holds a share of the globe too, so both references have to go before it is
    // destroyed.
    stage().removeChild(navi.get());
    navi.reset(); // without die: the listeners go with their owner
    move(300, 300);
    release(300, 300);
    frames(3);
    SUCCEED();
}

} // namespace
