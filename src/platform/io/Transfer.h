#pragma once

#include "platform/clock/Scheduler.h"
#include "platform/core/Lifetime.h"
#include "platform/io/HttpRequest.h"

#include <QByteArray>
#include <QMetaObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QNetworkReply;

namespace platform {

// One HTTP transfer on the app's shared network access; the base of the text
// loader, the download queue, the picture loader and the URL monitor.
//
// - Only http and https addresses; redirects are followed only to https, or
//   to http from http. TLS certificates are always verified.
// - A reply whose HTTP status is not 2xx is an input-output failure.
// - The time-out runs on the runtime's scheduler (tests drive it by hand)
//   from the moment the request leaves Qt's per-host queue: a server that
//   does not finish in time ends in an input-output failure.
// - A body above maxBytes (when maxBytes >= 0) ends in an input-output
//   failure as soon as that much has arrived; so does a body shorter than
//   its declared length. A redirect to an address that is not http or https
//   is a security failure.
// - Exactly one handler runs per started transfer, always later from the
//   event loop (never inside start), unless close() comes first; after
//   close() nothing is reported. A handler may destroy the transfer.
class Transfer {
public:
    enum class Failure { InputOutput, Security };
    using Done = std::function<void(const QByteArray& body, const QString& contentType)>;
    using Failed = std::function<void(Failure failure, const QString& text)>;

    static constexpr double DEFAULT_TIMEOUT_MS = 30000.0;
    // The cap of text and XML replies unless told otherwise.
    static constexpr qint64 DEFAULT_MAX_BYTES = 4 * 1024 * 1024;
    // Connections Qt opens to one host (scheme, host and port); further
    // requests wait in Qt's own queue.
    static constexpr int MAX_CONNECTIONS_PER_HOST = 6;

    Transfer() = default;
    ~Transfer();
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;

    // Starts the transfer; a running one is closed first.
    void start(const HttpRequest& request, double timeoutMs, qint64 maxBytes, Done done, Failed failed);
    // Stops a running transfer silently.
    void close();
    bool running() const { return static_cast<bool>(done_); }
    // How many transfers wait for a network reply now (the screenshot mode lets
    // the Qt loop deliver them between frames).
    static int awaitingReplies();
    // How many running transfers have left Qt's own per-host queue (their time-out counts from
    // then); tests wait for it where Qt's word comes through the loop.
    static int sentRequests();

private:
    void startTimeout();
    void onFinished();
    void onProgress(qint64 received, qint64 total);
    void fail(Failure failure, const QString& text);
    void release();

    // Guarded: the network access may delete its replies when the app ends.
    QPointer<QNetworkReply> reply_;
    std::vector<QMetaObject::Connection> connections_;
    TaskId timeoutTask_ = 0;
    TaskId deferredTask_ = 0;
    qint64 maxBytes_ = -1;
    double timeoutMs_ = DEFAULT_TIMEOUT_MS;
    bool head_ = false;
    bool sent_ = false; // the request has left Qt's per-host queue
    Done done_;
    Failed failed_;
    Lifetime lifetime_;
};

} // namespace platform
