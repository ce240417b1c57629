/*
 * Looks up the address for a coordinate pair over the web, with spaced requests and remembered
 * replies. send creates a service and hands it to the runtime's GeocodingSchedule, which starts
 * it, answers it from a kept reply or lets it wait for the next slot. Only one service waits at a
 * time; a newer one makes it fail as superseded. The outcome reaches callers as an event of the
 * service, and the same event makes the schedule drop its reference.
 */
#include "sky/location/ReverseGeocodingService.h"

#include "platform/Runtime.h"
#include "platform/core/Lifetime.h"
#include "platform/io/Config.h"
#include "platform/io/UserAgent.h"
#include "toolkit/utils/NumberText.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <utility>
#include <vector>

namespace sky {

// The running runtime's geocoding: the services kept until their outcome, the one waiting for
// its slot, the time of the last request and the kept replies by place. Released with the
// runtime, so a request still waiting then is closed and reports nothing.
struct GeocodingSchedule {
    using Place = std::pair<double, double>;

    std::vector<std::shared_ptr<ReverseGeocodingService>> services;
    std::shared_ptr<ReverseGeocodingService> waiting;
    std::optional<double> lastSentMs; // the scheduler's elapsed time
    // Keyed by the exact doubles: places that differ in the last digit are separate entries.
    std::map<Place, QString> replies;
    // Holds the same places as replies, oldest first, to know which one to drop.
    std::deque<Place> replyOrder;
    platform::Lifetime lifetime;
    bool slotCalled = false;

    static std::shared_ptr<GeocodingSchedule> current(bool make)
    {
        // Only a weak reference stays here, as the runtime owns the schedule. Once that runtime is
        // gone, lock fails and the next call with make set builds a fresh schedule for the current
        // one.
        static std::weak_ptr<GeocodingSchedule> instance;
        if (std::shared_ptr<GeocodingSchedule> existing = instance.lock())
            return existing;
        if (!make)
            return nullptr;
        auto created = std::make_shared<GeocodingSchedule>();
        platform::Runtime::instance().attach(created);
        instance = created;
        return created;
    }

    void release(const ReverseGeocodingService* service)
    {
        std::erase_if(services, [service](const auto& kept) { return kept.get() == service; });
    }

    void keepReply(const Place& place, const QString& reply)
    {
        // A known place only gets its text replaced and keeps its age. A new one is appended
        // first, so KEPT_REPLIES + 1 places exist for a moment before the oldest is dropped from
        // both containers.
        if (!replies.contains(place)) {
            replyOrder.push_back(place);
            if (static_cast<int>(replyOrder.size()) > ReverseGeocodingService::KEPT_REPLIES) {
                replies.erase(replyOrder.front());
                replyOrder.pop_front();
            }
        }
        replies[place] = reply;
    }

    // Starts the service now, or answers it from a kept reply.
    void run(const std::shared_ptr<ReverseGeocodingService>& service)
    {
        platform::Runtime& runtime = platform::Runtime::instance();
        const auto kept = replies.find({service->latitude(), service->longitude()});
        if (kept != replies.end()) {
            // Copied, because the entry may be dropped from the map before the call below runs.
            const QString reply = kept->second;
            const std::weak_ptr<ReverseGeocodingService> weak = service;
            // Answering directly would fire the event inside send, before the caller holds the
            // service and can add its listeners.
            runtime.tweens().delayedCall(
                0,
                [weak, reply] {
                    if (const auto s = weak.lock())
                        s->answerFromKept(reply);
                },
                service->lifeRef());
            // Leaves lastSentMs alone: a kept reply causes no request and so uses up no slot.
            return;
        }
        lastSentMs = runtime.scheduler().elapsed();
        service->startRequest();
    }

