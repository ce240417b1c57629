#pragma once

#include "astro/LatLng.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

namespace app {

// The user's settings as the settings store keeps them (see UserData).
struct UserDataVO {
    // The built-in ISS element set (epoch 2012 day 356.31492895), both lines joined.
    inline static const QString FALLBACK_TLE =
        QStringLiteral("1 25544U 98067A   12356.31492895  .00013180  00000-0  21339-3 0  8700"
                       "2 25544 051.6476 271.9428 0017279 070.3316 290.0056 15.51984345211236");

    // The home location's place name; kept while the app runs, never written.
    QString homeGeoString;
    // When the last content-status reply came, ms since 1970 UTC.
    double lastCheckForUpdates = 0.0;
    // ms since 1970 UTC of the last request that brought an element set (0: none): the
    // service is asked at most once per two hours, across starts of the app too.
    double lastTleRequest = 0.0;
    QString issTle = FALLBACK_TLE;
    bool enableNotifications = true;
    bool enableGeolocation = true;
    bool enableBanner = true;
    // Ids of screens dismissed for good; compared exactly, an id may stand twice.
    QStringList hiddenContents;
    astro::LatLng homeLatLng = astro::LatLng();
    astro::LatLng lastGpsLatLng = astro::LatLng();
    // Never filled; the file carries its fixed element only.
    QVariantList activeAlarms;
};

} // namespace app
