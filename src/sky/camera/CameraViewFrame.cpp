#include "sky/camera/CameraViewFrame.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/pages/PageBase.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/device/CameraFeed.h"
#include "platform/display/Create.h"
#include "platform/scene3d/LineSegment.h"
#include "platform/scene3d/SegmentSet.h"
#include "sky/orientation/DeviceDirection.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

#include <QDebug>
#include <QVector4D>

#include <cmath>
#include <limits>
#include <numbers>

namespace sky {

using platform::scene3d::Camera3D;
using platform::scene3d::CameraTexture;
using platform::scene3d::LineSegment;
using platform::scene3d::Object3D;
using platform::scene3d::Object3DPtr;
using platform::scene3d::Scene3D;
using platform::scene3d::SegmentSet;
using platform::scene3d::View3D;

namespace {
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
}

QVector3D CameraViewFrame::get3DPos(double radius, const astro::Vector3& v)
{
    const double length = std::sqrt(v.x() * v.x() + v.y() * v.y() + v.z() * v.z());
    if (!std::isfinite(length) || length == 0.0 || !std::isfinite(radius))
        return QVector3D(NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER);
    const double k = radius / length;
    // East stays x, up becomes y, north becomes z.
    return QVector3D(static_cast<float>(k * v.x()), static_cast<float>(k * v.z()), static_cast<float>(k * v.y()));
}

Object3DPtr CameraViewFrame::makeHorizon()
{
    auto container = std::make_shared<Object3D>();
    auto lines = std::make_shared<SegmentSet>();
    const int segments = HORIZON_POINTS - 1;
    auto point = [](int k) {
        const double theta = k * 2.0 * std::numbers::pi / (HORIZON_POINTS - 1);
        // The last point is the first: the ring closes exactly.
        if (k == HORIZON_POINTS - 1)
            return QVector3D(static_cast<float>(HORIZON_RADIUS), 0.0f, 0.0f);
        return QVector3D(static_cast<float>(HORIZON_RADIUS * std::cos(theta)),
                         static_cast<float>(HORIZON_RADIUS * std::sin(theta)), 0.0f);
    };
    for (int k = 0; k < segments; ++k) {
        LineSegment s;
        s.start = point(k);
        s.end = point(k + 1);
        s.startColor = s.endColor = HORIZON_COLOR;
        s.startThickness = s.endThickness = HORIZON_THICKNESS;
        lines->addSegment(s);
    }
    container->addChild(lines);
    // Lays the circle (drawn in the x-y plane) into the horizontal plane.
    container->setRotationX(90.0f);
    return container;
}

QPointF CameraViewFrame::getStagePosition(const QMatrix4x4& viewProjection, const QVector3D& point, int hw, int hh)
{
    const QVector4D q = viewProjection.map(QVector4D(point, 1.0f));
    double w = q.w();
    // At w = 0 the division has no finite answer; so close to the camera's
    // plane the point counts as (just) behind.
    if (std::abs(w) < MIN_W)
        w = -MIN_W;
    const double nx = q.x() / w;
    const double ny = q.y() / w;
    return QPointF(nx * hw + hw, -ny * hh + hh);
}

double CameraViewFrame::getAngle(QPointF anchor, QPointF target)
{
    const double a = std::atan2(target.y() - anchor.y(), target.x() - anchor.x()) * 180.0 / std::numbers::pi;
    // Floored modulo: fmod keeps the dividend's sign, which would leave −180 at +180.
    const double shifted = a + 180.0;
    const double floored = shifted - 360.0 * std::floor(shifted / 360.0);
    return floored - 180.0;
}

double CameraViewFrame::indicatorRotation(double angle, double facing)
{
    return facing >= 0.0 ? angle + 90.0 : angle - 90.0;
}

double CameraViewFrame::fadeStep(double alpha, double facing, double threshold)
{
    const double goal = facing > threshold ? 0.0 : 1.0;
    return alpha + (goal - alpha) / 10.0;
}

void CameraViewFrame::commonSetUp(app::PageBase& page)
{
    page.updateLayout();
    if (page.scrollContainer())
        page.scrollContainer()->setScrollingEnabled(false);
    // The 3D view and its background show through the page and the page
    // area (3D views are drawn beneath all 2D content).
    showBackgrounds(page, false);
    page.actionBarState.showLogo = true;
    page.actionBarState.showBackBt = true;
    DeviceDirection::getInstance().setEnabled(true);
}

void CameraViewFrame::commonTearDown(app::PageBase& page)
{
    DeviceDirection::getInstance().setEnabled(false);
    showBackgrounds(page, true);
}

void CameraViewFrame::showBackgrounds(toolkit::LayoutItem& page, bool show)
{
    if (page.backgroundContainer())
        page.backgroundContainer()->setVisible(show);
    for (toolkit::LayoutItemPtr box = page.layoutParent(); box; box = box->layoutParent())
        if (box->backgroundSkin() && box->backgroundContainer())
            box->backgroundContainer()->setVisible(show);
}

void CameraViewFrame::fadeOutStart(app::PageBase& page, const toolkit::Ticker::Callback& frameStep,
                                   CameraViewFrame* frame)
{
    toolkit::Ticker::remove(frameStep);
    if (frame)
        frame->stopCamBg();
    showBackgrounds(page, true);
}

std::shared_ptr<toolkit::LayoutGroup>
CameraViewFrame::makeBottomBar(const std::vector<std::shared_ptr<app::TextItem>>& items)
{
    const double p = app::StyleDefinition::PADDING();
    auto bar = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("h"));
    bar->setBackgroundSkin(platform::create<toolkit::LayoutSkin>(QStringLiteral("DarkFondAsset")));
    bar->left = bar->right = bar->top = bar->bottom = 2.0 * p;
    bar->setAlignV(QStringLiteral("BOTTOM"));
    bar->setAlpha(BAR_OPACITY);
    bar->setItems({items.begin(), items.end()});
    return bar;
}

