#pragma once

#include "platform/events/Event.h"

namespace platform {

// The failure of an HTTP transfer: an input-output error (no connection, a
// time-out, an HTTP status other than 2xx, ...) or a security error (a TLS
// failure, a redirect to a less safe address), with the platform's text.
class TransferErrorEvent : public Event {
public:
    inline static const QString IO_ERROR = QStringLiteral("ioError");
    inline static const QString SECURITY_ERROR = QStringLiteral("securityError");

    TransferErrorEvent(QString type, QString text) : Event(std::move(type)), text_(std::move(text)) {}

    const QString& text() const { return text_; }

private:
    QString text_;
};

} // namespace platform
