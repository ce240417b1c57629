/*
 * Finds a coming ISS pass over the user's position and draws its path, with start and end times,
 * over the camera picture. The work is a chain: requestElements waits for orbital elements,
 * getISSPasses chooses a pass, getISSInfos derives its texts and directions, and initView builds
 * the scene and starts the frame handler. A failure in the first two links ends in an alert that
 * leads to the home page. Until initView runs there is no frame_, and a busy window stands in for
 * the scene. Replies may arrive late, so live_ marks the time between build and teardown.
 */
#include "sky/camera/IssViewPage.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavRouter.h"
#include "app/services/TleService.h"
#include "app/style/RegularFont.h"
#include "app/widgets/PageLogos.h"
#include "app/widgets/TextItem.h"
#include "astro/AstroLibExtensionInterface.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/events/Event.h"
#include "platform/filters/GlowFilter.h"
#include "sky/camera/BusyWindow.h"
#include "sky/camera/OrientationCompass.h"
#include "sky/camera/PassPath.h"
#include "sky/camera/TextFieldMesh.h"
#include "sky/location/GeocodingParser.h"
#include "sky/location/ReverseGeocodingService.h"
#include "sky/orientation/DeviceDirection.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/utils/NumberText.h"
#include "toolkit/utils/TimeUtils.h"

#include <cmath>

