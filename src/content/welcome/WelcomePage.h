#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <optional>

namespace app {
class BlueButton;
class CheckBox;
} // namespace app

namespace content {

// The page "WELCOME": the earth picture in the bottom right corner, the logo
// strip, and in the middle the welcome text, the terms row (a check box and
// "Mir ist bewusst, ..." with the terms-of-use link) and the button "Jetzt App
// starten". The bar shows the logo only; the page does not scroll.
//
// The button is enabled exactly while the box is ticked. Its click, once ticked,
// hides the welcome page for good (the settings store saves the file) and opens
// the home page; later clicks do nothing (the first one already left the page).
class WelcomePage : public app::PageBase {
public:
    inline static const QString WELCOME_TEXT = QStringLiteral(
        "<h2>Willkommen bei Lumesta</h2><br>Mit dieser App tauchst du in die Welt von <b>Lumesta</b> ein.");
    inline static const QString TERMS_TEXT =
        QStringLiteral("Mir ist bewusst, dass bei der Nutzung der App evtl. Mehrkosten anfallen. "
                       "<a href='event:openTermsOfUse'>'Nutzungsbedingungen'</a>");
    inline static const QString START_CAPTION = QStringLiteral("Jetzt App starten");

    WelcomePage();
    ~WelcomePage() override;

    bool accepted() const { return accepted_; }
    const std::shared_ptr<app::CheckBox>& checkBox() const { return checkBox_; }
    const std::shared_ptr<app::BlueButton>& startButton() const { return startButton_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void onStart();

    bool accepted_ = false;
    bool started_ = false;
    std::shared_ptr<app::CheckBox> checkBox_;
    std::shared_ptr<app::BlueButton> startButton_;
    std::vector<toolkit::LayoutItemPtr> layers_;
    platform::ListenerId checkListener_ = 0;
    platform::ListenerId startListener_ = 0;
};

} // namespace content
