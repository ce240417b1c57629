#include "platform/io/Rfc822Date.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>
#include <cstdint>

namespace platform {

namespace {

const std::array<const char*, 12> MONTHS = {"january", "february", "march",     "april",   "may",      "june",
                                            "july",    "august",   "september", "october", "november", "december"};
const std::array<const char*, 7> WEEKDAYS = {"monday", "tuesday",  "wednesday", "thursday",
                                             "friday", "saturday", "sunday"};

// The name's number (0-based) when the word is the name or its first three letters.
template <std::size_t N>
int nameIndex(const std::array<const char*, N>& names, const QString& word)
{
    const QString lower = word.toLower();
    for (std::size_t i = 0; i < N; ++i) {
        const QString name = QString::fromLatin1(names[i]);
        if (lower == name || (lower.size() == 3 && name.startsWith(lower)))
            return static_cast<int>(i);
    }
    return -1;
}

bool isLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month)
{
    static constexpr std::array<int, 12> DAYS = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && isLeapYear(year) ? 29 : DAYS[static_cast<std::size_t>(month - 1)];
}

// Days from 1970-01-01 to the civil date (proleptic Gregorian calendar).
std::int64_t daysFromCivil(std::int64_t year, int month, int day)
{
    year -= month <= 2 ? 1 : 0;
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    const std::int64_t dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

// The zone's offset from UTC in minutes; none for a malformed numeric zone.
std::optional<int> zoneOffsetMinutes(const QString& zone)
{
    if (zone.isEmpty())
        return 0;
    if (zone.startsWith(QLatin1Char('+')) || zone.startsWith(QLatin1Char('-'))) {
        static const QRegularExpression numeric(QStringLiteral("^[+-](\\d\\d)(\\d\\d)$"));
        const QRegularExpressionMatch m = numeric.match(zone);
        if (!m.hasMatch())
            return std::nullopt;
        const int hours = m.captured(1).toInt();
        const int minutes = m.captured(2).toInt();
        if (hours > 23 || minutes > 59)
            return std::nullopt;
        const int offset = hours * 60 + minutes;
        return zone.startsWith(QLatin1Char('-')) ? -offset : offset;
    }
    static const QRegularExpression name(QStringLiteral("^[A-Za-z]+$"));
    if (!name.match(zone).hasMatch())
        return std::nullopt;
    const QString upper = zone.toUpper();
    struct Named {
        const char* name;
        int hours;
    };
    static constexpr std::array<Named, 8> AMERICAN = {
        {{"EST", -5}, {"EDT", -4}, {"CST", -6}, {"CDT", -5}, {"MST", -7}, {"MDT", -6}, {"PST", -8}, {"PDT", -7}}};
    for (const Named& n : AMERICAN)
        if (upper == QLatin1String(n.name))
            return n.hours * 60;
    // GMT, UT, UTC, Z and every zone name the reader does not know.
    return 0;
}

} // namespace

std::optional<double> Rfc822Date::parse(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    QString normalised = text.trimmed();
    // "Sat,07 Sep" and "Sat , 07 Sep" read like "Sat, 07 Sep".
    normalised.replace(QLatin1Char(','), QStringLiteral(", "));
    QStringList parts = normalised.split(blanks, Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return std::nullopt;

    // The weekday, with or without its comma.
    QString first = parts.front();
    const bool hadComma = first.endsWith(QLatin1Char(','));
    if (hadComma)
        first.chop(1);
    if (first.isEmpty())
        return std::nullopt; // a comma with no weekday before it
    if (nameIndex(WEEKDAYS, first) >= 0) {
        parts.removeFirst();
        if (!hadComma && !parts.isEmpty() && parts.front() == QLatin1String(","))
            parts.removeFirst();
    } else if (hadComma) {
        return std::nullopt;
    }
    if (parts.size() < 4 || parts.size() > 5)
        return std::nullopt;

    static const QRegularExpression dayForm(QStringLiteral("^\\d{1,2}$"));
    static const QRegularExpression yearForm(QStringLiteral("^(\\d{2}|\\d{4})$"));
    static const QRegularExpression timeForm(QStringLiteral("^(\\d{1,2}):(\\d\\d)(?::(\\d\\d))?$"));
    if (!dayForm.match(parts[0]).hasMatch() || !yearForm.match(parts[2]).hasMatch())
        return std::nullopt;
    const QRegularExpressionMatch time = timeForm.match(parts[3]);
    if (!time.hasMatch())
        return std::nullopt;
    const int month = nameIndex(MONTHS, parts[1]) + 1;
    if (month == 0)
        return std::nullopt;

    const int day = parts[0].toInt();
    int year = parts[2].toInt();
    if (parts[2].size() == 2)
        year += year < 50 ? 2000 : 1900;
    const int hour = time.captured(1).toInt();
    const int minute = time.captured(2).toInt();
    const int second = time.captured(3).isEmpty() ? 0 : time.captured(3).toInt();
    if (day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;

    const std::optional<int> offset = zoneOffsetMinutes(parts.size() == 5 ? parts[4] : QString());
    if (!offset)
        return std::nullopt;

    const std::int64_t days = daysFromCivil(year, month, day);
    const std::int64_t seconds = days * 86400 + hour * 3600 + minute * 60 + second - *offset * 60;
    return static_cast<double>(seconds) * 1000.0;
}

} // namespace platform
