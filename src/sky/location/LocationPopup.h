#pragma once

#include "app/popups/PopupBase.h"

#include <QString>

#include <memory>

namespace app {
class BlueButton;
}

namespace sky {

class LocationButton;

// The popup "LOCATION": asks the user to choose a place for the page `ownerId`
// of its navigation data (required). It shows the request (the next-pass
// wording for "ISS_VIEW", the general one otherwise), a location button that
// opens the map page for the owner and closes the popup, and "OK", its close
// button, which opens the owner page and closes the popup.
class LocationPopup : public app::PopupBase {
public:
    inline static const QString CLASS_NAME = QStringLiteral("LocationPopup");
    inline static const QString ISS_VIEW_TEXT =
        QStringLiteral("<span class='center'>Wählen Sie bitte den Ort für die nächste ISS Sichtbarkeit aus!</span>");
    inline static const QString GENERAL_TEXT =
        QStringLiteral("<span class='center'>Wählen Sie bitte ihren Standort aus!</span>");

    LocationPopup();
    ~LocationPopup() override;

    const QString& ownerId() const { return ownerId_; }
    const std::shared_ptr<LocationButton>& locationButton() const { return locationButton_; }
    const std::shared_ptr<app::BlueButton>& okButton() const { return okButton_; }

protected:
    void createPopupContent(const std::optional<QVariantMap>& navData) override;
    void destructPopupContent() override;
    // OK: the owner page, then the popup closes.
    void closeClickListener() override;

private:
    void onLocationButtonClick();

    QString ownerId_;
    std::shared_ptr<LocationButton> locationButton_;
    std::shared_ptr<app::BlueButton> okButton_;
    platform::ListenerId locationListener_ = 0;
};

} // namespace sky
