#include "sky/location/ReverseGeocodingService.h"

#include "platform/Runtime.h"
#include "platform/io/Config.h"
#include "toolkit/utils/NumberText.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace sky {

namespace {
// The services send() keeps until their outcome, for the running runtime: released with it,
// so a request still waiting when the runtime ends is closed and reports nothing.
struct InFlightServices {
    std::vector<std::shared_ptr<ReverseGeocodingService>> services;

    static std::shared_ptr<InFlightServices> current(bool make)
    {
        static std::weak_ptr<InFlightServices> instance;
        if (std::shared_ptr<InFlightServices> existing = instance.lock())
            return existing;
        if (!make)
            return nullptr;
        auto created = std::make_shared<InFlightServices>();
        platform::Runtime::instance().attach(created);
        instance = created;
        return created;
    }

    void release(const ReverseGeocodingService* service)
    {
        std::erase_if(services, [service](const auto& kept) { return kept.get() == service; });
    }
};
} // namespace

ReverseGeocodingService::ReverseGeocodingService(double lat, double lng)
    : ReverseGeocodingService(lat, lng, platform::Config::forRuntime())
{
}

ReverseGeocodingService::ReverseGeocodingService(double lat, double lng, const platform::Config& config)
    : WebService(requestUrl(config.contains(BASE_URL_KEY) ? config.value(BASE_URL_KEY) : QString(), lat, lng),
                 std::nullopt, TIMEOUT_MS, MAX_REPLY_BYTES),
      lat_(lat),
      lng_(lng)
{
    if (config.contains(USER_AGENT_KEY))
        urlRequest.headers.emplace_back(QByteArrayLiteral("User-Agent"), config.value(USER_AGENT_KEY).toUtf8());
}

QString ReverseGeocodingService::requestUrl(const QString& baseUrl, double lat, double lng)
{
    return baseUrl + QStringLiteral("reverse?format=xml&zoom=10&lon=") + toolkit::NumberText::shortest(lng) +
           QStringLiteral("&lat=") + toolkit::NumberText::shortest(lat) + QStringLiteral("&addressdetails=1");
}

std::shared_ptr<ReverseGeocodingService> ReverseGeocodingService::send(double lat, double lng)
{
    if (!std::isfinite(lat) || !std::isfinite(lng))
        return nullptr;
    auto service = std::make_shared<ReverseGeocodingService>(lat, lng);
    const std::shared_ptr<InFlightServices> keeper = InFlightServices::current(true);
    keeper->services.push_back(service);
    // The keeper lets go at the outcome; the delivery keeps the service alive for the
    // caller's listeners of the same event.
    const std::weak_ptr<InFlightServices> weakKeeper = keeper;
    const ReverseGeocodingService* raw = service.get();
    auto release = [weakKeeper, raw](platform::Event&) {
        if (const std::shared_ptr<InFlightServices> k = weakKeeper.lock())
            k->release(raw);
    };
    const platform::ListenerOptions own {service->lifeRef()};
    service->addEventListener(platform::Event::COMPLETE, release, own);
    service->addEventListener(ERROR_EVENT, release, own);
    service->startRequest();
    return service;
}

int ReverseGeocodingService::inFlight()
{
    const std::shared_ptr<InFlightServices> keeper = InFlightServices::current(false);
    return keeper ? static_cast<int>(keeper->services.size()) : 0;
}

} // namespace sky
