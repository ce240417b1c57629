#pragma once

#include "platform/core/Lifetime.h"

#include <cstdint>
#include <functional>
#include <map>
#include <unordered_map>

namespace platform {

using TaskId = std::uint64_t;

// The one owner of time: the wall clock (ms since 1970-01-01 UTC), the frame
// tick (60 per second) and every one-shot call that timers, time-outs and
// delayed calls use. Nothing else reads the system clock.
//
// Manual mode (tests, screenshots): time moves only by advance() or
// runFrames(); frames fall at exact multiples of 1000/60 ms from the start
// and tasks at their exact due times, tasks first when both fall together.
// Real mode (the host): tick(wallMs) runs what is due and then one frame.
class Scheduler {
public:
    static constexpr double FRAME_RATE = 60.0;
    static constexpr double FRAME_MS = 1000.0 / FRAME_RATE;

    explicit Scheduler(double startMs);

    // Current time in ms since 1970-01-01 UTC.
    double now() const { return startMs_ + elapsedMs_; }
    // ms since the scheduler started; small numbers, exact for animation.
    double elapsed() const { return elapsedMs_; }
    // Frames run so far.
    std::int64_t frameCount() const { return framesRun_; }

    // Runs fn at the given time (never earlier than now). Skipped for good
    // when the owner's lifetime has ended.
    TaskId callAt(double timeMs, std::function<void()> fn, LifeRef owner = {});
    // Runs fn when elapsed() reaches the given value.
    TaskId callAtElapsed(double elapsedMs, std::function<void()> fn, LifeRef owner = {});
    TaskId callLater(double delayMs, std::function<void()> fn, LifeRef owner = {});
    void cancel(TaskId id);
    bool pending(TaskId id) const;

    // Called once per frame with the frame's time (the runtime's frame step).
    void setFrameHandler(std::function<void()> handler) { frameHandler_ = std::move(handler); }

    // Manual mode.
    void advance(double ms);
    void runFrames(int count);

    // Real mode: runs the tasks due up to wallMs (ms since 1970), then one frame.
    void tick(double wallMs);

private:
    struct Task {
        std::function<void()> fn;
        LifeRef owner;
    };
    using Key = std::pair<double, TaskId>;

    double nextFrameTime() const { return frameOriginMs_ + static_cast<double>(framesRun_ + 1) * 1000.0 / FRAME_RATE; }
    void runTasksUpTo(double timeMs);
    bool runNextTaskUpTo(double timeMs);
    void runFrame();

    double startMs_;
    double elapsedMs_ = 0.0;
    double frameOriginMs_ = 0.0;
    std::int64_t framesRun_ = 0;
    TaskId lastId_ = 0;
    std::map<Key, Task> tasks_;
    std::unordered_map<TaskId, double> dueTimes_;
    std::function<void()> frameHandler_;
};

} // namespace platform
