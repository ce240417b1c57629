/*
 * Drives the live map and its four texts from the page's fade callbacks: createPageContent() lays
 * out the bar and an idle timer, onFadeInComplete() schedules startGlobe(), and onRenderStart()
 * sets the timer going and runs the first update(). Each update() gives the Iss object the present
 * time, then takes the track and the bar's values from it. globe_ doubles as the state flag:
 * update(), updateLayout() and onRenderStart() leave the map alone while it is null, so the timer
 * may outlive the globe. The fade-out and destructPageContent() share disposeGlobe().
 */
#include "sky/globe/IssLivemapPage.h"

#include "app/data/Iss.h"
#include "app/data/Model.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/PageLogos.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/clock/TimerEvent.h"
#include "platform/display/Create.h"
#include "platform/tween/Tweens.h"
#include "sky/globe/IssLivemap.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/ColorSkin.h"
#include "toolkit/skins/LayoutSkin.h"
#include "toolkit/utils/NumberText.h"
#include "toolkit/utils/StringUtils.h"
#include "toolkit/utils/TimeUtils.h"

#include <cmath>

namespace sky {

namespace {

// The text goes in as it is, without escaping, so it must be a literal or ready HTML.
QString small(const QString& text)
{
    return QStringLiteral("<span class='small'>") + text + QStringLiteral("</span>");
}

// "<label>" small, a line break, the value and, after a blank, the unit small.
QString barText(const QString& label, const QString& value, const QString& unit, bool bold)
{
    // The value may hold markup of its own: positionText() passes two lines joined by a break, and
    // the bold tags go round both.
    QString text =
        small(label) + QStringLiteral("<br>") + (bold ? QStringLiteral("<b>") + value + QStringLiteral("</b>") : value);
    if (!unit.isEmpty())
        text += QStringLiteral(" ") + small(unit);
    return text;
}

// The degrees cut (not rounded) to two decimals, then the side's word.
QString degreesValue(double degrees, const QString& positive, const QString& otherwise)
{
    // The sign is dropped from the number and survives only in the word: -51.678 gives 51.67 with
    // the second word. Exactly 0 takes the second word too, because the test is strictly above 0.
    return toolkit::StringUtils::appendZero(std::abs(degrees), 2) + QStringLiteral("° ") +
           small(degrees > 0 ? positive : otherwise);
}

} // namespace

IssLivemapPage::IssLivemapPage() = default;

IssLivemapPage::~IssLivemapPage() = default;

QString IssLivemapPage::latitudeValue(double latDeg)
{
    return degreesValue(latDeg, QStringLiteral("Nord"), QStringLiteral("Süd"));
}

QString IssLivemapPage::longitudeValue(double lngDeg)
{
    return degreesValue(lngDeg, QStringLiteral("Ost"), QStringLiteral("West"));
}

QString IssLivemapPage::speedValue(double kmPerSecond)
{
    // Rounds to two decimals by shifting them before the floor: 7.6667 km/s is 27600.12 km/h,
    // becomes 2760012.5 with the half added, is floored to 2760012 and divided back to 27600.12.
    // NaN and infinity pass through the arithmetic and are caught below.
    const double kmh = std::floor(kmPerSecond * 3600.0 * 100.0 + 0.5) / 100.0;
    return std::isfinite(kmh) ? toolkit::NumberText::shortest(kmh) : QStringLiteral("0");
}

QString IssLivemapPage::heightValue(double km)
{
    // Whole kilometres are cut, not rounded: 408.9 reads "408".
    return std::isfinite(km) ? toolkit::NumberText::shortest(std::trunc(km)) : QStringLiteral("0");
}

QString IssLivemapPage::positionText(const std::optional<astro::LatLng>& position)
{
    // A position that is present but invalid counts as unknown, so both lines show 0 and carry no
    // side word.
    const bool known = position && position->isValid();
    const QString value = known ? latitudeValue(position->lat) + QStringLiteral("<br>") + longitudeValue(position->lng)
                                : QStringLiteral("0<br>0");
    return barText(QStringLiteral("Koordinaten"), value, QString(), true);
}

QString IssLivemapPage::timeText(std::optional<double> instantMs)
{
    // NaN and infinity are treated like a missing instant and never reach the time formatting.
    const QString value = instantMs && std::isfinite(*instantMs)
                              ? toolkit::TimeUtils::formTimeString(*instantMs, toolkit::TimeUtils::Clock::Utc)
                              : QStringLiteral("--:--");
    return barText(QStringLiteral("Zeit"), value, QStringLiteral("UTC"), false);
}

QString IssLivemapPage::speedText(double kmPerSecond)
{
    return barText(QStringLiteral("Geschwindigkeit"), speedValue(kmPerSecond), QStringLiteral("km/h"), false);
}

QString IssLivemapPage::heightText(double km)
{
    return barText(QStringLiteral("Höhe"), heightValue(km), QStringLiteral("km"), true);
}

void IssLivemapPage::createPageContent(const std::optional<QVariantMap>&)
{
    // Black until the globe has drawn its first frames beneath the page.
    black_ = platform::create<toolkit::ColorSkin>(0x000000, 1.0);
    setBackgroundSkin(black_);

    auto logos = platform::create<app::PageLogos>(QStringLiteral("100%"));
    setScrollPane(logos);
    if (scrollContainer())
        scrollContainer()->setAllowScrolling(false);

    const double p = app::StyleDefinition::PADDING();
    bar_ = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("h"), 0.0);
    bar_->setBackgroundSkin(platform::create<toolkit::LayoutSkin>(QStringLiteral("DarkFondAsset")));
    bar_->left = bar_->top = bar_->right = bar_->bottom = 2.0 * p;
    bar_->setAlignV(QStringLiteral("BOTTOM"));
    bar_->setAlpha(0.85);
    position_ =
        platform::create<app::TextItem>(positionText(std::nullopt), QStringLiteral(".orange"), QStringLiteral("30%"));
    time_ = platform::create<app::TextItem>(timeText(std::nullopt), QString(), QStringLiteral("23%"));
    speed_ = platform::create<app::TextItem>(
        barText(QStringLiteral("Geschwindigkeit"), QStringLiteral("0"), QStringLiteral("km/h"), false),
        QStringLiteral(".blue"), QStringLiteral("30%"));
    height_ = platform::create<app::TextItem>(
        barText(QStringLiteral("Höhe"), QStringLiteral("0"), QStringLiteral("km"), true), QString(),
        QStringLiteral("17%"));
    // The four widths, 30 + 23 + 30 + 17 percent, add up to the whole bar; widening one item means
    // narrowing another.
    bar_->setItems({position_, time_, speed_, height_});
    addLayoutChild(bar_);