std::vector<QString> CameraViewFrame::barTexts(const std::vector<std::shared_ptr<app::TextItem>>& items)
{
    std::vector<QString> texts;
    for (const auto& item : items)
        texts.push_back(item->text());
    return texts;
}

QVector3D CameraViewFrame::issDirection(app::Model& model, double timeMs, double lat, double lng)
{
    const std::string tle = model.userData().issTle().toStdString();
    return get3DPos(1.0, model.astroLib().getTopographicISSPosition(tle, timeMs, lat, lng));
}

CameraViewFrame::CameraViewFrame(const toolkit::LayoutItem& page)
    : width_(static_cast<int>(page.width())),
      height_(static_cast<int>(page.height())),
      halfWidth_(width_ / 2),
      halfHeight_(height_ / 2),
      scene_(std::make_shared<Scene3D>()),
      camera_(std::make_shared<Camera3D>())
{
    camera_->setPosition(QVector3D(0, 0, 0));
    camera_->setEulerAngles(QVector3D(0, 0, 0));
    view_ = platform::create<View3D>(scene_, camera_);
    view_->setWidth(width_);
    view_->setHeight(height_);
    box_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    box_->replaceSimpleDisplay(view_);
}

CameraViewFrame::~CameraViewFrame()
{
    dispose();
}

void CameraViewFrame::addHorizon()
{
    if (horizon_ || disposed_)
        return;
    horizon_ = makeHorizon();
    scene_->addChild(horizon_);
}

void CameraViewFrame::copyOrientation()
{
    if (disposed_)
        return;
    camera_->setTransform(DeviceDirection::getInstance().orientation());
    if (cameraFeed_ && !cameraErrorLogged_ && !cameraFeed_->errorText().isEmpty())
        logCameraError();
}

QPointF CameraViewFrame::getStagePosition(const QVector3D& point) const
{
    return getStagePosition(camera_->viewProjection(), point, halfWidth_, halfHeight_);
}

std::optional<CameraViewFrame::Indicator> CameraViewFrame::indicator(const QVector3D& target, QPointF anchor) const
{
    if (!std::isfinite(target.x()) || !std::isfinite(target.y()) || !std::isfinite(target.z()))
        return std::nullopt;
    const QPointF screen = getStagePosition(target);
    if (!std::isfinite(screen.x()) || !std::isfinite(screen.y()))
        return std::nullopt;
    const double facing = QVector3D::dotProduct(camera_->forwardVector(), target);
    const double rotation = indicatorRotation(getAngle(anchor, screen), facing);
    if (!std::isfinite(rotation) || !std::isfinite(facing))
        return std::nullopt;
    return Indicator {rotation, facing};
}

void CameraViewFrame::addCamBg()
{
    if (camBg_ || disposed_)
        return;
    cameraFeed_ = std::make_shared<platform::CameraFeed>();
    camBg_ = std::make_shared<CameraTexture>(cameraFeed_, width_, height_, CAMERA_TEXTURE_SIZE, true, false, 1);
    view_->setBackground(camBg_);
    if (!cameraFeed_->errorText().isEmpty())
        logCameraError();
}

void CameraViewFrame::stopCamBg()
{
    if (camBg_)
        camBg_->stop();
}

void CameraViewFrame::releaseCamBg()
{
    if (!camBg_)
        return;
    camBg_->dispose();
    if (view_ && view_->background() == camBg_)
        view_->setBackground(nullptr);
    camBg_.reset();
    cameraFeed_.reset();
}

void CameraViewFrame::logCameraError()
{
    cameraErrorLogged_ = true;
    qWarning("Camera picture unavailable (%s): the view shows its black background.",
             qPrintable(cameraFeed_->errorText()));
}

void CameraViewFrame::disposeObject(const platform::scene3d::Object3DPtr& object)
{
    if (!object)
        return;
    scene_->removeChild(object.get());
    object->dispose();
}

void CameraViewFrame::dispose()
{
    if (disposed_)
        return;
    disposed_ = true;
    releaseCamBg();
    if (horizon_) {
        scene_->removeChild(horizon_.get());
        horizon_->dispose();
        horizon_.reset();
    }
    if (view_)
        view_->dispose();
    if (box_) {
        if (const toolkit::LayoutItemPtr parent = box_->layoutParent())
            parent->removeLayoutChild(box_);
        else
            box_->die();
    }
}

} // namespace sky
