#include "platform/io/DownloadQueue.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"

#include <QUrl>

#include <algorithm>

namespace platform {

DownloadQueue::DownloadQueue(Completion onComplete, Failure onFailure, int maxConnections, double timeoutMs,
                             qint64 maxBytes)
    : onComplete_(std::move(onComplete)),
      onFailure_(std::move(onFailure)),
      maxConnections_(std::max(1, maxConnections)),
      timeoutMs_(timeoutMs),
      maxBytes_(maxBytes)
{
}

DownloadQueue::~DownloadQueue()
{
    cancel();
}

void DownloadQueue::append(const QString& url)
{
    if (state_ == State::Running)
        throw Error(QStringLiteral("[DownloadQueue] Cannot append while loading."));
    const QUrl parsed(url);
    const QString hostKey = parsed.scheme().toLower() + QStringLiteral("://") + parsed.host().toLower() +
                            QLatin1Char(':') + QString::number(parsed.port(-1));
    items_.push_back(Item {url, XmlDocument(), nullptr, false, hostKey});
}

int DownloadQueue::activeCount() const
{
    return static_cast<int>(std::count_if(items_.begin(), items_.end(),
                                          [](const Item& item) { return item.transfer && item.transfer->running(); }));
}

void DownloadQueue::start()
{
    if (state_ == State::Running)
        return;
    cancel();
    state_ = State::Running;
    nextToStart_ = 0;
    for (Item& item : items_)
        item.loaded = false;
    if (items_.empty()) {
        emptyTask_ = Runtime::instance().scheduler().callLater(
            0, [this] { completeIfDone(); }, lifetime_.ref());
        return;
    }
    startMore();
}

int DownloadQueue::inFlightTo(const QString& hostKey) const
{
    int n = 0;
    for (size_t i = 0; i < nextToStart_; ++i)
        if (!items_[i].loaded && items_[i].hostKey == hostKey)
            ++n;
    return n;
}

void DownloadQueue::startMore()
{
    // In flight: started and not loaded (a failure ends the whole queue).
    while (state_ == State::Running && nextToStart_ < items_.size()) {
        int inFlight = 0;
        for (size_t i = 0; i < nextToStart_; ++i)
            if (!items_[i].loaded)
                ++inFlight;
        if (inFlight >= maxConnections_ ||
            inFlightTo(items_[nextToStart_].hostKey) >= Transfer::MAX_CONNECTIONS_PER_HOST)
            return;
        startNext();
    }
}

void DownloadQueue::startNext()
{
    if (nextToStart_ >= items_.size())
        return;
    const size_t index = nextToStart_++;
    Item& item = items_[index];
    item.transfer = std::make_unique<Transfer>();
    item.transfer->start(
        HttpRequest {item.url, HttpRequest::Method::Get}, timeoutMs_, maxBytes_,
        [this, index](const QByteArray& body, const QString&) { onLoaded(index, body); },
        [this](Transfer::Failure, const QString& text) { onFailed(text); });
}

void DownloadQueue::onLoaded(size_t index, const QByteArray& body)
{
    Item& item = items_[index];
    item.document = XmlDocument::parseBytes(body);
    if (!item.document.ok()) {
        onFailed(QStringLiteral("%1: %2").arg(item.url, item.document.error()));
        return;
    }
    item.loaded = true;
    startMore();
    completeIfDone();
}

void DownloadQueue::completeIfDone()
{
    if (state_ != State::Running)
        return;
    if (!std::all_of(items_.begin(), items_.end(), [](const Item& item) { return item.loaded; }))
        return;
    state_ = State::Finished;
    // A copy: the callback may destroy this queue, and with it the original.
    const Completion callback = onComplete_;
    if (callback)
        callback();
}

void DownloadQueue::onFailed(const QString& text)
{
    if (state_ != State::Running)
        return;
    cancel();
    const Failure callback = onFailure_;
    if (callback)
        callback(text);
}

void DownloadQueue::cancel()
{
    // The transfer of a finished item may be the one reporting right now, so
    // transfers are closed here and destroyed only with their item.
    for (Item& item : items_) {
        if (item.transfer)
            item.transfer->close();
    }
    if (Runtime* runtime = Runtime::current())
        runtime->scheduler().cancel(emptyTask_);
    emptyTask_ = 0;
    if (state_ == State::Running)
        state_ = State::Finished;
}

void DownloadQueue::release()
{
    cancel();
    items_.clear();
    nextToStart_ = 0;
    state_ = State::Idle;
}

} // namespace platform
