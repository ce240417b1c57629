/*
 * Builds a ring of label planes round the globe and turns a tap on one into a page request. init()
 * makes each plane from a label and link pair and gives it a click listener; onPlaneTap() then
 * filters out drags and planes turned away from the camera before it dispatches. planes_ and
 * tapListeners_ run in parallel, entry i of one belonging to entry i of the other, and die()
 * relies on this.
 */
#include "sky/globe/PlanetNavi.h"

#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/scene3d/MouseEvent3D.h"
#include "toolkit/utils/NumUtils.h"

#include <algorithm>
#include <cmath>

namespace sky {

using namespace platform::literals;

namespace {

constexpr double PI = 3.14159265358979323846;

// How far (master px) a release may lie from its press and still be a tap.
constexpr double TAP_SLOP = 10.0;

} // namespace

PlanetNavi::PlanetNavi(double width, double height, double offsetY, double tiltOffset)
    : GlobeScene(width, height, offsetY, tiltOffset, 10.0)
{
}

PlanetNavi::~PlanetNavi() = default;

void PlanetNavi::init(const QStringList& labels, const std::vector<app::LinkVO>& links)
{
    if (view() || dead())
        return;
    // Surplus labels or links are dropped, so labels_, links_ and planes_ have equal length. With
    // n = 0 the loop does not run, and the division by n is never reached.
    const auto n = std::min(static_cast<std::size_t>(labels.size()), links.size());
    labels_ = labels.mid(0, static_cast<qsizetype>(n));
    links_.assign(links.begin(), links.begin() + static_cast<std::ptrdiff_t>(n));
    buildScene(false);

    platform::ListenerOptions options;
    options.owner = lifeRef();
    for (std::size_t i = 0; i < n; ++i) {
        const double angle = static_cast<double>(i) * 360.0 / static_cast<double>(n);
        const double a = angle * PI / 180.0;
        auto plane = platform::create<ButtonPlane>(platform::NamedGraphics::createClip("ButtonTextField"_graphic),
                                                   labels_[static_cast<qsizetype>(i)], static_cast<int>(i),
                                                   TEXTURE_WIDTH, TEXTURE_HEIGHT, PLANE_WIDTH, PLANE_HEIGHT);
        plane->link = links_[i];
        // Plane 0 sits at (0, 0, -350). With four links, plane 1 has angle 90 and sits at (350, 0,
        // 0).
        plane->setPosition(QVector3D(static_cast<float>(RING_RADIUS * std::sin(a)), 0.0f,
                                     static_cast<float>(-RING_RADIUS * std::cos(a))));
        plane->lookAt(QVector3D(0, 0, 0));
        // The listener holds a plain pointer because a shared one would let the plane keep itself
        // alive; planes_ owns it until die() has removed the listener.
        const ButtonPlane* raw = plane.get();
        tapListeners_.push_back(plane->addEventListener(
            platform::scene3d::MouseEvent3D::CLICK, [this, raw](platform::Event&) { onPlaneTap(*raw); }, options));
        globeContainer()->addChild(plane);
        planes_.push_back(std::move(plane));
    }
}

bool PlanetNavi::facesCamera(double pan, double heading)
{
    // The shorter way round need not be worked out, since the window is symmetric about 180: pan 5
    // and heading 190 differ by 185, the shorter arc is 175, and both lie inside.
    const double d = std::abs(toolkit::NumUtils::get360Value(pan) - toolkit::NumUtils::get360Value(heading));
    return d > 160.0 && d < 200.0;
}

void PlanetNavi::onPlaneTap(const ButtonPlane& plane)
{
    if (dead() || !cameraController())
        return;
    // A press that travelled is a drag, even when it ends on a plane.
    if (releasePoint()) {
        const double scaling = app::StyleDefinition::SCALING();
        // At a scaling of 1.5 the limit is 15 px, and a move of exactly 15 px is still a tap. A
        // scaling that is not finite counts as 1.
        const double slop = TAP_SLOP * (std::isfinite(scaling) ? scaling : 1.0);
        const QPointF moved = *releasePoint() - pressPoint();
        if (std::hypot(moved.x(), moved.y()) > slop)
            return;
    }
    if (!facesCamera(cameraController()->panAngle(), plane.rotationY()))
        return;
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, plane.link.id, plane.link.data);
    dispatchEvent(request);
}

void PlanetNavi::die()
{
    if (dead())
        return;
    // Rendering is paused before the planes are taken apart, and the base class goes last because
    // the loop still needs globeContainer().
    pause(true);
    for (std::size_t i = 0; i < planes_.size(); ++i) {
        const ButtonPlanePtr& plane = planes_[i];
        if (plane->material())
            plane->material()->dispose();
        plane->removeEventListener(tapListeners_[i]);
        if (globeContainer())
            globeContainer()->removeChild(plane.get());
        plane->dispose();
    }
    tapListeners_.clear();
    planes_.clear();
    GlobeScene::die();
}

} // namespace sky
