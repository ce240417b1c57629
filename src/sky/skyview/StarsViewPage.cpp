/*
 * Builds the sky scene once per visit and then runs it from timer ticks, frame events and clicks.
 * Each tick turns the next entry of bodies_ into a billboard until the list is used up; each frame
 * refreshes the display and the camera, then the billboards, and renders last. A click on a
 * billboard starts its zoom, and the end of that zoom opens the info sheet, which slides between
 * three heights. Teardown stops the frame and timer work first and disposes the camera frame only
 * after the scene objects have left it.
 */
#include "sky/skyview/StarsViewPage.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/clock/Timer.h"
#include "platform/clock/TimerEvent.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/graphics/NamedBitmaps.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "platform/scene3d/CubeTexture.h"
#include "platform/scene3d/MouseEvent3D.h"
#include "platform/scene3d/SkyBox.h"
#include "platform/scene3d/WireframeSphere.h"
#include "platform/tween/Tweens.h"
#include "sky/camera/BusyWindow.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/orientation/DeviceDirection.h"
#include "sky/skyview/PlanetContentBox.h"
#include "sky/skyview/StarContentBox.h"
#include "sky/skyview/StarViewFakeUI.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

#include <algorithm>
#include <cmath>

namespace sky {

using app::StyleDefinition;
using namespace platform::literals;

namespace {

// Reads as 0 when no runtime is current.
double nowMs()
{
    platform::Runtime* runtime = platform::Runtime::current();
    return runtime ? runtime->now() : 0.0;
}

// Null when no runtime is current, so callers must test the result.
platform::Tweens* tweens()
{
    platform::Runtime* runtime = platform::Runtime::current();
    return runtime ? &runtime->tweens() : nullptr;
}

// The arrow graphic at twice its size, turned about its centre, in a box of
// its size that the layout places.
toolkit::LayoutItemPtr arrowBox(double degrees)
{
    const platform::DisplayObjectPtr arrow = platform::NamedGraphics::create("ArrowAsset"_graphic);
    arrow->setScaleX(2.0);
    arrow->setScaleY(2.0);
    const double w = arrow->width();
    const double h = arrow->height();
    // A quarter turn swaps width and height, so the square takes the longer side: a 40 × 20 arrow
    // gets a side of 40.
    const double side = std::max(w, h);
    // Half the size back puts the arrow's centre on the origin of its parent, the point the
    // rotation turns about.
    arrow->setX(-w / 2.0);
    arrow->setY(-h / 2.0);
    auto turned = platform::create<platform::Sprite>();
    turned->addChild(arrow);
    turned->setRotation(degrees);
    turned->setX(side / 2.0);
    turned->setY(side / 2.0);
    auto holder = platform::create<platform::Sprite>();
    // The fully transparent square gives the holder the extent side × side, whatever part of it
    // the arrow covers.
    holder->graphics().beginFill(0x000000, 0.0);
    holder->graphics().drawRect(0.0, 0.0, side, side);
    holder->graphics().endFill();
    holder->addChild(turned);
    holder->setMouseEnabled(false);
    holder->setMouseChildren(false);
    const double scaled = side * StyleDefinition::SCALING();
    auto box = platform::create<toolkit::LayoutItem>(scaled, scaled);
    box->replaceSimpleDisplay(holder);
    box->setAlignH(toolkit::Align::RIGHT);
    box->setAlignV(toolkit::Align::MIDDLE);
    return box;
}

} // namespace

StarsViewPage::StarsViewPage() = default;

StarsViewPage::~StarsViewPage() = default;

void StarsViewPage::createPageContent(const std::optional<QVariantMap>&)
{
    // Undone by commonTearDown in destructPageContent.
    CameraViewFrame::commonSetUp(*this);
    app::Model& model = app::Model::getInstance();
    const astro::LatLng place = model.userData().gpsLatLng();
    const double lat = place.lat;
    const double lng = place.lng;

    frame_ = std::make_unique<CameraViewFrame>(*this);
    addLayoutChild(frame_->box());
    platform::ListenerOptions options;
    options.owner = lifeRef();
    viewTapListener_ = frame_->view()->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onViewTap(); }, options);

    auto cube =
        std::make_shared<platform::scene3d::CubeTexture>(platform::NamedBitmaps::load(QStringLiteral("PosX1sW")),
                                                         platform::NamedBitmaps::load(QStringLiteral("NegX1sW")),
                                                         platform::NamedBitmaps::load(QStringLiteral("PosY1sW")),
                                                         platform::NamedBitmaps::load(QStringLiteral("NegY1sW")),
                                                         platform::NamedBitmaps::load(QStringLiteral("PosZ1sW")),
                                                         platform::NamedBitmaps::load(QStringLiteral("NegZ1sW")));
    skyBox_ = std::make_shared<platform::scene3d::SkyBox>(cube);
    frame_->scene()->addChild(skyBox_);

    // Its poles 90 − latitude from the zenith and the nadir, where the celestial poles are.
    sphere_ = std::make_shared<platform::scene3d::WireframeSphere>(static_cast<float>(SPHERE_RADIUS), 32, 24,
                                                                   SPHERE_COLOR, 1.0f);
    // At latitude 51 the sphere tilts by 39 degrees, which puts its pole 51 degrees above the
    // horizon. A latitude that is not finite counts as 0, which lays the poles on the horizon.
    sphere_->setRotationX(static_cast<float>(90.0 - (std::isfinite(lat) ? lat : 0.0)));
    frame_->scene()->addChild(sphere_);
    frame_->addHorizon();

    display_ = platform::create<StarViewFakeUI>(platform::NamedGraphics::create("StarViewUIAsset"_graphic));
    // The scale has to be chosen before the 100% box below takes the display, because the box's
    // size writes stretch the frame at that scale.
    display_->fitToContainer(width(), height());
    display_->setDate(nowMs());
    display_->setTime(nowMs());
    display_->setLatLng(lat, lng);
    displayBox_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    displayBox_->replaceSimpleDisplay(display_);
    // The display covers the whole page, so it must not take the clicks meant for the sky and the
    // billboards beneath it.
    displayBox_->setMouseEnabled(false);
    displayBox_->setMouseChildren(false);
    addLayoutChild(displayBox_);

    bodies_ = skyBodies(nowMs(), lat, lng);

    busyWindow_ = platform::create<BusyWindow>();
    addLayoutChild(busyWindow_);
    // The repeat count is one tick per body: 10 bodies at 15 ms take about 150 ms.
    addTimer_ = std::make_unique<platform::Timer>(ADD_DELAY_MS, static_cast<int>(bodies_.size()));
    addTimer_->addEventListener(
        platform::TimerEvent::TIMER, [this](platform::Event&) { onAddTimer(); }, options);
    addTimer_->start();
    // Without bodies there is no last tick to close the busy window, so it closes here.
    if (bodies_.empty())
        stopAdding();

    frameListener_ = addEventListener(
        platform::Event::ENTER_FRAME, [this](platform::Event&) { onFrame(); }, options);

    buildSheet();
    updateLayout();
    // buildSheet gives the sheet no y, so this sends it to its place below the page edge.
    hideSheet();
}

