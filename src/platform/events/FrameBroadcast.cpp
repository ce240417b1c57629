#include "platform/events/FrameBroadcast.h"

#include "platform/core/ErrorBoundary.h"
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

std::vector<FrameBroadcast::Subscriber>& FrameBroadcast::subscribers()
{
    static std::vector<Subscriber> list;
    return list;
}

void FrameBroadcast::subscribe(EventDispatcher* dispatcher)
{
    auto& list = subscribers();
    const LifeRef life = dispatcher->identityRef();
    const bool known = std::any_of(list.begin(), list.end(), [&](const Subscriber& s) {
        return s.dispatcher == dispatcher && s.life.alive() && s.life.sameAs(life);
    });
    if (!known)
        list.push_back({dispatcher, life});
}

void FrameBroadcast::broadcast()
{
    auto& list = subscribers();
    // Subscribers added during this frame hear the next one.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count && i < list.size(); ++i) {
        const Subscriber s = list[i];
        if (!s.life.alive() || !s.dispatcher->hasEventListener(Event::ENTER_FRAME))
            continue;
        std::shared_ptr<EventDispatcher> keep = s.dispatcher->weak_from_this().lock();
        ErrorBoundary::run("frame listener", [&] {
            Event frame(Event::ENTER_FRAME);
            s.dispatcher->dispatchEvent(frame);
        });
    }
    std::erase_if(list, [](const Subscriber& s) {
        return !s.life.alive() || !s.dispatcher->hasEventListener(Event::ENTER_FRAME);
    });
}

void FrameBroadcast::reset()
{
    subscribers().clear();
}

} // namespace platform
