#pragma once

#include "platform/io/Config.h"

#include <QString>
#include <QStringList>

namespace app {

// The addresses the data model's services use, built from the configured
// base addresses. A base and a path are joined with exactly one "/",
// whether or not the base ends in one.
class ServiceAddresses {
public:
    inline static const QString CONTENT_STATUS_PATH =
        QStringLiteral("/lumesta/portaldata/69/AppService.asmx/GetNewsStatus");
    inline static const QString ORBIT_ELEMENTS_PATH = QStringLiteral("getOrbitElements.ashx?satid=25544");
    inline static const QString PORTAL_MONITOR_PATH = QStringLiteral("/lumesta/");
    // A whole address of the element-set service; it replaces the base and path.
    inline static const QString ORBIT_ELEMENTS_URL = QStringLiteral("orbitElements/url");

    static QString join(const QString& base, const QString& path);

    // The portal's content-status endpoint.
    static QString contentStatus(const platform::Config& config);
    // The ISS element set: "[orbitElements] url", else the base joined with ORBIT_ELEMENTS_PATH.
    static QString orbitElements(const platform::Config& config);
    // What the connection check watches: the portal's "/lumesta/", the
    // orbit-element service's and the reverse-geocoding service's "/", in
    // this order, each distinct address once (services may share a host). For a whole
    // element-set address that is its scheme, host and port with "/". A service the
    // configuration does not name is not watched.
    static QStringList monitored(const platform::Config& config);
};

} // namespace app
