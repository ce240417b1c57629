#pragma once

#include "platform/clock/Timer.h"
#include "platform/events/EventDispatcher.h"
#include "platform/io/Transfer.h"

#include <QString>

#include <memory>

namespace platform {

// Watches whether one address answers: at start and then every poll
// interval it sends a HEAD request; the address is available when the
// request is answered with a 2xx status before the next poll. Sends "status"
// (STATUS) with the first result after each start and whenever the
// availability changes; available() tells the last result. Polls on the
// runtime's clock.
class UrlMonitor : public EventDispatcher {
public:
    inline static const QString STATUS = QStringLiteral("status");
    static constexpr double DEFAULT_POLL_INTERVAL_MS = 3000.0;

    explicit UrlMonitor(QString url, double pollIntervalMs = DEFAULT_POLL_INTERVAL_MS);
    ~UrlMonitor() override;

    void start();
    // Stops polling and closes a running request; nothing is reported after.
    void stop();
    bool running() const { return running_; }

    bool available() const { return available_; }
    const QString& url() const { return url_; }
    double pollInterval() const { return pollIntervalMs_; }
    // Applies from the next start.
    void setPollInterval(double ms) { pollIntervalMs_ = ms; }

private:
    void poll();
    void report(bool available);

    QString url_;
    double pollIntervalMs_;
    std::shared_ptr<Timer> timer_;
    Transfer transfer_;
    bool running_ = false;
    bool available_ = false;
    bool reported_ = false;
};

} // namespace platform
