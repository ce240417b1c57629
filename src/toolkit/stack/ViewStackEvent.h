#pragma once

#include "platform/events/Event.h"

namespace toolkit {

// Sent by a view stack when a view starts to leave and when a new view is in
// place. Does not bubble.
class ViewStackEvent : public platform::Event {
public:
    inline static const QString ENTER_VIEW = QStringLiteral("enterView");
    inline static const QString EXIT_VIEW = QStringLiteral("leaveView");

    ViewStackEvent(QString type, QString viewId) : Event(std::move(type)), viewId(std::move(viewId)) {}

    // The id of the view that has entered ("enterView") or starts to leave ("leaveView").
    QString viewId;
};

} // namespace toolkit
