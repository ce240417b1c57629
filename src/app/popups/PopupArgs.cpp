#include "app/popups/PopupArgs.h"

#include "app/pages/PopupStack.h"
#include "app/popups/PopupBase.h"

#include "platform/core/Error.h"

namespace app {

bool PopupArgs::has(const std::optional<QVariantMap>& data, const QString& key)
{
    if (!data)
        return false;
    const auto it = data->constFind(key);
    if (it == data->constEnd() || !it->isValid() || it->isNull())
        return false;
    // An empty action is no action: a confirmation handed one could never act.
    if (it->metaType() == QMetaType::fromType<NavAction>())
        return static_cast<bool>(it->value<NavAction>());
    return true;
}

void PopupArgs::require(const std::optional<QVariantMap>& data, const QString& className, const QString& key)
{
    if (!has(data, key))
        throw platform::Error(QStringLiteral("%1 requires an init Object with the property '%2'").arg(className, key));
}

QString PopupArgs::text(const std::optional<QVariantMap>& data, const QString& key, const QString& fallback)
{
    return has(data, key) ? data->value(key).toString() : fallback;
}

bool PopupArgs::flag(const std::optional<QVariantMap>& data, const QString& key, bool fallback)
{
    return has(data, key) ? data->value(key).toBool() : fallback;
}

NavAction PopupArgs::action(const std::optional<QVariantMap>& data, const QString& key)
{
    if (!has(data, key))
        return {};
    const QVariant value = data->value(key);
    if (value.metaType() != QMetaType::fromType<NavAction>())
        return {};
    return value.value<NavAction>();
}

bool PopupArgs::isShown(const PopupBase& popup)
{
    if (popup.isDestructed() || popup.destroyed())
        return false;
    const NavRouter* router = NavRouter::current();
    const std::shared_ptr<PopupStack> stack = router ? router->popupStack() : nullptr;
    if (!stack)
        return false;
    const PopupStackItemPtr item = stack->popupItem(stack->currentId());
    return item && item->popup().get() == &popup;
}

} // namespace app
