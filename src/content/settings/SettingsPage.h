#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <optional>

namespace app {
class ListItem;
class Switch;
} // namespace app

namespace content {

// The page "SETTINGS": an intro box, the location box with the switch
// "Ortungsdienste", and the rows "Daten aktualisieren" and "Anwendung
// zurücksetzen".
//
// The switch shows the settings store's enableGeolocation and writes every
// change back (the store saves its file; off also clears the home location).
// Its listener is added after it is made, so its own first "change" writes
// nothing. A release on either row opens nothing when the page's scroll box
// turned the press into a drag. The update row opens the busy popup and lets
// the model update the content (its alert replaces the popup); the reset row
// asks for confirmation, whose "OK" resets the settings (the model's alert
// then opens this page again).
class SettingsPage : public app::PageBase {
public:
    inline static const QString INTRO_TEXT =
        QStringLiteral("Hier kannst du einige grundsätzliche Einstellungen für diese App vornehmen.");
    inline static const QString LOCATION_TITLE = QStringLiteral("<span class='blue'>Ortungsdienste</span>");
    inline static const QString LOCATION_TEXT =
        QStringLiteral("Hiermit bestimmst du, ob die App auf die Ortungsdienste deines Gerätes zugreifen darf.");
    inline static const QString UPDATE_CAPTION = QStringLiteral("Daten aktualisieren");
    inline static const QString RESET_CAPTION = QStringLiteral("Anwendung zurücksetzen");
    inline static const QString UPDATE_BUSY_TEXT = QStringLiteral("Daten werden aktualisiert");
    inline static const QString RESET_QUESTION = QStringLiteral("Willst du wirklich die Daten zurücksetzen?");

    SettingsPage();
    ~SettingsPage() override;

    const std::shared_ptr<app::Switch>& locationSwitch() const { return switch_; }
    const std::shared_ptr<app::ListItem>& updateRow() const { return updateRow_; }
    const std::shared_ptr<app::ListItem>& resetRow() const { return resetRow_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    bool pressWasDrag() const;
    void onUpdate();
    void onReset();

    std::shared_ptr<app::Switch> switch_;
    std::shared_ptr<app::ListItem> updateRow_;
    std::shared_ptr<app::ListItem> resetRow_;
    platform::ListenerId switchListener_ = 0;
    platform::ListenerId updateListener_ = 0;
    platform::ListenerId resetListener_ = 0;
};

} // namespace content
