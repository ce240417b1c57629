#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/io/HttpRequest.h"
#include "platform/io/Transfer.h"

#include <QString>

namespace platform {

// Loads one text over HTTP (GET or HEAD) and reports the outcome as one
// event: "complete" (Event::COMPLETE, the body in data()), "ioError" or
// "securityError" (TransferErrorEvent with the platform's text). A reply
// whose HTTP status is not 2xx is an "ioError", and so is a body above
// maxBytes (Transfer::DEFAULT_MAX_BYTES unless told), stopped as soon as that
// much has arrived. The body is decoded by the charset of its content type,
// UTF-8 when it names none or one unknown.
// Events come from the event loop through the error boundary.
class HttpLoader : public EventDispatcher {
public:
    explicit HttpLoader(double timeoutMs = Transfer::DEFAULT_TIMEOUT_MS, qint64 maxBytes = Transfer::DEFAULT_MAX_BYTES);
    ~HttpLoader() override;

    // Starts the transfer; a running one is closed first (and reports nothing).
    void load(const HttpRequest& request);
    // Closes a running transfer; nothing is reported for it afterwards.
    void close();
    bool loading() const { return transfer_.running(); }

    // The body of the last completed transfer.
    const QString& data() const { return data_; }
    // The same body as it arrived, undecoded (for readers that take the
    // encoding from the document itself, such as XML).
    const QByteArray& bytes() const { return bytes_; }

    double timeoutMs() const { return timeoutMs_; }
    void setTimeoutMs(double ms) { timeoutMs_ = ms; }
    // The largest body taken, in bytes; applies from the next load.
    qint64 maxBytes() const { return maxBytes_; }
    void setMaxBytes(qint64 bytes) { maxBytes_ = bytes; }

private:
    void deliver(Event& event);

    Transfer transfer_;
    double timeoutMs_;
    qint64 maxBytes_;
    QString data_;
    QByteArray bytes_;
};

} // namespace platform
