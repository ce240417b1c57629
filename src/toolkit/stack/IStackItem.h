#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/events/EventDispatcher.h"
#include "toolkit/stack/IStackTransition.h"

#include <any>
#include <memory>

namespace toolkit {

// What a view stack hands a view when it builds it: any value the app chooses
// (its navigation data), or none (an empty any). The stack only passes it on.
using InitObject = std::any;

// One entry of a view stack: builds its view (construct), tears it down
// (destruct) and moves its display object with its transition. Every step is
// answered by a StackItemEvent that the item dispatches itself.
class IStackItem : public platform::EventDispatcher {
public:
    virtual void construct(const InitObject& initObject = {}) = 0;
    virtual void destruct() = 0;
    virtual void transitionIn() = 0;
    virtual void transitionOut() = 0;
    virtual platform::DisplayObjectPtr displayObject() const = 0;
    virtual void setDisplayObject(platform::DisplayObjectPtr object) = 0;
    virtual StackTransitionPtr transition() const = 0;
    virtual void setTransition(StackTransitionPtr transition) = 0;
};

using StackItemPtr = std::shared_ptr<IStackItem>;

} // namespace toolkit
