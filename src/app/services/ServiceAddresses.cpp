#include "app/services/ServiceAddresses.h"

#include <QUrl>

namespace app {

QString ServiceAddresses::join(const QString& base, const QString& path)
{
    QString head = base;
    while (head.endsWith(QLatin1Char('/')))
        head.chop(1);
    qsizetype start = 0;
    while (start < path.size() && path[start] == QLatin1Char('/'))
        ++start;
    return head + QLatin1Char('/') + path.mid(start);
}

QString ServiceAddresses::contentStatus(const platform::Config& config)
{
    return join(config.value(platform::Config::PORTAL_BASE_URL), CONTENT_STATUS_PATH);
}

QString ServiceAddresses::orbitElements(const platform::Config& config)
{
    if (config.contains(ORBIT_ELEMENTS_URL))
        return config.value(ORBIT_ELEMENTS_URL);
    return join(config.value(platform::Config::ORBIT_ELEMENTS_BASE_URL), ORBIT_ELEMENTS_PATH);
}

QStringList ServiceAddresses::monitored(const platform::Config& config)
{
    const std::pair<QString, QString> watched[] = {
        {platform::Config::PORTAL_BASE_URL, PORTAL_MONITOR_PATH},
        {platform::Config::ORBIT_ELEMENTS_BASE_URL, QStringLiteral("/")},
        {platform::Config::GEOCODING_BASE_URL, QStringLiteral("/")},
    };
    QStringList addresses;
    for (const auto& [key, path] : watched) {
        QString address;
        if (key == platform::Config::ORBIT_ELEMENTS_BASE_URL && config.contains(ORBIT_ELEMENTS_URL)) {
            const QUrl url(config.value(ORBIT_ELEMENTS_URL));
            address = url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::RemoveUserInfo)
                          .toString() +
                      QLatin1Char('/');
        } else if (config.contains(key)) {
            address = join(config.value(key), path);
        } else {
            continue;
        }
        if (!addresses.contains(address))
            addresses << address;
    }
    return addresses;
}

} // namespace app
