#pragma once

#include "platform/core/Lifetime.h"
#include "platform/io/Transfer.h"
#include "platform/io/XmlDocument.h"

#include <QString>

#include <functional>
#include <memory>
#include <vector>

namespace platform {

// Loads a list of XML documents over HTTP GET, at most maxConnections at a
// time and at most Transfer::MAX_CONNECTIONS_PER_HOST of one host (so no
// transfer waits in Qt's own queue while its time-out runs), started in the
// order appended. When every document has loaded (and parsed),
// the completion callback runs once; at the first failure (a failed
// transfer, a time-out, a reply that is not well-formed XML) the other
// transfers are cancelled and the failure callback runs once with its text.
// A document above maxBytes is such a failure, as is an empty reply.
// The documents are read afterwards in append order. Callbacks run from the
// event loop and may destroy or release the queue.
class DownloadQueue {
public:
    using Completion = std::function<void()>;
    using Failure = std::function<void(const QString& text)>;

    static constexpr int DEFAULT_MAX_CONNECTIONS = 3;

    DownloadQueue(Completion onComplete, Failure onFailure, int maxConnections = DEFAULT_MAX_CONNECTIONS,
                  double timeoutMs = Transfer::DEFAULT_TIMEOUT_MS, qint64 maxBytes = Transfer::DEFAULT_MAX_BYTES);
    ~DownloadQueue();
    DownloadQueue(const DownloadQueue&) = delete;
    DownloadQueue& operator=(const DownloadQueue&) = delete;

    // Appends one document's address; only before start().
    void append(const QString& url);
    // Starts loading. A queue with nothing appended completes at once (from
    // the event loop, like every outcome).
    void start();
    // Stops every running transfer; no callback runs afterwards.
    void cancel();
    // Cancels and forgets every document; the queue can be filled again.
    void release();

    bool running() const { return state_ == State::Running; }
    int count() const { return static_cast<int>(items_.size()); }
    const QString& url(int index) const { return items_.at(static_cast<size_t>(index)).url; }
    // The parsed document at the index (appended order); not ok() before it loaded.
    const XmlDocument& document(int index) const { return items_.at(static_cast<size_t>(index)).document; }
    // Transfers running now.
    int activeCount() const;

private:
    enum class State { Idle, Running, Finished };
    struct Item {
        QString url;
        XmlDocument document;
        std::unique_ptr<Transfer> transfer;
        bool loaded = false;
        // Scheme, host and port: what Qt's per-host limit counts.
        QString hostKey;
    };

    // Starts documents in append order while the limits allow.
    void startMore();
    void startNext();
    int inFlightTo(const QString& hostKey) const;
    void onLoaded(size_t index, const QByteArray& body);
    void onFailed(const QString& text);
    void completeIfDone();

    Completion onComplete_;
    Failure onFailure_;
    int maxConnections_;
    double timeoutMs_;
    qint64 maxBytes_;
    std::vector<Item> items_;
    size_t nextToStart_ = 0;
    State state_ = State::Idle;
    TaskId emptyTask_ = 0;
    Lifetime lifetime_;
};

} // namespace platform
