#include "toolkit/data/XmlParser.h"

#include "toolkit/utils/StringUtils.h"

#include <limits>

namespace toolkit::xmlreading {

std::optional<QString> readProperty(const platform::XmlElement& element, const QString& path)
{
    platform::XmlElement current = element;
    const QStringList steps = path.split(QLatin1Char('.'));
    for (const QString& step : steps) {
        if (current.isNull())
            return std::nullopt;
        if (StringUtils::startsWith(step, QStringLiteral("@")))
            return current.attribute(StringUtils::trimL(step, 1));
        current = current.firstChild(step);
    }
    if (current.isNull())
        return std::nullopt;
    return current.hasChildElements() ? current.toXml() : current.text();
}

double readNum(const platform::XmlElement& element, const QString& path)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    const std::optional<QString> text = readProperty(element, path);
    if (!text)
        return nan;
    const QString stripped = StringUtils::stripSpaces(*text);
    if (stripped.compare(QLatin1String("nan"), Qt::CaseInsensitive) == 0)
        return nan;
    if (stripped.isEmpty())
        return 0.0;
    // Numbers are written in decimal; the text-to-number conversion would
    // also take the word "inf" for an infinity.
    for (const QChar unit : stripped)
        if (unit.isLetter() && unit != QLatin1Char('e') && unit != QLatin1Char('E'))
            return nan;
    bool ok = false;
    const double value = stripped.toDouble(&ok);
    return ok ? value : nan;
}

bool readBool(const platform::XmlElement& element, const QString& path)
{
    const std::optional<QString> text = readProperty(element, path);
    if (!text)
        return false;
    const QString value = StringUtils::stripSpaces(text->toLower());
    return value == QLatin1String("1") || value == QLatin1String("true") || value == QLatin1String("yes");
}

} // namespace toolkit::xmlreading