namespace sky {

using platform::scene3d::SegmentSet;

namespace {

// Shared by both time labels: white bold text with a black glow around it, which keeps it readable
// over bright and dark parts of the camera picture alike.
TextFieldProperties labelProperties()
{
    TextFieldProperties p;
    p.embedFonts = true;
    platform::TextFormat format;
    format.font = app::RegularFont::name();
    format.size = 40.0;
    format.color = 0xFFFFFF;
    format.bold = true;
    format.align = platform::TextAlign::Center;
    p.defaultTextFormat = format;
    p.selectable = false;
    p.multiline = false;
    p.wordWrap = false;
    platform::GlowFilter glow;
    glow.color = 0x000000;
    glow.alpha = 1.0;
    glow.blurX = glow.blurY = 8.0;
    glow.strength = 2.0;
    p.filters = platform::FilterList {glow};
    return p;
}
} // namespace

IssViewPage::IssViewPage() = default;

// Covers a page deleted without destructPageContent; frame_ is null if the page never got as far
// as initView. After a regular teardown this is a second dispose() on the same frame.
IssViewPage::~IssViewPage()
{
    if (frame_)
        frame_->dispose();
}

void IssViewPage::createPageContent(const std::optional<QVariantMap>&)
{
    CameraViewFrame::commonSetUp(*this);
    // Set before anything asynchronous starts, because getISSPasses and setPlace return at once
    // while it is false.
    live_ = true;
    const astro::LatLng fix = model->userData().gpsLatLng();
    userLat_ = fix.lat;
    userLng_ = fix.lng;

    // Needs the fix stored just above: with no place name yet, the bar shows the coordinates, and
    // dashes for the pass.
    addBottomBar();

    busyWindow_ = platform::create<BusyWindow>();
    addLayoutChild(busyWindow_);

    // Laid out here so that the height read next is current; both the compass area and the anchor
    // leave out the bar.
    bottomBar_->updateLayout();
    const double barHeight = bottomBar_->height();
    compass_ = platform::create<OrientationCompass>();
    compass_->setAreaWidth(static_cast<int>(width()));
    compass_->setAreaHeight(static_cast<int>(height()) - barHeight);
    compass_->arrangeAssets();
    compassBox_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    compassBox_->setMouseEnabled(false);
    compassBox_->setMouseChildren(false);
    compassBox_->displayContainer()->addChild(compass_);
    addLayoutChild(compassBox_);
    // The frame does not exist yet, so the page's own size is used. The halves are integer
    // divisions: a page of 375 by 667 with a bar of 100 gives the anchor (187, 283).
    anchor_ = QPointF(static_cast<int>(width()) / 2, static_cast<int>(height()) / 2 - barHeight / 2.0);

    addLayoutChild(platform::create<app::PageLogos>(QStringLiteral("100%")));
    updateLayout();

    // Comes last because its outcome may replace the busy window or raise an alert, and both
    // expect a finished page.
    requestElements();
}

void IssViewPage::requestElements()
{
    app::TleService* service = model->tleService();
    if (!service) {
        onElementsFailed();
        return;
    }
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // Both listeners are in place before startRequest, so no outcome can slip by. The service
    // belongs to the model and is not tied to this page, so whichever handler runs first removes
    // both; otherwise a later request would start the chain again.
    completeListener_ = service->addEventListener(
        platform::Event::COMPLETE,
        [this](platform::Event&) {
            stopListeningToElements();
            getISSPasses();
        },
        options);
    errorListener_ = service->addEventListener(
        toolkit::WebService::ERROR_EVENT,
        [this](platform::Event&) {
            stopListeningToElements();
            onElementsFailed();
        },
        options);
    service->startRequest();
}

void IssViewPage::stopListeningToElements()
{
    if (app::TleService* service = model->tleService()) {
        service->removeEventListener(completeListener_);
        service->removeEventListener(errorListener_);
    }
    // destructPageContent calls this method again after a finished request, then with both ids at
    // 0.
    completeListener_ = errorListener_ = 0;
}

void IssViewPage::onElementsFailed()
{
    // The stored element set is not used: the user goes back to the home page.
    app::NavRouter::getInstance().alert(TLE_FAILED, app::NavRouter::HOME_PAGE);
}

QVector3D IssViewPage::directionAt(double timeMs) const
{
    return CameraViewFrame::issDirection(*model, timeMs, userLat_, userLng_);
}

void IssViewPage::getISSPasses()
{
    if (!live_)
        return;
    astro::AstroLibExtensionInterface& lib = model->astroLib();
    const std::string tle = model->userData().issTle().toStdString();
    // The search window starts SEARCH_DELAY after the present moment and is SEARCH_LENGTH long, so
    // a pass already under way now is not what is looked for.
    const double start = platform::Runtime::instance().scheduler().now() + PassPath::SEARCH_DELAY;
    const double end = start + PassPath::SEARCH_LENGTH;
    const std::vector<astro::IssPass> passes = lib.computeISSPasses(tle, start, end, userLat_, userLng_);
    // The callback gives choosePass the horizon height at a time of its choice, for the same
    // elements and position that produced the passes.
    issPass_ = PassPath::choosePass(passes, [&](double t) { return lib.getHorizonHeight(t, tle, userLat_, userLng_); });
    // Returning here keeps initView from running without a pass; updateHandler dereferences
    // issPass_ unchecked.
    if (!issPass_) {
        app::NavRouter::getInstance().alert(NO_PASS, app::NavRouter::HOME_PAGE);
        return;
    }
    getISSInfos();
}

void IssViewPage::getISSInfos()
{
    const double start = issPass_->getStartTime();
    const double end = issPass_->getEndTime();
    // The texts are prepared before initView, whose updateHandler puts them into the bar and the
    // labels.
    dateText_ = toolkit::TimeUtils::formDateString(start);
    startTimeText_ = toolkit::TimeUtils::formTimeString(start);
    endTimeText_ = toolkit::TimeUtils::formTimeString(end);
    start_ = directionAt(start);
    end_ = directionAt(end);
    // The direction halfway through the pass in time, which the compass points to: a pass from
    // 20:00 to 20:06 is represented by 20:03.
    middle_ = directionAt((start + end) / 2.0);
    // The place name is optional, so the view is built without waiting for it; setPlace fills it
    // in whenever the reply arrives.
    requestPlace();
    initView();
}

void IssViewPage::requestPlace()
{
    geocoding_ = ReverseGeocodingService::send(userLat_, userLng_);
    // Without a request the bar simply keeps showing the coordinates.
    if (!geocoding_)
        return;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    geocoding_->addEventListener(
        platform::Event::COMPLETE,
        [this](platform::Event&) {
            // Moving the pointer out empties the member, so teardown finds no pending request,
            // while the local copy keeps the service alive until its data has been read.
            const std::shared_ptr<ReverseGeocodingService> reply = std::move(geocoding_);
            if (!live_ || !reply || !reply->data())
                return;
            const GeoPlaceVO place = GeocodingParser::readPlace(*reply->data());
            setPlace(place.city, place.state);
        },
        options);
    // A failed request changes nothing; there is no retry.
    geocoding_->addEventListener(
        toolkit::WebService::ERROR_EVENT, [this](platform::Event&) { geocoding_.reset(); }, options);
}

void IssViewPage::initView()
{
    removeBusyWindow();
    frame_ = std::make_unique<CameraViewFrame>(*this);
    addLayoutChild(frame_->box());
    // The path and both labels must exist before updateHandler, which uses them without null
    // checks.
    path_ = std::make_shared<SegmentSet>();
    frame_->scene()->addChild(path_);

    const TextFieldProperties properties = labelProperties();
    startLabel_ = std::make_shared<TextFieldMesh>(LABEL_WIDTH, LABEL_HEIGHT, properties);
    endLabel_ = std::make_shared<TextFieldMesh>(LABEL_WIDTH, LABEL_HEIGHT, properties);
    startLabel_->setScale(LABEL_SCALE);
    endLabel_->setScale(LABEL_SCALE);
    frame_->scene()->addChild(startLabel_);
    frame_->scene()->addChild(endLabel_);

    frame_->addCamBg();
    frame_->addHorizon();
    updateHandler();
    updateLayout();

    // Registered last, so the first frame finds a scene that is already filled.
    frameStep_ = toolkit::Ticker::Callback([this] { enterFrameHandler(); });
    toolkit::Ticker::add(frameStep_, {}, lifeRef());
}

void IssViewPage::updateHandler()
{
    // Done first, so the bar shows the pass even when the method returns early for want of a
    // drawable path.
    updateBottomBar();
    path_->removeAllSegments();
    const std::vector<double> times = PassPath::sampleTimes(issPass_->getStartTime(), issPass_->getEndTime());
    std::vector<QVector3D> samples;
    samples.reserve(times.size());
    // The fix of this moment (normally the one taken at build).
    const astro::LatLng fix = model->userData().gpsLatLng();
    // A valid current fix is used for this path alone and is not stored: the bar, the chosen pass
    // and middle_ keep the position taken at build.
    const double lat = fix.isValid() ? fix.lat : userLat_;
    const double lng = fix.isValid() ? fix.lng : userLng_;
    const std::string tle = model->userData().issTle().toStdString();
    for (double t : times)
        samples.push_back(
            CameraViewFrame::get3DPos(1.0, model->astroLib().getTopographicISSPosition(tle, t, lat, lng)));
    // The spline smooths the samples into one curve. The arrow and both labels are derived from
    // this curve, so they stay aligned with each other.
    curve_ = PassPath::catmullRomVector(samples);
    const auto segments = PassPath::arrowSegments(curve_);
    if (segments.empty()) {
        // No drawable path (no orbit): no labels either.
        startLabel_->setVisible(false);
        endLabel_->setVisible(false);
        return;
    }
    for (const auto& s : segments)
        path_->addSegment(s);

    const PassPath::Label first = PassPath::startLabel(curve_);
    startLabel_->setText(startTimeText_);
    startLabel_->setPosition(first.position);
    // Follows setPosition because the turn toward the origin depends on where the label stands;
    // the up vector from PassPath settles its tilt.
    startLabel_->lookAt(QVector3D(0, 0, 0), first.up);
    const PassPath::Label last = PassPath::endLabel(curve_);
    endLabel_->setText(endTimeText_);
    endLabel_->setPosition(last.position);
    endLabel_->lookAt(QVector3D(0, 0, 0), last.up);
}

void IssViewPage::enterFrameHandler()
{
    if (!frame_ || frame_->disposed())
        return;
    frame_->copyOrientation();
    frame_->view()->render();
    // middle_ stays fixed once the pass is chosen, so the compass leads to the middle of the pass
    // and not to where the ISS is now. Without an indicator it keeps its last angle and alpha.
    if (const auto indicator = frame_->indicator(middle_, anchor_)) {
        compass_->setRotation(indicator->rotation);
        compass_->setAlpha(CameraViewFrame::fadeStep(compass_->alpha(), indicator->facing, FADE_THRESHOLD));
    }
}

void IssViewPage::addBottomBar()
{
    // The widths add up to 100 %, and updateBottomBar expects exactly these two columns in this
    // order.
    barItems_ = {
        platform::create<app::TextItem>(QString(), QStringLiteral(".orange"), QStringLiteral("40%")),
        platform::create<app::TextItem>(QString(), QStringLiteral(".blue"), QStringLiteral("60%")),
    };
    bottomBar_ = CameraViewFrame::makeBottomBar(barItems_);
    addLayoutChild(bottomBar_);
    updateBottomBar();
}

void IssViewPage::updateBottomBar()
{
    if (barItems_.size() != 2)
        return;
    QString date = QStringLiteral("-");
    QString time = QStringLiteral("-");
    // The texts are valid only together with a chosen pass; before that the dashes remain.
    if (issPass_) {
        date = dateText_;
        time = startTimeText_ + QStringLiteral(" Uhr");
    }
    barItems_[0]->setText(QStringLiteral("<span class='small'>Nächster Überflug:</span><br><b>") + date +
                          QStringLiteral("</b><br><b>") + time + QStringLiteral("</b>"));
    // City and state fall back separately, so a reply with a city but no state shows the city
    // above the longitude. The names come from a web reply and go into marked-up text, so they are
    // escaped; an ampersand or angle bracket would otherwise be read as markup.
    const QString line1 = !userCity_.isEmpty() ? userCity_.toHtmlEscaped()
                                               : QStringLiteral("LAT: ") + toolkit::NumberText::shortest(userLat_);
    const QString line2 = !userState_.isEmpty() ? userState_.toHtmlEscaped()
                                                : QStringLiteral("LON: ") + toolkit::NumberText::shortest(userLng_);
    barItems_[1]->setText(QStringLiteral("<span class='small'>Gewählter Ort:</span><br><b>") + line1 +
                          QStringLiteral("</b><br><b>") + line2 + QStringLiteral("</b>"));
    if (bottomBar_)
        bottomBar_->updateLayout();
}

void IssViewPage::setPlace(const QString& city, const QString& state)
{
    // A place that arrives after teardown is dropped, since the bar has been released by then.
    // Empty names bring the coordinates back.
    if (!live_)
        return;
    userCity_ = city;
    userState_ = state;
    updateBottomBar();
}

std::vector<QString> IssViewPage::barTexts() const
{
    return CameraViewFrame::barTexts(barItems_);
}

void IssViewPage::removeBusyWindow()
{
    // Called from initView and again from teardown, so a window that is already gone is accepted.
    if (busyWindow_) {
        removeLayoutChild(busyWindow_);
        busyWindow_.reset();
    }
}

void IssViewPage::onFadeOutStart()
{
    PageBase::onFadeOutStart();
    // The frame pointer is null when the user leaves while the elements or the pass are still
    // outstanding.
    CameraViewFrame::fadeOutStart(*this, frameStep_, frame_.get());
}

void IssViewPage::onFadeOutComplete()
{
    PageBase::onFadeOutComplete();
    if (frame_)
        frame_->releaseCamBg();
}

void IssViewPage::destructPageContent()
{
    // Cleared first, so a callback that still gets through during teardown returns without
    // touching released members.
    live_ = false;
    stopListeningToElements();
    // A pending request loses its listeners before the pointer is dropped, because their handlers
    // work on this page.
    if (geocoding_) {
        geocoding_->removeEventListeners(platform::Event::COMPLETE, lifeRef());
        geocoding_->removeEventListeners(toolkit::WebService::ERROR_EVENT, lifeRef());
        geocoding_.reset();
    }
    // The frame handler is taken off the ticker before the compass is released, which it uses
    // without a null check.
    toolkit::Ticker::remove(frameStep_);
    CameraViewFrame::commonTearDown(*this);
    removeBusyWindow();
    if (compassBox_) {
        removeLayoutChild(compassBox_);
        compassBox_.reset();
    }
    compass_.reset();
    if (bottomBar_) {
        removeLayoutChild(bottomBar_);
        bottomBar_.reset();
    }
    barItems_.clear();
    if (frame_) {
        // The labels and path are disposed through the frame, so this precedes the frame's own
        // dispose(). frame_ stays allocated, which is why enterFrameHandler tests disposed() as
        // well as null.
        frame_->disposeObject(startLabel_);
        frame_->disposeObject(endLabel_);
        frame_->disposeObject(path_);
        frame_->dispose();
    }
    startLabel_.reset();
    endLabel_.reset();
    path_.reset();
}

} // namespace sky
