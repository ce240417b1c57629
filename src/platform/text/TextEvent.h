#pragma once

#include "platform/events/Event.h"

namespace platform {

// A text field's link event: a tap on an anchor whose address is "event:"
// followed by a text sends "link" with that text; it bubbles.
class TextEvent : public Event {
public:
    inline static const QString LINK = QStringLiteral("link");

    TextEvent(QString type, QString text) : Event(std::move(type), true, false), text_(std::move(text)) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace platform
