/*
 * Runs the home page's globe and teaser banner in step with the page's fades. createPageContent
 * builds only the 2D parts; the end of the fade-in schedules start3d, whose globe reports its
 * first rendering to onRenderStart, and that reveals the globe and the banner. Fade-out undoes
 * this in two steps: pending calls and the backdrop at its start, the globe at its end.
 * destructPageContent repeats that cleanup for a page that goes away early. A listener or call id
 * of 0 means that nothing is pending, and a null planetNavi_ means that no globe exists.
 */
#include "content/home/PlanetNaviPage.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/Links.h"
#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/PageLogos.h"
#include "content/home/ResearchTeaser.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "platform/tween/Tweens.h"
#include "sky/globe/PlanetNavi.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/ColorSkin.h"

#include <QStringList>

namespace content {

PlanetNaviPage::PlanetNaviPage() = default;

PlanetNaviPage::~PlanetNaviPage() = default;

void PlanetNaviPage::createPageContent(const std::optional<QVariantMap>&)
{
    cover_ = platform::create<toolkit::ColorSkin>(0x000000, 1.0);
    setBackgroundSkin(cover_);
    actionBarState.showLogo = true;
    actionBarState.showBackBt = false;

    planetNavContainer_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    addLayoutChild(planetNavContainer_);
    addLayoutChild(platform::create<app::PageLogos>(QStringLiteral("100%")));

    // The teaser is chosen even when the settings turn the banner off, so bannerUid_ can be set
    // while showBanner_ is false.
    std::shared_ptr<ResearchTeaser> banner = getRandomTeaser();
    showBanner_ = model->userData().enableBanner() && banner;
    if (showBanner_) {
        const double p = app::StyleDefinition::PADDING();
        banner_ = banner;
        // The teaser sets its own height while it is built, so it can be read here. A teaser 134
        // high with PADDING 10 gives a container of 144.
        bottomContainer_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), banner_->height() + p);
        bottomContainer_->left = bottomContainer_->right = bottomContainer_->bottom = p;
        bottomContainer_->setAlignV(toolkit::Align::BOTTOM);
        bottomContainer_->addLayoutChild(banner_);
        addLayoutChild(bottomContainer_);
        platform::ListenerOptions options;
        options.owner = lifeRef();
        bannerListener_ = bottomContainer_->addEventListener(
            platform::MouseEvent::CLICK, [this](platform::Event&) { onBannerClick(); }, options);
        // The banner stays transparent until onRenderStart fades it in, so without a rendered
        // globe it is not seen.
        bottomContainer_->setAlpha(0.0);
    }
    if (scrollContainer())
        scrollContainer()->setAllowScrolling(false);
}

std::shared_ptr<ResearchTeaser> PlanetNaviPage::getRandomTeaser()
{
    const std::optional<app::CachedContentVO> article = model->getSpecialRandomContent(ResearchTeaser::exclusionList());
    if (!article)
        return nullptr;
    bannerUid_ = article->uid;
    // Lays the page out now, in the middle of building, so that innerRect() has a current width
    // for the text.
    updateLayout();
    // The 6 paddings are the insets on both sides: 1 + 1 of bottomContainer_ and 2 + 2 of the
    // teaser itself. An inner width of 400 with PADDING 10 leaves 340.
    const double textWidth = innerRect().width() - 6.0 * app::StyleDefinition::PADDING();
    return platform::create<ResearchTeaser>(*article, textWidth);
}

void PlanetNaviPage::onFadeInStart()
{
    PageBase::onFadeInStart();
    // onRenderStart leaves the cover transparent, so a page that fades in again needs it opaque
    // until a new globe has rendered.
    if (cover_)
        cover_->setAlpha(1.0);
}

void PlanetNaviPage::onFadeInComplete()
{
    // Drops calls left from an earlier fade-in, whose ids would be overwritten below and could
    // then no longer be cancelled.
    cancelDelayedCalls();
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    start3dCall_ = tweens.delayedCall(
        START_3D_DELAY_S,
        [this] {
            // The id is cleared first, as the call has fired and cancelDelayedCalls must not kill
            // it later.
            start3dCall_ = 0;
            start3d();
        },
        lifeRef());
    helpCall_ = tweens.delayedCall(
        HELP_POPUP_DELAY_S,
        [this] {
            helpCall_ = 0;
            showHelpPopup();
        },
        lifeRef());
}

void PlanetNaviPage::onFadeOutStart()
{
    // The scroll box stays off: nothing of the base is wanted here. The page area's background
    // comes back before the slide, so the change never uncovers the stage.
    cancelDelayedCalls();
    backdrop_.restore();
}

void PlanetNaviPage::onFadeOutComplete()
{
    PageBase::onFadeOutComplete();
    stop3d();
}

void PlanetNaviPage::cancelDelayedCalls()
{
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    // Loops over the addresses of the ids so that the members themselves are set back to 0.
    for (platform::TweenId* call : {&start3dCall_, &helpCall_}) {
        if (*call != 0)
            tweens.kill(*call);
        *call = 0;
    }
}