    void enqueue(const std::shared_ptr<ReverseGeocodingService>& service)
    {
        platform::Runtime& runtime = platform::Runtime::instance();
        const Place place {service->latitude(), service->longitude()};
        const double now = runtime.scheduler().elapsed();
        // A slot is free only when nobody waits and the interval since the last start has passed.
        // A place with a kept reply skips this check, even while another service is waiting.
        const bool slotFree =
            !waiting && (!lastSentMs || now - *lastSentMs >= ReverseGeocodingService::MIN_INTERVAL_MS);
        if (replies.contains(place) || slotFree) {
            run(service);
            return;
        }
        // Wait for the next slot; a newer place replaces the one waiting.
        if (waiting) {
            // The failure is reported by a delayed call, not from within the send of the newer
            // service. The captured pointer keeps the replaced service alive until then.
            const std::shared_ptr<ReverseGeocodingService> replaced = waiting;
            runtime.tweens().delayedCall(
                0, [replaced] { replaced->supersede(); }, replaced->lifeRef());
        }
        waiting = service;
        // One timer serves whichever service is waiting when it fires, so a replacement inherits
        // the slot instead of starting the wait again.
        if (!slotCalled) {
            slotCalled = true;
            // If the interval were 1000 ms, a request at 5000 ms and a new one at 5400 ms would
            // give due = 6000 and a delay of (6000 - 5400) / 1000 = 0.6 s.
            const double due = lastSentMs ? *lastSentMs + ReverseGeocodingService::MIN_INTERVAL_MS : now;
            runtime.tweens().delayedCall(
                std::max(0.0, due - now) / 1000.0,
                [this] {
                    // The flag and the waiting place are both cleared before run, so that a send
                    // following from it finds the schedule ready to queue again. run looks at the
                    // kept replies once more, as one for this place may have come in meanwhile.
                    slotCalled = false;
                    if (std::shared_ptr<ReverseGeocodingService> next = std::exchange(waiting, nullptr))
                        run(next);
                },
                lifetime.ref());
        }
    }
};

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
    // A user agent set in the configuration wins over the one built from it.
    const QString agent =
        config.contains(USER_AGENT_KEY) ? config.value(USER_AGENT_KEY) : platform::UserAgent::fromConfig(config);
    urlRequest.headers.emplace_back(QByteArrayLiteral("User-Agent"), agent.toUtf8());
}

QString ReverseGeocodingService::requestUrl(const QString& baseUrl, double lat, double lng)
{
    // The path is appended without a separator, so the base URL has to bring its own trailing
    // slash.
    return baseUrl + QStringLiteral("reverse?format=xml&zoom=10&lon=") + toolkit::NumberText::shortest(lng) +
           QStringLiteral("&lat=") + toolkit::NumberText::shortest(lat) + QStringLiteral("&addressdetails=1");
}

std::shared_ptr<ReverseGeocodingService> ReverseGeocodingService::send(double lat, double lng)
{
    // Callers must expect null here. A NaN would also break the ordering of the reply map, whose
    // keys are these doubles.
    if (!std::isfinite(lat) || !std::isfinite(lng))
        return nullptr;
    auto service = std::make_shared<ReverseGeocodingService>(lat, lng);
    const std::shared_ptr<GeocodingSchedule> schedule = GeocodingSchedule::current(true);
    schedule->services.push_back(service);
    // The schedule lets go at the outcome; the delivery keeps the service alive for the
    // caller's listeners of the same event.
    const std::weak_ptr<GeocodingSchedule> weakSchedule = schedule;
    // Used only to compare addresses. Capturing the shared pointer would make the service's own
    // listener keep the service alive.
    const ReverseGeocodingService* raw = service.get();
    auto release = [weakSchedule, raw](platform::Event&) {
        if (const std::shared_ptr<GeocodingSchedule> s = weakSchedule.lock())
            s->release(raw);
    };
    const platform::ListenerOptions own {service->lifeRef()};
    // Both outcomes are listened for before enqueue, so none can pass without the schedule letting
    // go.
    service->addEventListener(platform::Event::COMPLETE, release, own);
    service->addEventListener(ERROR_EVENT, release, own);
    schedule->enqueue(service);
    return service;
}

int ReverseGeocodingService::inFlight()
{
    const std::shared_ptr<GeocodingSchedule> schedule = GeocodingSchedule::current(false);
    // Counts each service without an outcome yet, including the waiting one and those about to be
    // answered from a kept reply. Asking does not create a schedule.
    return schedule ? static_cast<int>(schedule->services.size()) : 0;
}

void ReverseGeocodingService::onRequestSuccess()
{
    // Set before the base class goes on, so that the reply can be read when the success is
    // reported. A missing body becomes an empty reply, and that is kept like any other.
    reply_ = data().value_or(QString());
    if (const std::shared_ptr<GeocodingSchedule> schedule = GeocodingSchedule::current(false))
        schedule->keepReply({lat_, lng_}, reply_);
    WebService::onRequestSuccess();
}

void ReverseGeocodingService::answerFromKept(const QString& reply)
{
    reply_ = reply;
    // No request ran, so the base class's success handling is left out and only the event is sent;
    // listeners see the same COMPLETE either way.
    dispatchEvent(platform::Event(platform::Event::COMPLETE));
}

void ReverseGeocodingService::supersede()
{
    // The status is set first, so that it is in place when onRequestFailed reports the failure.
    markFailed(SUPERSEDED_STATUS);
    onRequestFailed();
}

} // namespace sky
