#include "platform/io/Transfer.h"

#include "platform/Runtime.h"
#include "platform/core/ErrorBoundary.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QUrl>

namespace platform {

namespace {
constexpr int MAX_REDIRECTS = 10;

// Transfers holding a network reply.
int awaitingCount = 0;
int sentCount = 0;

// One network access for the whole app (its connection cache is shared);
// it belongs to the application object and goes with it.
QPointer<QNetworkAccessManager>& accessPointer()
{
    static QPointer<QNetworkAccessManager> access;
    return access;
}

QNetworkAccessManager& networkAccess()
{
    QPointer<QNetworkAccessManager>& access = accessPointer();
    if (!access) {
        access = new QNetworkAccessManager(QCoreApplication::instance());
        // Released at the start of the application object's teardown, not
        // among its children: Qt's network threads then end while the TLS
        // backends can still be looked up (later, closing a cached
        // connection asks for them and connects to an application that is
        // gone: "QObject::connect: invalid nullptr parameter").
        qAddPostRoutine([] { delete accessPointer().data(); });
    }
    return *access;
}

bool isWebAddress(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

// A header that could end the header block early or smuggle another one in.
bool isSafeHeaderText(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}
} // namespace

int Transfer::awaitingReplies()
{
    return awaitingCount;
}

int Transfer::sentRequests()
{
    return sentCount;
}

Transfer::~Transfer()
{
    release();
}

void Transfer::start(const HttpRequest& request, double timeoutMs, qint64 maxBytes, Done done, Failed failed)
{
    release();
    Scheduler& scheduler = Runtime::instance().scheduler();
    done_ = std::move(done);
    failed_ = std::move(failed);
    maxBytes_ = maxBytes;
    head_ = request.method == HttpRequest::Method::Head;

    const QUrl url(request.url);
    if (!isWebAddress(url)) {
        const QString text = QStringLiteral("Not an http or https address: %1").arg(request.url);
        deferredTask_ = scheduler.callLater(
            0, [this, text] { fail(Failure::InputOutput, text); }, lifetime_.ref());
        return;
    }

    QNetworkRequest networkRequest(url);
    networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    networkRequest.setMaximumRedirectsAllowed(MAX_REDIRECTS);
    for (const auto& [name, value] : request.headers) {
        if (!name.isEmpty() && isSafeHeaderText(name) && isSafeHeaderText(value))
            networkRequest.setRawHeader(name, value);
    }
    QNetworkAccessManager& access = networkAccess();
    reply_ = request.method == HttpRequest::Method::Head ? access.head(networkRequest) : access.get(networkRequest);
    ++awaitingCount;
    connections_.push_back(QObject::connect(reply_, &QNetworkReply::finished,
                                            [this] { ErrorBoundary::run("network reply", [this] { onFinished(); }); }));
    if (maxBytes_ >= 0) {
        // Checked as the body arrives: a declared length above the cap ends
        // the transfer at the header, and every arrival is checked against
        // what the reply holds (Qt sends its progress signal at most every
        // 100 ms, so a fast reply could be complete before it came).
        connections_.push_back(QObject::connect(reply_, &QNetworkReply::metaDataChanged, [this] {
            ErrorBoundary::run("network reply", [this] {
                bool declared = false;
                const qint64 length =
                    reply_ ? reply_->header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared) : 0;
                onProgress(0, declared ? length : -1);
            });
        }));
        connections_.push_back(QObject::connect(reply_, &QIODevice::readyRead, [this] {
            ErrorBoundary::run("network reply", [this] { onProgress(reply_ ? reply_->bytesAvailable() : 0, -1); });
        }));
        connections_.push_back(
            QObject::connect(reply_, &QNetworkReply::downloadProgress, [this](qint64 received, qint64 total) {
                ErrorBoundary::run("network reply", [&] { onProgress(received, total); });
            }));
    }
    // The time-out counts again from the moment the request leaves Qt's own
    // queue (at most six connections per host): when it starts connecting,
    // or is sent on a connection already open. Time spent waiting behind
    // other transfers to the same host is not this transfer's. Should Qt
    // tell neither, the time-out still runs from the start.
    timeoutMs_ = timeoutMs;
    startTimeout();
    const auto restartClock = [this] {
        ErrorBoundary::run("network reply", [this] {
            if (sent_ || !running())
                return;
            sent_ = true;
            ++sentCount;
            startTimeout();
        });
    };
    connections_.push_back(QObject::connect(reply_, &QNetworkReply::socketStartedConnecting, restartClock));
    connections_.push_back(QObject::connect(reply_, &QNetworkReply::requestSent, restartClock));
}

void Transfer::startTimeout()
{
    Scheduler& scheduler = Runtime::instance().scheduler();
    scheduler.cancel(timeoutTask_);
    const double timeoutMs = timeoutMs_;
    timeoutTask_ = scheduler.callLater(
        timeoutMs,
        [this, timeoutMs] { fail(Failure::InputOutput, QStringLiteral("No reply within %1 ms").arg(timeoutMs)); },
        lifetime_.ref());
}

void Transfer::close()
{
    release();
}

void Transfer::release()
{
    for (const QMetaObject::Connection& c : connections_)
        QObject::disconnect(c);
    connections_.clear();
    if (reply_) {
        // Disconnected first, so the abort reports nothing; deleted later,
        // because this may run inside one of the reply's own signals.
        QNetworkReply* reply = reply_.data();
        reply_.clear();
        --awaitingCount;
        if (reply->isRunning())
            reply->abort();
        reply->deleteLater();
    }
    if (Runtime* runtime = Runtime::current()) {
        runtime->scheduler().cancel(timeoutTask_);
        runtime->scheduler().cancel(deferredTask_);
    }
    timeoutTask_ = deferredTask_ = 0;
    if (sent_)
        --sentCount;
    sent_ = false;
    lifetime_.renew();
    done_ = nullptr;
    failed_ = nullptr;
}

void Transfer::fail(Failure failure, const QString& text)
{
    Failed handler = std::move(failed_);
    release();
    if (handler)
        handler(failure, text);
}

void Transfer::onProgress(qint64 received, qint64 total)
{
    // A HEAD reply declares the length of the body a GET would bring.
    if (head_)
        total = -1;
    if (received > maxBytes_ || total > maxBytes_)
        fail(Failure::InputOutput, QStringLiteral("Reply larger than %1 bytes").arg(maxBytes_));
}

void Transfer::onFinished()
{
    if (!reply_)
        return;
    QNetworkReply& reply = *reply_;
    const QNetworkReply::NetworkError error = reply.error();
    const int status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (error == QNetworkReply::SslHandshakeFailedError || error == QNetworkReply::InsecureRedirectError) {
        fail(Failure::Security, reply.errorString());
        return;
    }
    // Qt does not follow a redirect to another scheme (ftp:, file:, data:,
    // ...) and hands the 3xx over: refused like any less safe redirect.
    if (status >= 300 && status <= 399) {
        const QUrl target = QUrl(QString::fromUtf8(reply.rawHeader("Location")));
        if (!target.isEmpty() && !isWebAddress(reply.url().resolved(target))) {
            fail(Failure::Security,
                 QStringLiteral("Redirect to an address that is not http or https: %1").arg(target.toString()));
            return;
        }
    }
    if (status != 0 && (status < 200 || status > 299)) {
        const QString reason = reply.attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        fail(Failure::InputOutput, QStringLiteral("HTTP status %1 %2").arg(status).arg(reason).trimmed());
        return;
    }
    if (error != QNetworkReply::NoError) {
        fail(Failure::InputOutput, reply.errorString());
        return;
    }
    const QByteArray body = reply.readAll();
    if (maxBytes_ >= 0 && body.size() > maxBytes_) {
        fail(Failure::InputOutput, QStringLiteral("Reply larger than %1 bytes").arg(maxBytes_));
        return;
    }
    // A connection that ends early can look like a clean end: a body shorter
    // than its declared length was cut off. (Qt drops the length of a body
    // it decompresses, and a HEAD reply declares the length of a GET.)
    bool declared = false;
    const qint64 length = reply.header(QNetworkRequest::ContentLengthHeader).toLongLong(&declared);
    if (!head_ && declared && body.size() < length) {
        fail(Failure::InputOutput, QStringLiteral("Reply ended after %1 of its %2 bytes").arg(body.size()).arg(length));
        return;
    }
    const QString contentType = reply.header(QNetworkRequest::ContentTypeHeader).toString();
    Done handler = std::move(done_);
    release();
    handler(body, contentType);
}

} // namespace platform
