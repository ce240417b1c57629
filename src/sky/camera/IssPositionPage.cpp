/*
 * Shows the present ISS position in a 3D view over the camera picture and keeps it current by two
 * clocks. A timer runs updateLines, which samples the track and places the marker, and then
 * updateBottomBar, which words the same instant. The ticker runs enterFrameHandler, which turns
 * the view and the radar arrow using the direction stored by the last updateLines.
 * createPageContent builds the parts in the order in which they depend on one another, and
 * destructPageContent stops both clocks before it releases what they use.
 */
#include "sky/camera/IssPositionPage.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/widgets/PageLogos.h"
#include "app/widgets/TextItem.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/Runtime.h"
#include "platform/clock/Timer.h"
#include "platform/clock/TimerEvent.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "sky/orientation/DeviceDirection.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/utils/NumberText.h"
#include "toolkit/utils/TimeUtils.h"

#include <cmath>
#include <numbers>

namespace sky {

using namespace platform::literals;
using platform::scene3d::BitmapTexture;
using platform::scene3d::Mesh;
using platform::scene3d::PlaneGeometry;
using platform::scene3d::SegmentSet;
using platform::scene3d::TextureMaterial;

IssPositionPage::IssPositionPage() = default;

// Covers a page deleted without destructPageContent. After a regular teardown this is a second
// dispose() on the same frame, so that call has to stay repeatable.
IssPositionPage::~IssPositionPage()
{
    if (frame_)
        frame_->dispose();
}

void IssPositionPage::createPageContent(const std::optional<QVariantMap>&)
{
    updateLayout();
    auto logos = platform::create<app::PageLogos>(QStringLiteral("100%"));
    addLayoutChild(logos);
    CameraViewFrame::commonSetUp(*this);

    // This first fix is taken without a validity check; updateLines replaces it as soon as the
    // store holds a valid one.
    const astro::LatLng fix = model->userData().gpsLatLng();
    userLat_ = fix.lat;
    userLng_ = fix.lng;

    frame_ = std::make_unique<CameraViewFrame>(*this);
    // The 3D view is drawn beneath all 2D content wherever its box stands.
    addLayoutChild(frame_->box());
    path_ = std::make_shared<SegmentSet>();
    frame_->scene()->addChild(path_);

    frame_->addHorizon();
    // The marker and path_ must exist before updateLines, which dereferences both without a null
    // check.
    addMarker();
    updateLines();

    // The bar reads now_ and issPosition_, so it follows updateLines; the radar is centred above
    // the bar and needs its height, so it follows the bar.
    addBottomBar();
    addRadarDirection();
    frame_->addCamBg();
    updateLayout();

    frameStep_ = toolkit::Ticker::Callback([this] { enterFrameHandler(); });
    toolkit::Ticker::add(frameStep_, {}, lifeRef());
    timer_ = std::make_unique<platform::Timer>(UPDATE_DELAY);
    platform::ListenerOptions options;
    options.owner = lifeRef();
    timer_->addEventListener(
        platform::TimerEvent::TIMER,
        [this](platform::Event&) {
            // The order matters: updateBottomBar takes its instant and position from what
            // updateLines has just stored. Swapped, the bar would lag one period of 5 seconds
            // behind the track.
            updateLines();
            updateBottomBar();
        },
        options);
    timer_->start();
    built_ = true;
}

void IssPositionPage::addMarker()
{
    const platform::DisplayObjectPtr spot = platform::NamedGraphics::create("RadarSpotAsset"_graphic);
    // The bitmap starts fully transparent, so with alpha blending the area around the spot lets
    // the scene behind it show through.
    auto bitmap = std::make_shared<platform::BitmapData>(MARKER_BITMAP_SIZE, MARKER_BITMAP_SIZE, true, 0x00000000u);
    bitmap->draw(*spot, {}, std::nullopt, std::nullopt, true);
    auto texture = std::make_shared<BitmapTexture>(bitmap);
    auto material = std::make_shared<TextureMaterial>(texture, false, false);
    material->setAlphaBlending(true);
    material->setBothSides(true);
    // The plane measures one scene unit per bitmap pixel, 512 by 512, so a change of
    // MARKER_BITMAP_SIZE also changes the marker's size in the scene.
    auto geometry = std::make_shared<PlaneGeometry>(static_cast<float>(MARKER_BITMAP_SIZE),
                                                    static_cast<float>(MARKER_BITMAP_SIZE), 1, 1, true);
    marker_ = std::make_shared<Mesh>(geometry, material);
    marker_->setPickable(false);
    // Hidden until updateLines has a finite direction to place it at.
    marker_->setVisible(false);
    frame_->scene()->addChild(marker_);
}

QVector3D IssPositionPage::directionAt(double timeMs) const
{
    return CameraViewFrame::issDirection(*model, timeMs, userLat_, userLng_);
}

void IssPositionPage::updateLines()
{
    if (!frame_ || frame_->disposed())
        return;
    // The clock is read once, so the samples, the marker and the bar texts all describe the same
    // instant.
    now_ = platform::Runtime::instance().scheduler().now();
    // The fix may have turned unset since the build: the last good one stands.
    const astro::LatLng fix = model->userData().gpsLatLng();
    if (fix.isValid()) {
        userLat_ = fix.lat;
        userLng_ = fix.lng;
    }
    issTimes_ = IssPath::sampleTimes(now_);
    issPositions_.clear();
    issPositions_.reserve(issTimes_.size());
    // issPositions_ stays index for index with issTimes_, which IssPath::draw relies on. Samples
    // that are not finite are kept here and skipped there.
    for (double t : issTimes_)
        issPositions_.push_back(directionAt(t));
    issPosition_ = directionAt(now_);

    // Cleared before the finite check, so a lost orbit removes the old track instead of leaving it
    // on screen.
    path_->removeAllSegments();
    if (!IssPath::isFinite(issPosition_)) {
        marker_->setVisible(false);
        return;
    }
    const IssPath::Drawing drawing = IssPath::draw(issTimes_, issPositions_, issPosition_, now_);
    for (const IssPath::Piece& piece : drawing.pieces) {
        path_->addSegment(piece.outline);
        path_->addSegment(piece.line);
    }
    // At radius 1125 the marker lies nearer the origin than the line at 1250 and the outline at
    // 1375. It is positioned before lookAt because the turn toward the origin depends on where it
    // stands.
    marker_->setPosition(issPosition_ * static_cast<float>(IssPath::ISS_RADIUS));
    marker_->lookAt(QVector3D(0, 0, 0), IssPath::markerUp(drawing.heading, issPosition_));
    marker_->setVisible(true);
}

QString IssPositionPage::speedText(double kmPerSecond)
{
    const double kmh = kmPerSecond * 3600.0;
    // Adding 0.5 before floor rounds to the nearest hundredth: 7.66123 km/s is 27580.428 km/h,
    // which becomes 2758043 hundredths and so 27580.43.
    return toolkit::NumberText::shortest(std::floor(kmh * 100.0 + 0.5) / 100.0);
}

QString IssPositionPage::heightText(double km)
{
    // Cuts toward zero, so 419.9 km reads as 419.
    return toolkit::NumberText::shortest(std::trunc(km));
}

void IssPositionPage::addBottomBar()
{
    // The widths add up to 100 %. updateBottomBar addresses the columns by index and expects
    // exactly four, so a change here needs one there.
    barItems_ = {
        platform::create<app::TextItem>(QString(), QStringLiteral(".orange"), QStringLiteral("20%")),
        platform::create<app::TextItem>(QString(), QString(), QStringLiteral("23%")),
        platform::create<app::TextItem>(QString(), QStringLiteral(".blue"), QStringLiteral("40%")),
        platform::create<app::TextItem>(QString(), QString(), QStringLiteral("17%")),
    };
    bottomBar_ = CameraViewFrame::makeBottomBar(barItems_);
    addLayoutChild(bottomBar_);
    updateBottomBar();
}

void IssPositionPage::updateBottomBar()
{
    if (barItems_.size() != 4 || !IssPath::isFinite(issPosition_))
        return;
    astro::AstroLibExtensionInterface& lib = model->astroLib();
    const std::string tle = model->userData().issTle().toStdString();
    const QString direction = QString::fromStdString(lib.getIssDirection(now_, tle, userLat_, userLng_));
    const QString time = toolkit::TimeUtils::formTimeString(now_, toolkit::TimeUtils::Clock::Utc);
    const double speed = lib.getIssSpeed(now_, tle);
    const double height = lib.getIssHeight(now_, tle);
    // Tested before the first setText, so the four columns change together or not at all and old
    // and new values do not mix.
    if (!std::isfinite(speed) || !std::isfinite(height))
        return;
    // The stray "</b>" of the time and speed columns closes nothing; the reader drops it.
    barItems_[0]->setText(QStringLiteral("<span class='small'>Richtung</span><br><b>") + direction +
                          QStringLiteral("</b>"));
    barItems_[1]->setText(QStringLiteral("<span class='small'>Zeit</span><br>") + time +
                          QStringLiteral(" <span class='small'>UTC</span></b>"));
    barItems_[2]->setText(QStringLiteral("<span class='small'>Geschwindigkeit</span><br>") + speedText(speed) +
                          QStringLiteral(" <span class='small'>km/h</span></b>"));
    barItems_[3]->setText(QStringLiteral("<span class='small'>Höhe</span><br><b>") + heightText(height) +
                          QStringLiteral(" <span class='small'>km</span></b>"));
    // New texts can change the space the columns need, so the bar is laid out again.
    if (bottomBar_)
        bottomBar_->updateLayout();
}

std::vector<QString> IssPositionPage::barTexts() const
{
    return CameraViewFrame::barTexts(barItems_);
}

void IssPositionPage::addRadarDirection()
{
    radarBox_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    // The box spans the whole page, so it and its children are taken out of mouse handling to keep
    // them from catching input meant for other content.
    radarBox_->setMouseEnabled(false);
    radarBox_->setMouseChildren(false);
    addLayoutChild(radarBox_);
    radar_ = platform::NamedGraphics::create("RadarDirectionAsset"_graphic);
    const auto* clip = dynamic_cast<const platform::DisplayObjectContainer*>(radar_.get());
    // Without a child of this name dir_ stays null: turnRadarArrow then does nothing, while the
    // graphic as a whole is still placed and faded.
    dir_ = clip ? clip->getChildByName(QStringLiteral("dir")) : nullptr;
    if (dir_)
        dirOrigin_ = QPointF(dir_->x(), dir_->y());
    radarBox_->displayContainer()->addChild(radar_);
    // The bar is laid out first so that the height read next is current. With a halfHeight of 400
    // and a bar of 100 the anchor's y is 350, the middle of the 700 above the bar.
    bottomBar_->updateLayout();
    const double b = bottomBar_->height();
    anchor_ = QPointF(frame_->halfWidth(), frame_->halfHeight() - b / 2.0);
    // The graphic's centre on the anchor.
    radar_->setX(anchor_.x() - radar_->width() / 2.0);
    radar_->setY(anchor_.y() - radar_->height() / 2.0);
    turnRadarArrow(RADAR_START_ROTATION);
}

void IssPositionPage::turnRadarArrow(double degrees)
{
    if (!dir_)
        return;
    // The arrow turns about its own centre, which stays where the graphic drew it.
    const double w = dir_->width() / std::max(1e-9, std::abs(dir_->scaleX()));
    const double h = dir_->height() / std::max(1e-9, std::abs(dir_->scaleY()));
    const double r = degrees * std::numbers::pi / 180.0;
    const double cx = dirOrigin_.x() + w / 2.0;
    const double cy = dirOrigin_.y() + h / 2.0;
    dir_->setRotation(degrees);
    // The rotation turns about the object's origin, so the rotated half-size is subtracted from
    // the fixed centre. With w = 40, h = 20 and an origin of (0, 0) the centre is (20, 10); at 90
    // degrees the offset becomes (-10, 20) and the object moves to (30, -10).
    dir_->setX(cx - (std::cos(r) * w / 2.0 - std::sin(r) * h / 2.0));
    dir_->setY(cy - (std::sin(r) * w / 2.0 + std::cos(r) * h / 2.0));
}

void IssPositionPage::enterFrameHandler()
{
    if (!frame_ || frame_->disposed())
        return;
    frame_->copyOrientation();
    // Without an indicator the arrow keeps its last angle and alpha. fadeStep receives the present
    // alpha, so the fade advances by one step per frame.
    if (const auto indicator = frame_->indicator(issPosition_, anchor_)) {
        turnRadarArrow(indicator->rotation);
        if (radar_)
            radar_->setAlpha(CameraViewFrame::fadeStep(radar_->alpha(), indicator->facing, FADE_THRESHOLD));
    }
    frame_->view()->render();
}

void IssPositionPage::onFadeOutStart()
{
    PageBase::onFadeOutStart();
    CameraViewFrame::fadeOutStart(*this, frameStep_, frame_.get());
}

void IssPositionPage::onFadeOutComplete()
{
    PageBase::onFadeOutComplete();
    if (frame_)
        frame_->releaseCamBg();
}

void IssPositionPage::destructPageContent()
{
    // The timer goes first, since its handler works on the path, marker and bar released below.
    if (timer_) {
        timer_->stop();
        timer_.reset();
    }
    toolkit::Ticker::remove(frameStep_);
    CameraViewFrame::commonTearDown(*this);
    if (radarBox_) {
        removeLayoutChild(radarBox_);
        radarBox_.reset();
    }
    radar_.reset();
    dir_.reset();
    if (bottomBar_) {
        removeLayoutChild(bottomBar_);
        bottomBar_.reset();
    }
    barItems_.clear();
    if (frame_) {
        // The track and marker are disposed through the frame, so this comes before the frame's
        // own dispose(). frame_ itself is not reset, which is why updateLines and
        // enterFrameHandler test disposed() as well as null.
        frame_->disposeObject(path_);
        frame_->disposeObject(marker_);
        frame_->dispose();
    }
    path_.reset();
    marker_.reset();
    built_ = false;
}

} // namespace sky
