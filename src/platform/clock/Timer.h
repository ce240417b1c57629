#pragma once

#include "platform/clock/Scheduler.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

// A one-shot or repeating timer on the runtime's scheduler. Sends "timer" at
// every tick and "timerComplete" after the last of repeatCount ticks
// (repeatCount 0 repeats until stopped). Destroying the timer cancels it.
class Timer : public EventDispatcher {
public:
    explicit Timer(double delayMs, int repeatCount = 0);
    ~Timer() override;

    void start();
    void stop();
    // Stops and sets the tick count back to 0.
    void reset();

    bool running() const { return running_; }
    int currentCount() const { return currentCount_; }
    double delay() const { return delayMs_; }
    // A new delay applies from the next tick on.
    void setDelay(double delayMs);
    int repeatCount() const { return repeatCount_; }
    void setRepeatCount(int count) { repeatCount_ = count; }

private:
    void schedule();
    void fire();

    double delayMs_;
    int repeatCount_;
    int currentCount_ = 0;
    bool running_ = false;
    TaskId pendingTask_ = 0;
};

} // namespace platform
