#include "toolkit/utils/Ticker.h"

#include "platform/core/Error.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/events/Event.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/FrameBroadcast.h"

#include <exception>
#include <vector>

namespace toolkit {

namespace {
struct Entry {
    // Null once removed: a blanked entry, dropped by the next tick.
    std::shared_ptr<const Ticker::Function> callback;
    QVariantList arguments;
    platform::LifeRef receiver;
    bool once = false;
    // A once entry that has run; it counts as registered until its tick ends.
    bool spent = false;
};

struct State {
    std::vector<Entry> entries;
    std::shared_ptr<platform::EventDispatcher> frameSource;
};

State& state()
{
    static State s;
    return s;
}

bool registered(const State& s, const std::shared_ptr<const Ticker::Function>& fn)
{
    for (const Entry& e : s.entries)
        if (e.callback == fn)
            return true;
    return false;
}
} // namespace

void Ticker::add(const Callback& callback, QVariantList arguments, platform::LifeRef receiver, bool once)
{
    if (!callback)
        return;
    State& s = state();
    if (!s.frameSource) {
        s.frameSource = std::make_shared<platform::EventDispatcher>();
        s.frameSource->addEventListener(platform::Event::ENTER_FRAME, [](platform::Event&) { tick(); });
    }
    // A new runtime starts with no frame subscribers; subscribing again is
    // harmless when the ticker is still known.
    platform::FrameBroadcast::subscribe(s.frameSource.get());
    if (registered(s, callback.fn_))
        return;
    s.entries.push_back(Entry {callback.fn_, std::move(arguments), std::move(receiver), once, false});
}

void Ticker::once(const Callback& callback, QVariantList arguments, platform::LifeRef receiver)
{
    add(callback, std::move(arguments), std::move(receiver), true);
}

void Ticker::remove(const Callback& callback)
{
    if (!callback.fn_)
        return;
    for (Entry& e : state().entries)
        if (e.callback == callback.fn_) {
            e.callback.reset();
            return;
        }
}

void Ticker::tick()
{
    State& s = state();
    // Entries added from here on wait for the next tick.
    const std::size_t count = s.entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = s.entries[i];
        if (!e.callback || e.spent || !e.receiver.alive())
            continue;
        // The list may grow (and move) while the callback runs: keep what the
        // call needs, and find the entry again by its index afterwards.
        const std::shared_ptr<const Function> fn = e.callback;
        const QVariantList arguments = e.arguments;
        if (e.once)
            e.spent = true;
        try {
            (*fn)(arguments);
        } catch (const platform::Error& error) {
            platform::ErrorBoundary::report("Ticker", error.text());
        } catch (const std::exception& error) {
            platform::ErrorBoundary::report("Ticker", QString::fromUtf8(error.what()));
        } catch (...) {
            platform::ErrorBoundary::report("Ticker", QStringLiteral("unknown exception"));
        }
    }
    // Drop blanked, spent and orphaned entries, keeping the order; the
    // entries added during the tick follow the kept ones.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < count; ++i) {
        Entry& e = s.entries[i];
        if (!e.callback || e.spent || !e.receiver.alive())
            continue;
        if (kept != i)
            s.entries[kept] = std::move(e);
        ++kept;
    }
    s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(kept),
                    s.entries.begin() + static_cast<std::ptrdiff_t>(count));
}

} // namespace toolkit
