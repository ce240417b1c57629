#include "app/services/TleService.h"

#include "platform/Runtime.h"

#include <algorithm>

namespace app {

namespace {
bool lineChecksumRight(QStringView line)
{
    int sum = 0;
    for (int i = 0; i < TleService::LINE_LENGTH - 1; ++i) {
        const QChar c = line[i];
        if (c.isDigit())
            sum += c.digitValue();
        else if (c == QLatin1Char('-'))
            sum += 1;
    }
    const QChar check = line[TleService::LINE_LENGTH - 1];
    return check.isDigit() && check.digitValue() == sum % 10;
}

bool lineRight(QStringView line, QChar number)
{
    return line[0] == number && line[1] == QLatin1Char(' ') && line.mid(2, 5) == TleService::ISS_CATALOGUE_NUMBER &&
           lineChecksumRight(line);
}
} // namespace

TleService::TleService(const QString& url, Store store, RequestTime requestTime)
    : WebService(url, std::nullopt, DEFAULT_TIMEOUT_MS, MAX_REPLY_BYTES),
      store_(std::move(store)),
      requestTime_(std::move(requestTime))
{
    if (!requestTime_.read || !requestTime_.write)
        requestTime_ = {[] { return 0.0; }, [](double) {}};
}

QString TleService::removeLineBreaks(const QString& text)
{
    QString result = text;
    result.remove(QStringLiteral("\r\n"));
    result.remove(QLatin1Char('\r'));
    result.remove(QLatin1Char('\n'));
    return result;
}

void TleService::startRequest()
{
    if (isWaitingForResponse)
        return; // its outcome answers this start too
    const double now = platform::Runtime::instance().now();
    const double kept = requestTime_.read();
    const double last = std::max(lastSentMs_, kept <= now ? kept : 0.0);
    if (last > 0.0 && now - last < MIN_REQUEST_INTERVAL_MS) {
        answeredFromStore_ = true;
        platform::Runtime::instance().tweens().delayedCall(
            0, [this] { dispatchEvent(platform::Event(platform::Event::COMPLETE)); }, lifeRef());
        return;
    }
    answeredFromStore_ = false;
    lastSentMs_ = now;
    WebService::startRequest();
}

QString TleService::elementLines(const QString& text)
{
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList lines = normalised.split(QLatin1Char('\n'));
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (!lines[i].startsWith(QStringLiteral("1 ")))
            continue;
        for (qsizetype j = i + 1; j < lines.size(); ++j) {
            if (lines[j].startsWith(QStringLiteral("2 ")))
                return lines[i] + lines[j];
        }
        break;
    }
    return removeLineBreaks(text);
}

bool TleService::isElementSet(const QString& text)
{
    if (text.size() != ELEMENT_SET_LENGTH)
        return false;
    const QStringView all(text);
    return lineRight(all.first(LINE_LENGTH), QLatin1Char('1')) && lineRight(all.sliced(LINE_LENGTH), QLatin1Char('2'));
}

void TleService::onRequestSuccess()
{
    tle_ = elementLines(data().value_or(QString()));
    if (!isElementSet(tle_)) {
        markFailed(INVALID_STATUS);
        onRequestFailed();
        return;
    }
    requestTime_.write(lastSentMs_);
    if (store_)
        store_(tle_);
    WebService::onRequestSuccess();
}

} // namespace app
