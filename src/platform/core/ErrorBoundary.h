#pragma once

#include <QString>
#include <QStringList>
#include <functional>

namespace platform {

// Programming errors are exceptions with an English text. The runtime calls
// into app code from its event loop (frames, timers, input, network); each such
// call runs inside the boundary, which reports an escaping exception on stderr
// and lets the loop go on. No exception ever crosses the Qt event loop.
class ErrorBoundary {
public:
    // Runs fn; an exception is reported with `where` and swallowed.
    // Returns false when fn threw.
    static bool run(const char* where, const std::function<void()>& fn);

    // Reports an error text as the boundary would (stderr and the log below).
    static void report(const char* where, const QString& text);

    // The latest errors (up to 100) reported since the last clear; tests read them.
    static const QStringList& reported();
    static void clear();
};

} // namespace platform
