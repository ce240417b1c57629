#include "toolkit/utils/StringUtils.h"

#include "toolkit/utils/NumberText.h"

namespace toolkit {

QString StringUtils::prependZero(const QString& text, int length)
{
    if (text.size() >= length)
        return text;
    return QString(length - text.size(), QLatin1Char('0')) + text;
}

QString StringUtils::appendZero(double number, int decimals)
{
    const QString text = NumberText::shortest(number);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    const QString integerPart = point < 0 ? text : text.left(point);
    if (decimals <= 0)
        return integerPart;
    QString fraction = point < 0 ? QString() : text.mid(point + 1).left(decimals);
    fraction += QString(decimals - fraction.size(), QLatin1Char('0'));
    return integerPart + QLatin1Char('.') + fraction;
}

QString StringUtils::toHexString(std::uint32_t colour)
{
    const QString hex = QString::number(colour, 16);
    return prependZero(hex, colour > 0xFFFFFFu ? 8 : 6);
}

QString StringUtils::stripSpaces(const QString& text)
{
    QString kept;
    kept.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t unit = text.at(i).unicode();
        if (unit > 32) {
            kept.append(text.at(i));
        } else if (unit == 32) {
            const bool nextIsBlank = i + 1 < n && text.at(i + 1).unicode() == 32;
            if (!kept.isEmpty() && !nextIsBlank)
                kept.append(QLatin1Char(' '));
        }
    }
    qsizetype end = kept.size();
    while (end > 0 && kept.at(end - 1).unicode() == 32)
        --end;
    kept.truncate(end);
    return kept;
}

bool StringUtils::startsWith(const QString& text, const QString& prefix)
{
    return text.size() >= prefix.size() && QStringView(text).left(prefix.size()) == QStringView(prefix);
}

QString StringUtils::trimL(const QString& text, int count)
{
    if (count <= 0 || count > text.size())
        return text;
    return text.mid(count);
}

QString StringUtils::replaceLineFeed(const QString& text, const QString& replacement)
{
    QString result = text;
    result.replace(QStringLiteral("\r\n"), replacement);
    result.replace(QLatin1Char('\r'), replacement);
    result.replace(QLatin1Char('\n'), replacement);
    return result;
}

} // namespace toolkit
