#pragma once

#include <QString>

namespace toolkit {

// Time constants and the German date and time texts. Instants are ms since
// 1970-01-01 UTC; "local" is the device's time zone (the TZ rules of the C
// library, so a test can set TZ).
class TimeUtils {
public:
    enum class Clock { Local, Utc };

    static constexpr double oneMinuteMs = 60000.0;
    static constexpr double oneHourMs = 3600000.0;
    static constexpr double oneDayMs = 86400000.0;

    // "HH:MM" of the instant on the given clock, no seconds: 07:05.
    static QString formTimeString(double timeMs, Clock clock = Clock::Local);
    // "DD.MM.YYYY" of the local date: 03.03.2013.
    static QString formDateString(double timeMs);
};

} // namespace toolkit
