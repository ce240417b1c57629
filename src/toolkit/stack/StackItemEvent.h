#pragma once

#include "platform/events/Event.h"

namespace toolkit {

// The answers of a stack item to the steps the view stack asks of it, sent by
// the item itself. Does not bubble.
class StackItemEvent : public platform::Event {
public:
    inline static const QString CREATION_COMPLETE = QStringLiteral("creationComplete");
    inline static const QString DESTRUCTION_COMPLETE = QStringLiteral("destructionComplete");
    inline static const QString TRANSITION_IN_START = QStringLiteral("transitionInStart");
    inline static const QString TRANSITION_IN_COMPLETE = QStringLiteral("transitionInComplete");
    inline static const QString TRANSITION_OUT_START = QStringLiteral("transitionOutStart");
    inline static const QString TRANSITION_OUT_COMPLETE = QStringLiteral("transitionOutComplete");

    explicit StackItemEvent(QString type) : Event(std::move(type)) {}
};

} // namespace toolkit
