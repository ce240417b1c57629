#pragma once

#include "platform/text/TextStyle.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace platform {

// The style sheet of HTML text fields: styles by selector, a tag name
// ("body", "a", "h1") or a class (".small"). Tag selectors are matched
// without regard to case, class selectors exactly. A field applies a
// tag's style, then the style of its class attribute; what a style leaves
// unset comes from the element around it.
class StyleSheet {
public:
    // Replaces the selector's style; a new selector is added last.
    void setStyle(const QString& selector, const TextStyle& style);
    void setStyle(const QString& selector, const QVariantMap& properties)
    {
        setStyle(selector, TextStyle::fromProperties(properties));
    }
    // The selector's style, or null when the sheet has none.
    const TextStyle* getStyle(const QString& selector) const;
    // The selectors in the order they were first set.
    QStringList styleNames() const;
    void clear();

private:
    static QString key(const QString& selector);
    std::vector<std::pair<QString, TextStyle>> styles_;
};

} // namespace platform
