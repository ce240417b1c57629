#pragma once

#include "platform/core/Lifetime.h"

#include <QVariantList>

#include <functional>
#include <memory>

namespace toolkit {

// The frame ticker: one ordered list of callbacks run once per display frame,
// in registration order.
//
// A callback is identified by its handle (Ticker::Callback): copies of a
// handle are the same callback, so registering a copy again does nothing and
// remove() with a copy takes the entry away. The receiver is the object the
// callback runs on: once its lifetime ends the entry is skipped and dropped.
//
//     Ticker::Callback step([this] { updateOrientation(); });
//     Ticker::add(step, {}, lifeRef());   // every frame from the next on
//     Ticker::remove(step);
//
// During a tick a callback may add, once and remove: a callback removed is not
// called again, not even later in the same tick; one added first runs at the
// next tick. A callback that throws is reported (ErrorBoundary) and the tick
// goes on with the next one.
class Ticker {
public:
    using Function = std::function<void(const QVariantList& arguments)>;

    class Callback {
    public:
        Callback() = default;
        Callback(Function fn) : fn_(std::make_shared<const Function>(std::move(fn))) {}
        Callback(std::function<void()> fn)
            : fn_(std::make_shared<const Function>([f = std::move(fn)](const QVariantList&) { f(); }))
        {
        }
        explicit operator bool() const { return fn_ && *fn_; }
        bool operator==(const Callback& other) const { return fn_ == other.fn_; }

    private:
        friend class Ticker;
        std::shared_ptr<const Function> fn_;
    };

    // Appends an entry; nothing when the callback is already registered.
    static void add(const Callback& callback, QVariantList arguments = {}, platform::LifeRef receiver = {},
                    bool once = false);
    // add with the once flag: the callback runs at the next tick only.
    static void once(const Callback& callback, QVariantList arguments = {}, platform::LifeRef receiver = {});
    // Blanks the callback's entry; nothing when it is not registered.
    static void remove(const Callback& callback);

private:
    static void tick();
};

} // namespace toolkit