std::vector<astro::HeavenlyBody> StarsViewPage::skyBodies(double instant, double lat, double lng)
{
    app::Model& model = app::Model::getInstance();
    return model.astroLib().getHeavenlyBodies(instant, lat, lng, model.bodyLib());
}

// Creates the graphic on first use and keeps it in labelAsset_ until stopAdding. The returned
// pointer does not own it, and it is null when the graphic is no container; addNextBillboard then
// skips the body.
platform::DisplayObjectContainer* StarsViewPage::labelAsset()
{
    if (!labelAsset_)
        labelAsset_ = Star3D::createLabelAsset();
    return dynamic_cast<platform::DisplayObjectContainer*>(labelAsset_.get());
}

void StarsViewPage::onAddTimer()
{
    addNextBillboard();
    // Tested after the adding, so the tick that takes the last body also ends the busy state: with
    // 3 bodies, the third tick brings nextBody_ to 3.
    if (nextBody_ >= bodies_.size())
        stopAdding();
}

void StarsViewPage::addNextBillboard()
{
    if (nextBody_ >= bodies_.size() || !frame_)
        return;
    // The index advances before the checks below, so a body that is skipped is not tried again and
    // the walk still reaches its end.
    const astro::HeavenlyBody& body = bodies_[nextBody_++];
    const QString name = QString::fromStdString(body.name);
    const std::optional<app::StarVO> record = app::Model::getInstance().getStarVOByNameOV(name);
    if (!record)
        return;
    const QVector3D position = CameraViewFrame::get3DPos(BODY_RADIUS, body.position());
    platform::DisplayObjectContainer* asset = labelAsset();
    // A position with NaN or infinity would spoil the billboard's transform and the facing test in
    // onFrame.
    if (!asset || !std::isfinite(position.x()) || !std::isfinite(position.y()) || !std::isfinite(position.z()))
        return;
    // The second point lies on the same line of sight at half the distance, 625 for a body at
    // 1250.
    auto billboard = std::make_shared<Star3D>(name, record->name, position, position / 2.0f, *asset);
    // The listener captures a raw pointer because a shared one would let the billboard keep itself
    // alive; billboards_ holds it until teardown.
    Star3D* raw = billboard.get();
    platform::ListenerOptions options;
    // The owner doubles as the key with which destructPageContent removes this listener, so no id
    // is stored.
    options.owner = lifeRef();
    billboard->addEventListener(
        platform::scene3d::MouseEvent3D::CLICK, [this, raw](platform::Event&) { onPick(*raw); }, options);
    frame_->scene()->addChild(billboard);
    billboards_.push_back(std::move(billboard));
}

