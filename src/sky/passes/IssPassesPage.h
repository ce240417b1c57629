#pragma once

#include "app/pages/PageBase.h"
#include "sky/passes/PassListSearch.h"

#include <memory>
#include <vector>

namespace app {
class BusyBox;
}

namespace sky {

class IssPassItem;
class LocationButton;
class PassBridge;

// The page "ISS_PASSES": the next visible ISS passes over the home location.
//
// Built: the intro box (title, separator, text, the location button) over the list container,
// which holds the busy box "Warte auf Datenverbindung ..." with its bar running. Faded in: it
// asks the orbit-element service for a fresh element set and waits for the request's end,
// success or failure alike; then it searches once (PassListSearch, on the stored element set and
// homeLatLng) and shows the rows, or "Keine Sichtungen gefunden", or "Es muss erst ein Ort
// ausgewählt werden" when there is no home location and GPS is not usable. Nothing is refreshed
// while shown. Fade-out start stops the wait (a late reply builds nothing); the teardown
// destroys the rows. A tap on the location button opens the map for this page, once.
//
// Its listeners are owned by the page: nothing calls into it once it is gone.
class IssPassesPage : public app::PageBase {
public:
    inline static const QString WAITING_TEXT = QStringLiteral("Warte auf Datenverbindung ...");
    inline static const QString NO_PLACE_TEXT = QStringLiteral("Es muss erst ein Ort ausgewählt werden");
    inline static const QString NO_PASSES_TEXT = QStringLiteral("Keine Sichtungen gefunden");
    static constexpr int WEEKS_TO_LOOK_AHEAD = PassListSearch::WEEKS_TO_LOOK_AHEAD;
    static constexpr int LIST_LENGTH = PassListSearch::LIST_LENGTH;

    IssPassesPage();
    ~IssPassesPage() override;

    void onFadeInComplete() override;
    void onFadeOutStart() override;

    const std::vector<std::shared_ptr<IssPassItem>>& rows() const { return rows_; }
    const std::shared_ptr<app::BusyBox>& busyBox() const { return busyBox_; }
    const std::shared_ptr<LocationButton>& locationButton() const { return locationButton_; }
    const toolkit::LayoutItemPtr& listContainer() const { return listContainer_; }
    bool waitingForElements() const { return !tleListeners_.empty(); }

    // The bridge the next pages search with; none: the data model's astronomy bridge.
    static void setPassBridgeForTesting(std::shared_ptr<PassBridge> bridge);

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void stopWaitingForElements();
    void searchPasses();
    void showRows(const std::vector<PassListSearch::Row>& found);
    void showMessage(const QString& text);
    void onLocationButtonClick();

    std::vector<std::shared_ptr<IssPassItem>> rows_;
    toolkit::LayoutItemPtr introBox_;
    toolkit::LayoutItemPtr listContainer_;
    std::shared_ptr<app::BusyBox> busyBox_;
    std::shared_ptr<LocationButton> locationButton_;
    std::vector<platform::ListenerId> tleListeners_;
    platform::ListenerId locationListener_ = 0;
    bool searched_ = false;
};

} // namespace sky
