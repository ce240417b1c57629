#pragma once

#include "platform/core/Lifetime.h"
#include "platform/events/Event.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace platform {

using ListenerId = std::uint64_t;
using Listener = std::function<void(Event&)>;

struct ListenerOptions {
    // The object whose code the listener runs; once its lifetime ends the
    // listener is never called again. Unbound: lives as long as the dispatcher.
    LifeRef owner {};
    // Higher priorities run first; equal priorities in registration order.
    int priority = 0;
    // Capture-phase listener (display objects only).
    bool useCapture = false;
};

// Sends string-typed events to listeners.
//
// Rules while an event is being delivered: a listener removed during the
// delivery is not called any more, not even later in the same delivery; a
// listener added during it first hears the next event. A dispatcher managed
// by a shared_ptr stays alive until its delivery ends, so a listener may drop
// the last reference to it.
class EventDispatcher : public std::enable_shared_from_this<EventDispatcher> {
public:
    EventDispatcher();
    virtual ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    ListenerId addEventListener(const QString& type, Listener listener, ListenerOptions options = {});
    void removeEventListener(ListenerId id);
    // Removes every listener of the type that the owner registered.
    void removeEventListeners(const QString& type, const LifeRef& owner);
    void removeAllEventListeners();
    bool hasEventListener(const QString& type) const;
    bool willTrigger(const QString& type) const;

    // Delivers the event; answers false when a listener prevented its default.
    virtual bool dispatchEvent(Event& event);
    bool dispatchEvent(Event&& event) { return dispatchEvent(event); }

    // This object's lifetime, for registrations made on its behalf elsewhere.
    LifeRef lifeRef() const { return lifetime_.ref(); }
    // Cuts every listener, timer, tween and delayed call owned by this object
    // (ListenerOptions::owner and the like). The object stays usable.
    void dropRegistrations() { lifetime_.renew(); }
    // Ends only when the object is destroyed.
    LifeRef identityRef() const { return identity_.ref(); }

    // Tweenable numeric properties; subclasses add their own names.
    virtual bool tweenGet(const QString& property, double& value) const;
    virtual bool tweenSet(const QString& property, double value);

protected:
    // Calls this object's listeners for the event in the given phase.
    void invokeListeners(Event& event, bool capturePhase);
    // The parent chain for capture and bubbling; plain dispatchers have none.
    virtual EventDispatcher* propagationParent() const { return nullptr; }
    bool hasListenersFor(const QString& type, bool capturePhase) const;

private:
    struct Entry {
        ListenerId id;
        QString type;
        Listener listener;
        LifeRef owner;
        int priority;
        bool capture;
        bool removed = false;
    };

    void compact();

    std::vector<std::unique_ptr<Entry>> entries_;
    int deliveryDepth_ = 0;
    bool needsCompaction_ = false;
    Lifetime lifetime_;
    Lifetime identity_;
};

} // namespace platform