// Reached from the last tick, for an empty list and from teardown. A repeated call finds the
// members already null and changes nothing. From here on adding() is false.
void StarsViewPage::stopAdding()
{
    // The timer may be delivering the tick that got here; its delivery notices that it is gone.
    addTimer_.reset();
    labelAsset_.reset();
    if (busyWindow_) {
        removeLayoutChild(busyWindow_);
        busyWindow_.reset();
    }
}

void StarsViewPage::onFrame()
{
    if (!frame_ || frame_->disposed())
        return;
    display_->setTime(nowMs());
    display_->setDegree(StarViewFakeUI::viewingAngle(DeviceDirection::getInstance().orientation()));
    // The camera must take the new orientation before its vectors are read, or the billboards
    // would be turned and hidden for the previous frame's view.
    frame_->copyOrientation();
    const QVector3D forward = frame_->camera()->forwardVector();
    const QVector3D up = frame_->camera()->upVector();
    for (const Star3DPtr& billboard : billboards_) {
        // The dot product is positive for directions less than 90 degrees apart. With forward (0,
        // 0, 1), a body at (0, 0, 1250) gives 1250 and shows, while one at (1250, 0, 0) gives 0
        // and is hidden.
        const bool inFront = QVector3D::dotProduct(forward, billboard->position()) > 0.0f;
        if (billboard->visible() != inFront)
            billboard->setVisible(inFront);
        // Hidden billboards are not turned; one that comes back into view is turned here in the
        // same frame, before the render.
        if (inFront)
            billboard->lookAt(QVector3D(0.0f, 0.0f, 0.0f), up);
    }
    frame_->view()->render();
}

void StarsViewPage::onViewTap()
{
    hideSheet();
    for (const Star3DPtr& billboard : billboards_)
        billboard->zoomOut();
}

