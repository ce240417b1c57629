#pragma once

#include "platform/core/Lifetime.h"

#include <vector>

namespace platform {

class EventDispatcher;

// The frame event goes to every dispatcher that listens for it, on the stage
// or not, in the order in which they started listening.
class FrameBroadcast {
public:
    // Called when a dispatcher adds a frame listener; a dispatcher already
    // subscribed keeps its place.
    static void subscribe(EventDispatcher* dispatcher);
    // Sends one frame event to each subscriber; subscribers that no longer
    // listen are dropped, so a later subscription goes to the end.
    static void broadcast();
    static void reset();

private:
    struct Subscriber {
        EventDispatcher* dispatcher;
        LifeRef life;
    };
    static std::vector<Subscriber>& subscribers();
};

} // namespace platform
