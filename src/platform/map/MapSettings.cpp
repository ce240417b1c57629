#include "platform/map/MapSettings.h"

#include "platform/core/Error.h"
#include "platform/io/Config.h"
#include "platform/io/UserAgent.h"

#include <QUrl>

#include <algorithm>
#include <cmath>

namespace platform {

MapSettings MapSettings::fromConfig()
{
    const Config config = Config::forRuntime();
    MapSettings s;
    auto text = [&](const QString& key, QString& out) {
        if (config.contains(key))
            out = config.value(key);
    };
    text(Config::MAP_TILE_URL, s.tileUrl);
    text(Config::MAP_ATTRIBUTION, s.attribution);
    // Its own agent when the section names one, else the app's (with its contact).
    s.userAgent = UserAgent::fromConfig(config);
    text(Config::MAP_USER_AGENT, s.userAgent);
    if (config.contains(Config::MAP_MAX_ZOOM)) {
        bool ok = false;
        const int zoom = config.value(Config::MAP_MAX_ZOOM).toInt(&ok);
        s.maxZoom = ok ? zoom : -1;
    }
    if (config.contains(Config::MAP_CACHE_MB)) {
        bool ok = false;
        const double mb = config.value(Config::MAP_CACHE_MB).toDouble(&ok);
        s.cacheMB = ok ? mb : -1.0;
    }
    return s;
}

void MapSettings::validate() const
{
    const QString lower = tileUrl.trimmed().toLower();
    const bool web = lower.startsWith(QLatin1String("http://")) || lower.startsWith(QLatin1String("https://"));
    for (const char* holder : {"{z}", "{x}", "{y}"}) {
        if (!tileUrl.contains(QLatin1String(holder)))
            throw Error(
                QStringLiteral("[MapView] The tile address '%1' lacks %2.").arg(tileUrl, QLatin1String(holder)));
    }
    if (!web || !QUrl(tileAddress(QString(), 0, 0, 0)).isValid())
        throw Error(QStringLiteral("[MapView] The tile address '%1' is not an http or https address.").arg(tileUrl));
    if (maxZoom < MIN_ZOOM || maxZoom > 22)
        throw Error(QStringLiteral("[MapView] The highest zoom level must lie in %1 .. 22.").arg(MIN_ZOOM));
    if (!std::isfinite(cacheMB) || cacheMB < 0)
        throw Error(QStringLiteral("[MapView] The tile cache size must be a number of megabytes."));
}

QString MapSettings::tileAddress(const QString& key, int zoom, int x, int y) const
{
    QString url = tileUrl.trimmed();
    url.replace(QLatin1String("{z}"), QString::number(zoom));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    url.replace(QLatin1String("{key}"), key);
    return url;
}

} // namespace platform
