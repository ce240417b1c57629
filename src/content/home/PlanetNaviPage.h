#pragma once

#include "app/pages/PageBase.h"
#include "sky/globe/ShellBackdrop.h"

#include <QString>

#include <memory>

namespace platform {
using TweenId = std::uint64_t;
}

namespace sky {
class PlanetNavi;
}

namespace toolkit {
class ColorSkin;
}

namespace content {

class ResearchTeaser;

// The page "PLANET_NAVI", the home page: the globe menu over the whole page, the logo strip
// at the top and, when the settings allow it and the cache has an article outside the
// exclusion list, the research teaser banner at the bottom, which opens that article on its
// first tap.
//
// Its life in order: built with an opaque black cover (its background) and the banner
// transparent, no globe; fade-in start sets the cover opaque; 0.05 s after the fade-in the
// globe is made with the page's size and the offsets (-180, 6) x SCALING with the banner,
// (0, 0) without, and starts; 1 s after the fade-in the globe help popup opens once (its id
// "PLANET_NAV_HELP" is saved first). When the globe reports "renderStart" the cover fades
// out in 0.3 s and the banner in 0.3 s after 0.5 s. Fade-out start cancels both delayed
// calls; fade-out complete stops the globe and lets it go. Drags on the page reach only the
// globe (the scroll box is off). Listeners, delayed calls and tweens are owned by the page.
class PlanetNaviPage : public app::PageBase {
public:
    static constexpr double START_3D_DELAY_S = 0.05;
    static constexpr double HELP_POPUP_DELAY_S = 1.0;
    static constexpr double FADE_S = 0.3;
    static constexpr double BANNER_DELAY_S = 0.5;
    static constexpr double GLOBE_OFFSET_Y = -180.0; // master px, with the banner
    static constexpr double GLOBE_TILT_OFFSET = 6.0; // master px, with the banner
    inline static const QString HELP_POPUP_ID = QStringLiteral("PLANET_NAV_HELP");

    PlanetNaviPage();
    ~PlanetNaviPage() override;

    void updateLayout() override;
    void onFadeInStart() override;
    void onFadeInComplete() override;
    void onFadeOutStart() override;
    void onFadeOutComplete() override;

    // Opens the globe help popup unless its id is in the hidden-content list (saved first).
    void showHelpPopup();

    const std::shared_ptr<sky::PlanetNavi>& planetNavi() const { return planetNavi_; }
    const toolkit::LayoutItemPtr& planetNavContainer() const { return planetNavContainer_; }
    const toolkit::LayoutItemPtr& bottomContainer() const { return bottomContainer_; }
    const std::shared_ptr<ResearchTeaser>& banner() const { return banner_; }
    const std::shared_ptr<toolkit::ColorSkin>& cover() const { return cover_; }
    const QString& bannerUid() const { return bannerUid_; }
    bool showBanner() const { return showBanner_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    // The banner box for a random cached article outside the exclusion list, or none.
    std::shared_ptr<ResearchTeaser> getRandomTeaser();
    void start3d();
    void stop3d();
    void onRenderStart();
    void onBannerClick();
    void cancelDelayedCalls();

    std::shared_ptr<sky::PlanetNavi> planetNavi_;
    toolkit::LayoutItemPtr planetNavContainer_;
    toolkit::LayoutItemPtr globeBox_;
    toolkit::LayoutItemPtr bottomContainer_;
    std::shared_ptr<ResearchTeaser> banner_;
    std::shared_ptr<toolkit::ColorSkin> cover_;
    QString bannerUid_;
    bool showBanner_ = false;
    sky::ShellBackdrop backdrop_;
    platform::ListenerId renderStartListener_ = 0;
    platform::ListenerId bannerListener_ = 0;
    platform::TweenId start3dCall_ = 0;
    platform::TweenId helpCall_ = 0;
};

} // namespace content