// The click only starts the zoom; the sheet waits for ZOOM_IN_COMPLETE. All other billboards are
// sent back, so the picked one stands alone in front.
void StarsViewPage::onPick(Star3D& billboard)
{
    if (billboard.dead())
        return;
    // One listener per billboard: a new pick replaces one whose zoom-in never finished.
    billboard.removeEventListeners(Star3D::ZOOM_IN_COMPLETE, lifeRef());
    platform::ListenerOptions options;
    options.owner = lifeRef();
    Star3D* raw = &billboard;
    billboard.addEventListener(
        Star3D::ZOOM_IN_COMPLETE,
        [this, raw](platform::Event&) {
            raw->removeEventListeners(Star3D::ZOOM_IN_COMPLETE, lifeRef());
            showSheet(raw->identifier());
        },
        options);
    // Started after the listener is attached, so a zoom that completes at once is still heard.
    billboard.zoomIn();
    for (const Star3DPtr& other : billboards_)
        if (other.get() != &billboard)
            other->zoomOut();
}

void StarsViewPage::buildSheet()
{
    const double p = StyleDefinition::PADDING();
    const double pageWidth = width();
    // The height starts as that of the title row alone, since the content is empty until showSheet
    // fills it.
    sheet_ = platform::create<toolkit::LayoutGroup>(pageWidth, 6.0 * p, QStringLiteral("v"), 0.0);
    sheet_->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));

    titleRow_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 6.0 * p);
    // With a padding of 20 the row is 120 high, and margins of 40 above and below leave 40 for the
    // title.
    titleRow_->left = titleRow_->top = titleRow_->right = titleRow_->bottom = 2.0 * p;
    titleRow_->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));
    title_ = platform::create<app::TextItem>(CHOOSE_TEXT, QStringLiteral("h2"), QStringLiteral("100%"),
                                             toolkit::Align::LEFT, toolkit::Align::TOP);
    title_->setSingleLine(true);
    title_->setTextMouseEnabled(false);
    title_->setAlignV(toolkit::Align::MIDDLE);
    titleRow_->addLayoutChild(title_);
    // Both arrows exist from the start with the same alignment, and updateArrows shows one of them
    // at a time.
    upArrow_ = arrowBox(-90.0);
    downArrow_ = arrowBox(90.0);
    titleRow_->addLayoutChild(upArrow_);
    titleRow_->addLayoutChild(downArrow_);

    content_ = platform::create<toolkit::LayoutItem>(pageWidth, 0.0);
    sheet_->setItems({titleRow_, content_});
    // Placed by its tweens, not by the page's layout.
    displayContainer()->addChild(sheet_);
    // The sheet is outside the page's layout, so the page's updateLayout does not reach it and it
    // has to be laid out by itself.
    sheet_->updateLayout();
    updateArrows();

    platform::ListenerOptions options;
    options.owner = lifeRef();
    sheetTapListener_ = sheet_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { toggleSheet(); }, options);
}

double StarsViewPage::hiddenY() const
{
    return height();
}

// Leaves just the title row in view: a page 800 high with a padding of 20 gives 680.
double StarsViewPage::collapsedY() const
{
    return height() - 6.0 * StyleDefinition::PADDING();
}

// Brings the sheet's bottom edge to the page's: heights of 800 and 420 give 380. Without a sheet
// the result equals hiddenY().
double StarsViewPage::expandedY() const
{
    return height() - (sheet_ ? sheet_->height() : 0.0);
}

// Without a tween engine the sheet jumps to its place. The isExpanded_ flag is left to the
// callers.
void StarsViewPage::moveSheet(double y)
{
    if (!sheet_)
        return;
    if (platform::Tweens* engine = tweens())
        engine->to(*sheet_, SHEET_SECONDS, {{QStringLiteral("y"), y}});
    else
        sheet_->setY(y);
}

// Alpha is used instead of visibility or removal, so both arrows keep their place in the row.
void StarsViewPage::updateArrows()
{
    if (upArrow_)
        upArrow_->setAlpha(isExpanded_ ? 0.0 : 1.0);
    if (downArrow_)
        downArrow_->setAlpha(isExpanded_ ? 1.0 : 0.0);
}

