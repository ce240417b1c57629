#pragma once

#include <QString>

#include <optional>

namespace platform {

// Dates of RSS 2.0 feeds (RFC 822 with RFC 2822's four-digit years), read
// leniently as feeds write them:
//
//   [weekday ","] day month year hh:mm[:ss] [zone]
//
// - weekday: an English name or its three letters, any case; not checked
//   against the date;
// - month: an English name or its three letters, any case;
// - year: four digits, or two (below 50 → 20xx, else 19xx);
// - zone: ±hhmm, "GMT", "UT", "UTC", "Z", the North American zones EST/EDT,
//   CST/CDT, MST/MDT, PST/PDT; any other name, and none, count as UTC;
// - blanks between the parts may repeat.
// A date that cannot exist ("31 Feb 2020") or a text of another form is none.
//
// Example: "Tue, 10 Jun 2003 04:00:00 +0200" → 1055210400000 ms (02:00 UTC).
class Rfc822Date {
public:
    // The instant in ms since 1970-01-01 UTC, or none.
    static std::optional<double> parse(const QString& text);
};

} // namespace platform
