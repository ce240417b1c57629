#include "platform/clock/Scheduler.h"

#include "platform/core/ErrorBoundary.h"

#include <algorithm>

namespace platform {

// Time is kept as ms elapsed since the start: absolute times (about 1.8e12 ms)
// would lose the sub-microsecond steps that frame-exact animation needs.

Scheduler::Scheduler(double startMs) : startMs_(startMs) {}

TaskId Scheduler::callAt(double timeMs, std::function<void()> fn, LifeRef owner)
{
    return callAtElapsed(timeMs - startMs_, std::move(fn), std::move(owner));
}

TaskId Scheduler::callAtElapsed(double elapsedMs, std::function<void()> fn, LifeRef owner)
{
    const TaskId id = ++lastId_;
    const double due = std::max(elapsedMs, elapsedMs_);
    tasks_.emplace(Key {due, id}, Task {std::move(fn), std::move(owner)});
    dueTimes_.emplace(id, due);
    return id;
}

TaskId Scheduler::callLater(double delayMs, std::function<void()> fn, LifeRef owner)
{
    return callAtElapsed(elapsedMs_ + std::max(0.0, delayMs), std::move(fn), std::move(owner));
}

void Scheduler::cancel(TaskId id)
{
    auto it = dueTimes_.find(id);
    if (it == dueTimes_.end())
        return;
    tasks_.erase(Key {it->second, id});
    dueTimes_.erase(it);
}

bool Scheduler::pending(TaskId id) const
{
    return dueTimes_.count(id) != 0;
}

bool Scheduler::runNextTaskUpTo(double elapsedMs)
{
    if (tasks_.empty() || tasks_.begin()->first.first > elapsedMs)
        return false;
    auto node = tasks_.extract(tasks_.begin());
    dueTimes_.erase(node.key().second);
    elapsedMs_ = std::max(elapsedMs_, node.key().first);
    Task& task = node.mapped();
    if (task.owner.alive())
        ErrorBoundary::run("timer", task.fn);
    return true;
}

void Scheduler::runTasksUpTo(double elapsedMs)
{
    while (runNextTaskUpTo(elapsedMs)) {
    }
}

void Scheduler::runFrame()
{
    ++framesRun_;
    if (frameHandler_)
        frameHandler_();
}

void Scheduler::advance(double ms)
{
    const double target = elapsedMs_ + std::max(0.0, ms);
    for (;;) {
        const double frameAt = nextFrameTime();
        const bool taskFirst = !tasks_.empty() && tasks_.begin()->first.first <= frameAt;
        if (taskFirst && tasks_.begin()->first.first <= target) {
            runNextTaskUpTo(target);
            continue;
        }
        if (frameAt > target)
            break;
        elapsedMs_ = frameAt;
        runFrame();
    }
    elapsedMs_ = target;
}

void Scheduler::runFrames(int count)
{
    for (int i = 0; i < count; ++i) {
        const double frameAt = nextFrameTime();
        runTasksUpTo(frameAt);
        elapsedMs_ = frameAt;
        runFrame();
    }
}

void Scheduler::tick(double wallMs)
{
    // A wall clock set back never moves time backwards.
    const double target = std::max(elapsedMs_, wallMs - startMs_);
    runTasksUpTo(target);
    elapsedMs_ = target;
    // In real time a frame is whatever the display shows next; keep the frame
    // origin in step so that manual driving after real driving stays exact.
    frameOriginMs_ = elapsedMs_ - static_cast<double>(framesRun_ + 1) * FRAME_MS;
    runFrame();
}

} // namespace platform
