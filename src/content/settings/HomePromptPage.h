#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <optional>

namespace content {

// The page "HOME_PROMPT": nothing but the app background; once slid in it
// opens the location popup for the page that asked for a home location
// (navigation data `ownerId`, required), which opens that page once a place
// has been chosen. The router's localisation redirect is its only way in.
class HomePromptPage : public app::PageBase {
public:
    inline static const QString CLASS_NAME = QStringLiteral("HomePromptPage");

    HomePromptPage();
    ~HomePromptPage() override;

    void onFadeInComplete() override;

    const QString& ownerId() const { return ownerId_; }

protected:
    // Raises "HomePromptPage requires an init Object with the property 'ownerId'" without it.
    void createPageContent(const std::optional<QVariantMap>& navData) override;

private:
    QString ownerId_;
    bool prompted_ = false;
};

} // namespace content
