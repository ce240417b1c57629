#include "platform/text/StyleSheet.h"

namespace platform {

QString StyleSheet::key(const QString& selector)
{
    const QString s = selector.trimmed();
    return s.startsWith(QLatin1Char('.')) ? s : s.toLower();
}

void StyleSheet::setStyle(const QString& selector, const TextStyle& style)
{
    const QString k = key(selector);
    for (auto& [name, s] : styles_)
        if (name == k) {
            s = style;
            return;
        }
    styles_.emplace_back(k, style);
}

const TextStyle* StyleSheet::getStyle(const QString& selector) const
{
    const QString k = key(selector);
    for (const auto& [name, s] : styles_)
        if (name == k)
            return &s;
    return nullptr;
}

QStringList StyleSheet::styleNames() const
{
    QStringList names;
    for (const auto& entry : styles_)
        names << entry.first;
    return names;
}

void StyleSheet::clear()
{
    styles_.clear();
}

} // namespace platform
