#pragma once

#include "platform/events/Event.h"

namespace platform {

class TimerEvent : public Event {
public:
    inline static const QString TIMER = QStringLiteral("timer");
    inline static const QString TIMER_COMPLETE = QStringLiteral("timerComplete");

    explicit TimerEvent(QString type) : Event(std::move(type)) {}
};

} // namespace platform
