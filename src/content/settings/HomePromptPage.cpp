#include "content/settings/HomePromptPage.h"

#include "app/nav/NavRouter.h"
#include "app/nav/Popups.h"
#include "app/popups/PopupArgs.h"

namespace content {

HomePromptPage::HomePromptPage() = default;

HomePromptPage::~HomePromptPage() = default;

void HomePromptPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    app::PopupArgs::require(navData, CLASS_NAME, QStringLiteral("ownerId"));
    ownerId_ = navData->value(QStringLiteral("ownerId")).toString();
}

void HomePromptPage::onFadeInComplete()
{
    PageBase::onFadeInComplete();
    if (prompted_)
        return;
    prompted_ = true;
    app::NavRouter::getInstance().navToPopup(app::Popups::LOCATION().id,
                                             QVariantMap {{QStringLiteral("ownerId"), ownerId_}});
}

} // namespace content