    // The timer is only made here. It stays idle until onRenderStart(), since update() has nothing
    // to paint before there is a globe.
    timer_ = std::make_unique<platform::Timer>(UPDATE_INTERVAL_MS);
    platform::ListenerOptions options;
    options.owner = lifeRef();
    timerListener_ = timer_->addEventListener(
        platform::TimerEvent::TIMER, [this](platform::Event&) { update(); }, options);
    updateLayout();
}

void IssLivemapPage::onFadeInStart()
{
    PageBase::onFadeInStart();
    // On a second showing the cover has been faded to 0 by the earlier onRenderStart(), so it must
    // be made opaque again before the new globe draws.
    if (black_)
        black_->setAlpha(1.0);
}

void IssLivemapPage::onFadeInComplete()
{
    PageBase::onFadeInComplete();
    // One globe at a time: a repeated fade-in neither replaces a living globe nor queues a second
    // start.
    if (globe_ || pendingStart_)
        return;
    pendingStart_ = platform::Runtime::instance().tweens().delayedCall(
        START_DELAY_S,
        [this] {
            // The id is cleared first because the call has now run; a later fade-out would
            // otherwise try to kill a finished call, and the guard in onFadeInComplete() would
            // block the next start.
            pendingStart_ = 0;
            startGlobe();
        },
        lifeRef());
}