void StarsViewPage::showSheet(const QString& identifier)
{
    if (!sheet_)
        return;
    const std::optional<app::StarVO> record = app::Model::getInstance().getStarVOByNameOV(identifier);
    if (!record)
        return;
    title_->setText(QStringLiteral("<span class='orange'>") + record->name + QStringLiteral("</span>"));
    content_->removeAllLayoutChildren();
    // The content box needs its final width when it is created, because its height is read right
    // after it is added.
    const double innerWidth = content_->calcWidth() - content_->spacingH();
    toolkit::LayoutItemPtr box;
    if (Star3D::isSolarSystemBody(record->nameOV))
        box = platform::create<PlanetContentBox>(*record, innerWidth);
    else
        box = platform::create<StarContentBox>(*record, innerWidth);
    content_->addLayoutChild(box);
    const double boxHeight = box->calcHeight();
    content_->defineOuterHeight(content_->spacingV() + boxHeight);
    // The sheet is the title row plus the box: a padding of 20 and a box of 300 give 420, the
    // height expandedY() then works with.
    sheet_->defineOuterHeight(6.0 * StyleDefinition::PADDING() + boxHeight);
    sheet_->updateLayout();
    // A newly filled sheet opens collapsed, even if the previous one was expanded.
    isExpanded_ = false;
    updateArrows();
    moveSheet(collapsedY());
}

void StarsViewPage::hideSheet()
{
    isExpanded_ = false;
    updateArrows();
    moveSheet(hiddenY());
}

void StarsViewPage::toggleSheet()
{
    // The target is chosen from the old state, so the flag may flip only after this line.
    moveSheet(isExpanded_ ? collapsedY() : expandedY());
    isExpanded_ = !isExpanded_;
    updateArrows();
}

void StarsViewPage::onFadeOutStart()
{
    // A slide still running would go on moving the sheet during the page change.
    if (sheet_)
        if (platform::Tweens* engine = tweens())
            engine->killTweensOf(*sheet_);
    // The slides show the usual background, as every page change does.
    CameraViewFrame::showBackgrounds(*this, true);
}

void StarsViewPage::destructPageContent()
{
    // The frame listener goes first, so that onFrame does not run on members that are released
    // below.
    removeEventListener(frameListener_);
    frameListener_ = 0;
    CameraViewFrame::commonTearDown(*this);
    // Ends the timer before billboards_ is emptied, so no tick can add to a scene being taken
    // down.
    stopAdding();
    if (skyBox_) {
        if (frame_)
            frame_->scene()->removeChild(skyBox_.get());
        skyBox_->dispose();
        skyBox_.reset();
    }
    if (sphere_) {
        if (frame_)
            frame_->scene()->removeChild(sphere_.get());
        sphere_->dispose();
        sphere_.reset();
    }
    if (displayBox_) {
        removeLayoutChild(displayBox_);
        displayBox_.reset();
    }
    display_.reset();
    for (const Star3DPtr& billboard : billboards_) {
        // Both listeners hold raw pointers to this page and the billboard, so they are removed
        // before the billboard dies.
        billboard->removeEventListeners(platform::scene3d::MouseEvent3D::CLICK, lifeRef());
        billboard->removeEventListeners(Star3D::ZOOM_IN_COMPLETE, lifeRef());
        if (frame_)
            frame_->scene()->removeChild(billboard.get());
        billboard->die();
    }
    billboards_.clear();
    if (frame_) {
        // The view belongs to the frame, so its listener is removed while the frame still exists.
        frame_->view()->removeEventListener(viewTapListener_);
        frame_->dispose();
        frame_.reset();
    }
    viewTapListener_ = 0;
    if (sheet_) {
        // The tween works on the sheet itself and must end before the sheet dies.
        if (platform::Tweens* engine = tweens())
            engine->killTweensOf(*sheet_);
        sheet_->removeEventListener(sheetTapListener_);
        // buildSheet added the sheet straight to the display container, so it leaves through its
        // parent and not through removeLayoutChild.
        if (sheet_->parent())
            sheet_->parent()->removeChild(sheet_.get());
        sheet_->die();
        sheet_.reset();
    }
    titleRow_.reset();
    title_.reset();
    upArrow_.reset();
    downArrow_.reset();
    content_.reset();
}

} // namespace sky
