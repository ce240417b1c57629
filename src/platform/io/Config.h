#pragma once

#include <QMap>
#include <QString>

namespace platform {

// The app's configuration: every external address and key, read from one
// human-readable file (assets/config.ini in the install directory, or the
// file the host was given with --config). The file holds "[section]" lines,
// "key = value" lines and comments starting with ";" or "#"; a value is the
// rest of its line, trimmed. Keys are named "section/key".
class Config {
public:
    inline static const QString PORTAL_BASE_URL = QStringLiteral("portal/baseUrl");
    inline static const QString PORTAL_SHORT_ADDRESS = QStringLiteral("portal/shortAddress");
    inline static const QString ORBIT_ELEMENTS_BASE_URL = QStringLiteral("orbitElements/baseUrl");
    inline static const QString GEOCODING_BASE_URL = QStringLiteral("geocoding/baseUrl");
    inline static const QString MAP_KEY = QStringLiteral("map/key");
    inline static const QString MAP_TILE_URL = QStringLiteral("map/tileUrl");
    inline static const QString MAP_MAX_ZOOM = QStringLiteral("map/maxZoom");
    inline static const QString MAP_ATTRIBUTION = QStringLiteral("map/attribution");
    inline static const QString MAP_CACHE_MB = QStringLiteral("map/cacheMB");
    inline static const QString MAP_USER_AGENT = QStringLiteral("map/userAgent");
    inline static const QString NEWS_TAVREL_FEED = QStringLiteral("news/tavrelFeed");
    inline static const QString NEWS_FACEBOOK_FEED = QStringLiteral("news/facebookFeed");
    inline static const QString NEWS_TWITTER_FEED = QStringLiteral("news/twitterFeed");
    inline static const QString SOCIAL_PAGE_URL = QStringLiteral("social/facebookPage");

    // Reads the file; a missing or unreadable file gives a configuration
    // without values whose error() says why.
    static Config load(const QString& filePath);
    // The runtime's configuration: its configFile, or assets/config.ini of
    // its install directory (or the file set for testing).
    static Config forRuntime();
    // The file read in place of the install folder's assets/config.ini while a
    // runtime names no configFile; empty (the default) for that file. The test
    // and benchmark mains point it at a copy whose public service addresses are
    // unreachable ones, so no test or benchmark ever asks those services.
    static void setDefaultFileForTesting(const QString& path);
    // Reads configuration text.
    static Config parse(const QString& text);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }

    bool contains(const QString& key) const { return values_.contains(key); }
    // The value of the key; a missing key is a programming error (thrown).
    QString value(const QString& key) const;

private:
    QMap<QString, QString> values_;
    QString error_;
};

} // namespace platform