void IssLivemapPage::startGlobe()
{
    if (globe_ || destroyed())
        return;
    const double s = app::StyleDefinition::SCALING();
    globe_ = platform::create<IssLivemap>(width(), height(), -180.0 * s, 6.0 * s);
    globe_->init();
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // Listening begins before pause(false) below, so the first render start cannot be missed.
    renderStartListener_ = globe_->addEventListener(
        GlobeScene::RENDER_START, [this](platform::Event&) { onRenderStart(); }, options);
    // A plain child of a full-size box: the globe takes its size from resizeTo, not from
    // being fitted.
    globeBox_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    globeBox_->addChild(globe_);
    addLayoutChild(globeBox_);
    // Brings the globe to the page's size through resizeTo() before rendering is switched on.
    updateLayout();
    if (globe_)
        globe_->pause(false);
}

void IssLivemapPage::onRenderStart()
{
    if (!globe_)
        return;
    // The listener serves once per globe. Zeroing the id keeps the member from naming a listener
    // that is gone.
    globe_->removeEventListener(renderStartListener_);
    renderStartListener_ = 0;
    backdrop_.uncover(*this);
    if (black_)
        platform::Runtime::instance().tweens().to(*black_, FADE_S, {{QStringLiteral("alpha"), 0.0}});
    if (timer_)
        timer_->start();
    // Without this call the bar would keep its first values until the timer's first tick, 60 s
    // later.
    update();
}

void IssLivemapPage::update()
{
    // Ticks that arrive after the fade-out took the globe end here; the timer itself runs on until
    // destructPageContent().
    if (!globe_ || destroyed())
        return;
    app::Iss& iss = model ? model->iss() : app::Model::getInstance().iss();
    // The time is set before anything is read, so that the track and the texts belong to the same
    // update.
    iss.setCurrentTime(platform::Runtime::instance().scheduler().now());
    globe_->paintIssOrbit(iss.orbitLatLng());
    position_->setText(positionText(iss.currentLatLng()));
    time_->setText(timeText(iss.currentTime()));
    speed_->setText(speedText(iss.speed()));
    height_->setText(heightText(iss.height()));
    ++updates_;
}

void IssLivemapPage::updateLayout()
{
    // The base class lays the page out first; the globe then gets the resulting width and height.
    // The first call comes from createPageContent(), when no globe exists yet.
    PageBase::updateLayout();
    if (globe_)
        globe_->resizeTo(width(), height());
}

void IssLivemapPage::onFadeOutStart()
{
    PageBase::onFadeOutStart();
    backdrop_.restore();
    // Leaving before the delay is over must cancel the start, or a globe would appear on a page
    // that is already going.
    if (pendingStart_) {
        platform::Runtime::instance().tweens().kill(pendingStart_);
        pendingStart_ = 0;
    }
}

void IssLivemapPage::onFadeOutComplete()
{
    PageBase::onFadeOutComplete();
    disposeGlobe();
}

void IssLivemapPage::disposeGlobe()
{
    if (!globe_)
        return;
    // Moving the pointer out makes globe_ null at once, so a layout or update during the removal
    // below skips the dying globe, while the local pointer keeps it alive to the end of this
    // function.
    const std::shared_ptr<IssLivemap> globe = std::move(globe_);
    globe->removeEventListener(renderStartListener_);
    renderStartListener_ = 0;
    globe->die();
    if (globeBox_) {
        globeBox_->removeChild(globe.get());
        removeLayoutChild(globeBox_);
        globeBox_->die();
        globeBox_.reset();
    }
}

void IssLivemapPage::destructPageContent()
{
    // The fade-out steps are repeated here for a page torn down without a fade-out. After a normal
    // one they find nothing left to do.
    backdrop_.restore();
    if (pendingStart_) {
        platform::Runtime::instance().tweens().kill(pendingStart_);
        pendingStart_ = 0;
    }
    if (timer_) {
        timer_->stop();
        timer_->removeEventListener(timerListener_);
        timerListener_ = 0;
        timer_.reset();
    }
    disposeGlobe();
    // update() uses the text items without a null check, so they are released only after the timer
    // is stopped and globe_ is null.
    position_.reset();
    time_.reset();
    speed_.reset();
    height_.reset();
    bar_.reset();
    black_.reset();
}

} // namespace sky