void PlanetNaviPage::start3d()
{
    // A second call while a globe exists does nothing, so there is one globe at a time. The
    // container is missing if the content was not built.
    if (planetNavi_ || destroyed() || !planetNavContainer_)
        return;
    QStringList labels;
    std::vector<app::LinkVO> links;
    for (const app::LinkVO& link : app::Links::planetNavEntries()) {
        labels << link.title;
        links.push_back(link);
    }
    const double s = app::StyleDefinition::SCALING();
    // The banner takes room at the bottom, so the globe is shifted only when it is shown: at
    // SCALING 0.5 by -90, with a tilt offset of 3.
    const double offsetY = showBanner_ ? GLOBE_OFFSET_Y * s : 0.0;
    const double tiltOffset = showBanner_ ? GLOBE_TILT_OFFSET * s : 0.0;
    planetNavi_ = platform::create<sky::PlanetNavi>(width(), height(), offsetY, tiltOffset);
    planetNavi_->init(labels, links);
    platform::ListenerOptions options;
    options.owner = lifeRef();
    // Registered before pause(false) sets the globe going, so that its first "renderStart" is not
    // missed.
    renderStartListener_ = planetNavi_->addEventListener(
        sky::GlobeScene::RENDER_START, [this](platform::Event&) { onRenderStart(); }, options);
    // A plain child of a full-size box: the globe takes its size from resizeTo, not from being fitted.
    globeBox_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    globeBox_->addChild(planetNavi_);
    planetNavContainer_->addLayoutChild(globeBox_);
    planetNavContainer_->updateLayout();
    planetNavi_->pause(false);
}

void PlanetNaviPage::stop3d()
{
    if (!planetNavi_)
        return;
    // Moving the pointer out empties planetNavi_ before the teardown, so a layout pass or event
    // during die() finds no globe. The local reference keeps the object alive until it has left
    // globeBox_. A second stop3d, from destructPageContent after a normal fade-out, returns above.
    const std::shared_ptr<sky::PlanetNavi> globe = std::move(planetNavi_);
    globe->removeEventListener(renderStartListener_);
    renderStartListener_ = 0;
    globe->die();
    if (globeBox_) {
        globeBox_->removeChild(globe.get());
        if (planetNavContainer_)
            planetNavContainer_->removeLayoutChild(globeBox_);
        globeBox_.reset();
    }
}

void PlanetNaviPage::onRenderStart()
{
    if (!planetNavi_)
        return;
    // The reveal runs once per globe; start3d registers a new listener for the next one.
    planetNavi_->removeEventListener(renderStartListener_);
    renderStartListener_ = 0;
    // The 3D picture lies beneath every 2D object, the page area's background too.
    backdrop_.uncover(*this);
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    // The cover is still opaque when the backdrop is uncovered above, so the picture beneath
    // appears gradually with this fade.
    if (cover_)
        tweens.to(*cover_, FADE_S, {{QStringLiteral("alpha"), 0.0}});
    if (bottomContainer_) {
        platform::TweenOptions delayed;
        delayed.delay = BANNER_DELAY_S;
        tweens.to(*bottomContainer_, FADE_S, {{QStringLiteral("alpha"), 1.0}}, delayed);
    }
}

void PlanetNaviPage::showHelpPopup()
{
    app::UserData& settings = model->userData();
    if (settings.isContentHidden(HELP_POPUP_ID))
        return;
    // Saved before the popup opens: it opens at most once, however the app ends.
    settings.hideContent(HELP_POPUP_ID);
    app::NavEvent request(app::NavEvent::NAV_TO_POPUP, HELP_POPUP_ID);
    dispatchEvent(request);
}

void PlanetNaviPage::onBannerClick()
{
    // bannerListener_ is 0 once a tap has been handled, which also tells destructPageContent that
    // nothing is left to remove.
    if (!bottomContainer_ || bannerListener_ == 0)
        return;
    // Later taps, while the page slides out, do nothing.
    bottomContainer_->removeEventListener(bannerListener_);
    bannerListener_ = 0;
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, QStringLiteral("CONTENT"),
                          QVariantMap {{QStringLiteral("uid"), bannerUid_}});
    dispatchEvent(request);
}

void PlanetNaviPage::updateLayout()
{
    PageBase::updateLayout();
    // This also runs before a globe exists, for example from getRandomTeaser. start3d passes the
    // same width and height, so both paths give the globe the page's size.
    if (planetNavi_ && !destroyed())
        planetNavi_->resizeTo(width(), height());
}

void PlanetNaviPage::destructPageContent()
{
    cancelDelayedCalls();
    if (bottomContainer_ && bannerListener_ != 0)
        bottomContainer_->removeEventListener(bannerListener_);
    bannerListener_ = 0;
    // A page torn down without its fade-out (the shell going away) still lets the globe go.
    stop3d();
    backdrop_.restore();
}

} // namespace content
