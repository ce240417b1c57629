#pragma once

#include "platform/events/Event.h"

namespace platform {

// An input field gaining or losing the keyboard focus; bubbles.
class FocusEvent : public Event {
public:
    inline static const QString FOCUS_IN = QStringLiteral("focusIn");
    inline static const QString FOCUS_OUT = QStringLiteral("focusOut");

    explicit FocusEvent(QString type) : Event(std::move(type), true, false) {}
};

} // namespace platform
