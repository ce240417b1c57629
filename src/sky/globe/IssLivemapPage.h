#pragma once

#include "app/pages/PageBase.h"
#include "astro/LatLng.h"
#include "platform/clock/Timer.h"
#include "platform/tween/Tweens.h"
#include "sky/globe/ShellBackdrop.h"

#include <QString>

#include <memory>
#include <optional>

namespace app {
class TextItem;
}

namespace toolkit {
class ColorSkin;
class LayoutGroup;
} // namespace toolkit

namespace sky {

class IssLivemap;

// The page "ISS_LIVE": the ISS live map under the logo strip, with a bar at
// the bottom giving the ISS's coordinates, the time (UTC), its speed (km/h)
// and its height (km).
//
// Life: made black (opaque), the bar at its first values ("0", "--:--",
// "0", "0"); 0.05 s after the fade-in the globe is made (the host protocol
// of GlobeScene); at its "renderStart" the black fades out over 0.3 s, the
// 60 s timer starts and the map and bar are updated at once, then at every
// tick. Leaving within the 0.05 s makes no globe; the fade-out's end lets
// the globe go (die); the teardown stops the timer.
class IssLivemapPage : public app::PageBase {
public:
    static constexpr double UPDATE_INTERVAL_MS = 60000.0;
    static constexpr double START_DELAY_S = 0.05;
    static constexpr double FADE_S = 0.3;

    IssLivemapPage();
    ~IssLivemapPage() override;

    void onFadeInStart() override;
    void onFadeInComplete() override;
    void onFadeOutStart() override;
    void onFadeOutComplete() override;
    void updateLayout() override;

    // The bar's texts (HTML).
    static QString positionText(const std::optional<astro::LatLng>& position);
    static QString timeText(std::optional<double> instantMs);
    static QString speedText(double kmPerSecond);
    static QString heightText(double km);
    // The value parts: "51.67° <span class='small'>Nord</span>", "27600.12", "408".
    static QString latitudeValue(double latDeg);
    static QString longitudeValue(double lngDeg);
    static QString speedValue(double kmPerSecond);
    static QString heightValue(double km);

    const std::shared_ptr<IssLivemap>& globe() const { return globe_; }
    const std::shared_ptr<app::TextItem>& positionItem() const { return position_; }
    const std::shared_ptr<app::TextItem>& timeItem() const { return time_; }
    const std::shared_ptr<app::TextItem>& speedItem() const { return speed_; }
    const std::shared_ptr<app::TextItem>& heightItem() const { return height_; }
    const std::shared_ptr<toolkit::ColorSkin>& blackSkin() const { return black_; }
    const platform::Timer* timer() const { return timer_.get(); }
    int updateCount() const { return updates_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void startGlobe();
    void onRenderStart();
    void update();
    void disposeGlobe();

    std::shared_ptr<toolkit::ColorSkin> black_;
    // The shell's background, hidden while the globe shows.
    ShellBackdrop backdrop_;
    std::shared_ptr<toolkit::LayoutGroup> bar_;
    std::shared_ptr<app::TextItem> position_;
    std::shared_ptr<app::TextItem> time_;
    std::shared_ptr<app::TextItem> speed_;
    std::shared_ptr<app::TextItem> height_;
    std::shared_ptr<IssLivemap> globe_;
    toolkit::LayoutItemPtr globeBox_;
    std::unique_ptr<platform::Timer> timer_;
    platform::ListenerId timerListener_ = 0;
    platform::ListenerId renderStartListener_ = 0;
    platform::TweenId pendingStart_ = 0;
    int updates_ = 0;
};

} // namespace sky
