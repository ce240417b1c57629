#include "platform/core/ErrorBoundary.h"

#include <cstdio>
#include <exception>

namespace platform {

namespace {
QStringList& log()
{
    static QStringList errors;
    return errors;
}
} // namespace

bool ErrorBoundary::run(const char* where, const std::function<void()>& fn)
{
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        report(where, QString::fromUtf8(e.what()));
    } catch (...) {
        report(where, QStringLiteral("unknown exception"));
    }
    return false;
}

void ErrorBoundary::report(const char* where, const QString& text)
{
    std::fprintf(stderr, "Error in %s: %s\n", where, text.toUtf8().constData());
    // A long-running app keeps only the latest texts.
    constexpr qsizetype KEPT = 100;
    if (log().size() >= KEPT)
        log().removeFirst();
    log().append(text);
}

const QStringList& ErrorBoundary::reported()
{
    return log();
}

void ErrorBoundary::clear()
{
    log().clear();
}

} // namespace platform
