#pragma once

#include "app/pages/PageBase.h"
#include "platform/tween/Tweens.h"

#include <QString>

#include <memory>

namespace app {
class BlueButton;
}

namespace sky {

class MapComp;

// The page "MAP": a full-page map (MapComp) with a draggable marker on the home location and
// the GPS point, under a grey bar with the GPS button (marker to the GPS point, home cleared),
// "OK" (back to the page `ownerId` of the navigation data, which is required) and the zoom
// buttons. The menu button is off; back is the alternative back button.
//
// 0.1 s after the page has faded in the map is made (initMap): on the home location (or the
// default place when none), where the marker is placed and stored as the home location at once;
// the GPS point follows the GPS data's fixes while the page lives. The teardown stops that
// listening, cancels a pending map creation and tears the map down: nothing calls back into the
// page once it is gone.
class MapPage : public app::PageBase {
public:
    inline static const QString CLASS_NAME = QStringLiteral("MapPage");
    static constexpr double DEFAULT_LAT = 51.3090209;
    static constexpr double DEFAULT_LNG = 9.4762981;
    static constexpr double INIT_DELAY_SECONDS = 0.1;

    MapPage();
    ~MapPage() override;

    void onFadeInComplete() override;

    const QString& ownerId() const { return ownerId_; }
    const std::shared_ptr<MapComp>& mapComp() const { return mapComp_; }
    const std::shared_ptr<app::BlueButton>& gpsButton() const { return gpsButton_; }
    const std::shared_ptr<app::BlueButton>& okButton() const { return okButton_; }
    const std::shared_ptr<app::BlueButton>& zoomOutButton() const { return zoomOutButton_; }
    const std::shared_ptr<app::BlueButton>& zoomInButton() const { return zoomInButton_; }
    const toolkit::LayoutItemPtr& controlBar() const { return controlBar_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void initMap();
    void buildControlBar();
    void onGpsButton();
    void onOkButton();
    void stopListeningToGps();

    QString ownerId_;
    std::shared_ptr<MapComp> mapComp_;
    toolkit::LayoutItemPtr controlBar_;
    std::shared_ptr<app::BlueButton> gpsButton_;
    std::shared_ptr<app::BlueButton> okButton_;
    std::shared_ptr<app::BlueButton> zoomOutButton_;
    std::shared_ptr<app::BlueButton> zoomInButton_;
    platform::TweenId initCall_ = 0;
    platform::ListenerId gpsListener_ = 0;
};

} // namespace sky
