#include "support/LoopbackServer.h"

#include <QAbstractHttpServer>
#include <QFile>
#include <QHttpServerRequest>
#include <QHttpServerResponder>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

#include <stdexcept>

namespace testsupport {

// A request held until it is answered. The responder writes to the
// connection's socket, so it is dropped as soon as that socket disconnects
// (the server deletes it soon after).
struct LoopbackServer::Pending {
    QHttpServerResponder responder;
    QPointer<QTcpSocket> socket;
    QString path;
    bool head = false;
    QMetaObject::Connection disconnected;
};

class LoopbackServer::Server : public QAbstractHttpServer {
public:
    explicit Server(LoopbackServer& owner) : owner_(owner) {}

protected:
    bool handleRequest(const QHttpServerRequest& request, QTcpSocket* socket) override
    {
        const bool head = request.method() == QHttpServerRequest::Method::Head;
        owner_.lastHeaders_[request.url().path()] = request.headers();
        owner_.lastQueries_[request.url().path()] = request.url().query(QUrl::FullyEncoded);
        auto pending = std::unique_ptr<Pending>(
            new Pending {makeResponder(request, socket), QPointer<QTcpSocket>(socket), request.url().path(), head, {}});
        owner_.handle(request.url().path(), head, std::move(pending));
        return true;
    }
    void missingHandler(const QHttpServerRequest&, QTcpSocket*) override {}

private:
    LoopbackServer& owner_;
};

LoopbackServer::LoopbackServer(bool tls) : tls_(tls)
{
    start(0);
}

LoopbackServer::~LoopbackServer()
{
    goDown();
}

void LoopbackServer::start(quint16 port)
{
    server_ = std::make_unique<Server>(*this);
    if (tls_) {
        const QString dir = QStringLiteral(LUMESTA_TEST_DATA_DIR);
        QFile certFile(dir + QStringLiteral("/loopback-cert.pem"));
        QFile keyFile(dir + QStringLiteral("/loopback-key.pem"));
        if (!certFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
            throw std::runtime_error("loopback server: certificate files missing");
        server_->sslSetup(QSslCertificate(certFile.readAll(), QSsl::Pem),
                          QSslKey(keyFile.readAll(), QSsl::Rsa, QSsl::Pem));
    }
    port_ = server_->listen(QHostAddress::LocalHost, port);
    if (port_ == 0)
        throw std::runtime_error("loopback server: cannot listen");
}

QString LoopbackServer::url(const QString& path) const
{
    return QStringLiteral("%1://127.0.0.1:%2%3")
        .arg(tls_ ? QStringLiteral("https") : QStringLiteral("http"))
        .arg(port_)
        .arg(path);
}

void LoopbackServer::setReply(const QString& path, Reply reply)
{
    replies_[path] = std::move(reply);
}

void LoopbackServer::setReply(const QString& path, int status, const QByteArray& body)
{
    Reply reply;
    reply.status = status;
    reply.body = body;
    setReply(path, reply);
}

int LoopbackServer::requestCount(const QString& path) const
{
    int n = 0;
    for (const auto* counts : {&getCounts_, &headCounts_}) {
        for (auto it = counts->begin(); it != counts->end(); ++it) {
            if (path.isEmpty() || it.key() == path)
                n += it.value();
        }
    }
    return n;
}

QByteArray LoopbackServer::lastHeader(const QString& path, const QByteArray& name) const
{
    for (const auto& [key, value] : lastHeaders_.value(path)) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QString LoopbackServer::lastQuery(const QString& path) const
{
    return lastQueries_.value(path);
}

int LoopbackServer::headCount(const QString& path) const
{
    int n = 0;
    for (auto it = headCounts_.begin(); it != headCounts_.end(); ++it) {
        if (path.isEmpty() || it.key() == path)
            n += it.value();
    }
    return n;
}

void LoopbackServer::resetCounts()
{
    getCounts_.clear();
    headCounts_.clear();
    maxInFlight_ = inFlight();
}

void LoopbackServer::handle(const QString& path, bool head, std::unique_ptr<Pending> pending)
{
    ++(head ? headCounts_ : getCounts_)[path];
    const quint64 id = ++lastId_;
    if (pending->socket) {
        pending->disconnected = QObject::connect(pending->socket.data(), &QTcpSocket::disconnected, server_.get(),
                                                 [this, id] { pending_.erase(id); });
    }
    pending_.emplace(id, std::move(pending));
    maxInFlight_ = std::max(maxInFlight_, inFlight());

    const Reply reply = replies_.value(path, Reply {404, "not found", "text/plain", 0, false, {}});
    if (reply.stall)
        return;
    if (reply.delayMs > 0)
        QTimer::singleShot(reply.delayMs, server_.get(), [this, id] { answer(id); });
    else
        answer(id);
}

void LoopbackServer::answer(quint64 id)
{
    auto it = pending_.find(id);
    if (it == pending_.end())
        return;
    std::unique_ptr<Pending> pending = std::move(it->second);
    pending_.erase(it);
    QObject::disconnect(pending->disconnected);
    if (!pending->socket)
        return;
    const Reply reply = replies_.value(pending->path, Reply {404, "not found", "text/plain", 0, false, {}});
    const auto status = static_cast<QHttpServerResponder::StatusCode>(reply.status);
    const QByteArray location = reply.location;
    if (pending->head) {
        // A HEAD reply carries no body.
        if (location.isEmpty())
            pending->responder.write({{"Content-Type", reply.contentType}}, status);
        else
            pending->responder.write({{"Content-Type", reply.contentType}, {"Location", location}}, status);
    } else if (location.isEmpty()) {
        pending->responder.write(reply.body, {{"Content-Type", reply.contentType}}, status);
    } else {
        pending->responder.write(reply.body, {{"Content-Type", reply.contentType}, {"Location", location}}, status);
    }
}

void LoopbackServer::releaseStalled()
{
    std::vector<quint64> ids;
    for (const auto& [id, pending] : pending_)
        ids.push_back(id);
    for (quint64 id : ids)
        answer(id);
}

void LoopbackServer::goDown()
{
    // Responders go before the sockets they write to.
    for (auto& [id, pending] : pending_)
        QObject::disconnect(pending->disconnected);
    pending_.clear();
    server_.reset();
}

void LoopbackServer::goUp()
{
    if (!server_)
        start(port_);
}

quint16 LoopbackServer::closedPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        throw std::runtime_error("loopback server: no free port");
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

} // namespace testsupport
