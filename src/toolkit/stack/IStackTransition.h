#pragma once

#include "platform/display/DisplayObject.h"

#include <functional>

namespace toolkit {

// Moves one display object into view (tIn) and out of it (tOut), then calls
// the completion callback. Times are in seconds; a time below 0 stands for
// defaultTweenTime. Without an object both steps do nothing and never call
// back.
class IStackTransition {
public:
    virtual ~IStackTransition() = default;

    virtual void tIn(std::function<void()> callback, double seconds = -1.0) = 0;
    virtual void tOut(std::function<void()> callback, double seconds = -1.0) = 0;
    // The display object to move (null: none).
    virtual void setTObj(platform::DisplayObjectPtr object) = 0;
    // Seconds.
    virtual double defaultTweenTime() const = 0;
    virtual void setDefaultTweenTime(double seconds) = 0;
    // Stops every tween of the object, drops any pending callback and forgets the object.
    virtual void die() = 0;
};

using StackTransitionPtr = std::shared_ptr<IStackTransition>;

} // namespace toolkit
