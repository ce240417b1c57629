#include "support/EventPump.h"

#include "platform/Runtime.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>

namespace testsupport {

namespace {
void pumpOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    if (platform::Runtime* runtime = platform::Runtime::current())
        runtime->scheduler().advance(0);
}
} // namespace

bool pumpUntil(const std::function<bool()>& condition, int realMs)
{
    QDeadlineTimer deadline(realMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        pumpOnce();
    }
    return true;
}

void pumpFor(int realMs)
{
    QDeadlineTimer deadline(realMs);
    while (!deadline.hasExpired())
        pumpOnce();
}

} // namespace testsupport
