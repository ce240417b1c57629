#pragma once

#include "toolkit/data/WebService.h"

#include <QString>

#include <memory>

namespace platform {
class Config;
}

namespace sky {

// One reverse-geocoding request: a GET of the configured base address ("[geocoding] baseUrl",
// ending in "/") followed by the query for the place, longitude first, both as the shortest
// decimal text that reads back as the same number:
//
//   (51.3090209, 9.4762981) -> <base>reverse?format=xml&zoom=10&lon=9.4762981&lat=51.3090209&addressdetails=1
//
// It sends the "[geocoding] userAgent" of the configuration as its User-Agent (the app's own,
// platform::UserAgent, when the configuration has no such key), gives up after TIMEOUT_MS
// ("error", like a transport error) and takes at most MAX_REPLY_BYTES; a status other than 2xx
// is an "error". No retry.
//
// send() makes a new service per request and keeps it until its one outcome ("complete" with
// reply(), or "error"), then lets it go; the caller listens to the service it gets back (the
// outcome never comes inside send). The public service's rules are kept for the whole runtime:
// at most one request per MIN_INTERVAL_MS (a place asked for meanwhile waits for the next slot,
// and a newer place replaces it: the replaced service ends in "error" with SUPERSEDED_STATUS),
// and never two requests for one place (a place already answered is answered again from the
// kept reply, without a request). Services still waiting end with the runtime and report nothing.
class ReverseGeocodingService : public toolkit::WebService {
public:
    inline static const QString BASE_URL_KEY = QStringLiteral("geocoding/baseUrl");
    inline static const QString USER_AGENT_KEY = QStringLiteral("geocoding/userAgent");
    inline static const QString SUPERSEDED_STATUS = QStringLiteral("Superseded by a newer place");
    static constexpr double TIMEOUT_MS = 10000.0;
    static constexpr qint64 MAX_REPLY_BYTES = 64 * 1024;
    static constexpr double MIN_INTERVAL_MS = 1000.0;
    static constexpr int KEPT_REPLIES = 64;

    // A service for the place on the runtime's configured service (not started). Without a
    // configured base address the address is no web address and the request fails.
    ReverseGeocodingService(double lat, double lng);

    // The request address for the place on a base address.
    static QString requestUrl(const QString& baseUrl, double lat, double lng);

    // A service for the place, answered as described above. Null, and no request, when either
    // coordinate is not a finite number.
    static std::shared_ptr<ReverseGeocodingService> send(double lat, double lng);
    // How many services send() keeps (waiting or in flight) in this runtime.
    static int inFlight();

    double latitude() const { return lat_; }
    double longitude() const { return lng_; }
    // The reply's text once "complete" came (from the service or kept from an earlier reply).
    const QString& reply() const { return reply_; }

protected:
    void onRequestSuccess() override;

private:
    friend struct GeocodingSchedule;
    ReverseGeocodingService(double lat, double lng, const platform::Config& config);
    void answerFromKept(const QString& reply);
    void supersede();

    double lat_;
    double lng_;
    QString reply_;
};

} // namespace sky
