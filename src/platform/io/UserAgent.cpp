#include "platform/io/UserAgent.h"

#include "platform/io/Config.h"

namespace platform {

QString UserAgent::fromConfig(const Config& config)
{
    const QString name = QStringLiteral("Lumesta/") + VERSION;
    if (!config.contains(CONTACT_KEY) || config.value(CONTACT_KEY).trimmed().isEmpty())
        return name;
    return name + QStringLiteral(" (+") + config.value(CONTACT_KEY).trimmed() + QLatin1Char(')');
}

} // namespace platform
