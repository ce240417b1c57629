#pragma once

#include "app/shell/PressWatch.h"
#include "astro/LatLng.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>
#include <optional>

namespace toolkit {
class LayoutSkin;
}

namespace app {
class TextItem;
}

namespace sky {

// The wide button that names the home location: 100 % wide and 6 P high on
// LocationButtonBgAsset, the location icon 2 P from the left, two single-line
// texts 6 P from the left (line one at the top in h1 at 36 x SCALING px, line
// two 0.5 P above the bottom in h2 at 28 x SCALING px). The texts take no
// taps: the owner listens for the button's click.
//
// The caption, drawn once built and again on the events it waits for:
//
//   home location (else GPS)  place name           line one                 line two
//   unset, GPS unusable       -                    "Kein GPS"               "Ortung ist deaktiviert"
//   unset, GPS usable         -                    "Einen Moment bitte ..." "Warte auf Ortung"  (waits for one fix)
//   (51.3090209, 9.4762981)   ""                   "Koordinaten"            "51.30902, 9.4763"  (asks for a name once)
//   set                       "Kassel,Deutschland" "Kassel"                 "Deutschland"
//   set                       "Kassel"             "Kassel"                 the coordinates
//
// The place-name request is sent at most once per location while the button
// lives. Its reply becomes the home place name only while the home location
// still is the place asked for (a reply for an older place would name a newer
// one), also after the button is gone; only a living button draws it. Place
// names are escaped before they enter the HTML.
class LocationButton : public toolkit::LayoutItem {
public:
    inline static const QString INITIAL_LINE_ONE = QStringLiteral("Einen Moment...");
    inline static const QString INITIAL_LINE_TWO = QStringLiteral("Ortung wird initialisiert");

    LocationButton();
    ~LocationButton() override;

    // The plain texts of the two lines, and the boxes showing them.
    const QString& lineOne() const { return lineOne_; }
    const QString& lineTwo() const { return lineTwo_; }
    const std::shared_ptr<app::TextItem>& lineOneItem() const { return lineOneItem_; }
    const std::shared_ptr<app::TextItem>& lineTwoItem() const { return lineTwoItem_; }
    const std::shared_ptr<toolkit::LayoutSkin>& skin() const { return skin_; }
    bool waitsForGps() const { return gpsListener_ != 0; }

    // The caption from the settings store and the GPS data now.
    void drawCaption();

    // Stops listening to the GPS data, then tears the box down.
    void die() override;

    // A coordinate pair as the caption writes it: each rounded to five decimals, ", " between.
    static QString coordinatesText(const astro::LatLng& location);

protected:
    void initDisplayList() override;

private:
    void setLines(const QString& one, const QString& two);
    void waitForGps();
    void stopWaitingForGps();
    void askForPlaceName(const astro::LatLng& location);
    void onPress();

    QString lineOne_;
    QString lineTwo_;
    std::shared_ptr<app::TextItem> lineOneItem_;
    std::shared_ptr<app::TextItem> lineTwoItem_;
    std::shared_ptr<toolkit::LayoutSkin> skin_;
    platform::ListenerId gpsListener_ = 0;
    std::optional<astro::LatLng> askedFor_;
    app::PressWatch press_;
};

using LocationButtonPtr = std::shared_ptr<LocationButton>;

} // namespace sky
