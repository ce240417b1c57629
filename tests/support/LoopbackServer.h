#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <map>
#include <memory>

class QAbstractHttpServer;

namespace testsupport {

// A real HTTP server on 127.0.0.1 for network tests, on a free port. Each
// path has a fixed reply (status, body, content type, redirect target), sent
// at once, after a real-time delay, or never (stalled, until released);
// unknown paths answer 404. It counts requests (per path and method) and
// the requests it holds unanswered at once (inFlight, maxInFlight).
// With tls, it serves https with a self-signed certificate that no client
// trusts, for security-error tests.
class LoopbackServer {
public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QByteArray contentType = "text/plain; charset=utf-8";
        // Real time before the reply is sent.
        int delayMs = 0;
        // Never answered until releaseStalled().
        bool stall = false;
        // Sent as the Location header (redirects).
        QByteArray location;
    };

    explicit LoopbackServer(bool tls = false);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    quint16 port() const { return port_; }
    // "http://127.0.0.1:<port>" (or https) followed by the path.
    QString url(const QString& path) const;

    void setReply(const QString& path, Reply reply);
    // Shorthand: a reply with the status and body.
    void setReply(const QString& path, int status, const QByteArray& body);

    // Requests received, for one path (every path when empty), of any method
    // or only GET / HEAD.
    int requestCount(const QString& path = {}) const;
    int headCount(const QString& path = {}) const;
    // A header of the last request for the path (empty when it had none).
    QByteArray lastHeader(const QString& path, const QByteArray& name) const;
    // The query of the last request for the path, as sent (empty when it had none).
    QString lastQuery(const QString& path) const;
    int inFlight() const { return static_cast<int>(pending_.size()); }
    int maxInFlight() const { return maxInFlight_; }
    void resetCounts();

    // Answers every stalled request with its path's reply.
    void releaseStalled();

    // Down: the port refuses connections and open connections are cut.
    // Up: it listens again on the same port.
    void goDown();
    void goUp();
    bool up() const { return static_cast<bool>(server_); }

    // A port on 127.0.0.1 on which nothing listens.
    static quint16 closedPort();

private:
    class Server;
    struct Pending;

    void start(quint16 port);
    void handle(const QString& path, bool head, std::unique_ptr<Pending> pending);
    void answer(quint64 id);

    bool tls_;
    quint16 port_ = 0;
    std::unique_ptr<Server> server_;
    QMap<QString, Reply> replies_;
    QMap<QString, int> getCounts_;
    QMap<QString, int> headCounts_;
    QMap<QString, QList<QPair<QByteArray, QByteArray>>> lastHeaders_;
    QMap<QString, QString> lastQueries_;
    std::map<quint64, std::unique_ptr<Pending>> pending_;
    quint64 lastId_ = 0;
    int maxInFlight_ = 0;
};

} // namespace testsupport
