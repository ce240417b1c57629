#pragma once

#include <QString>

namespace content {

// Makes a feed's HTML safe to show in a text box. A feed is outside text: its
// anchors may carry the app's own "event:" actions (openPopup, openNextPage,
// openTermsOfUse), "javascript:" or relative addresses. An anchor whose href
// (entities decoded) does not start with "http://" or "https://" loses its
// tags and keeps its text; web links stay as they are. Everything else of the
// markup stays: the text box shows no pictures or scripts anyway.
//
// Example: "a <a href='event:openPopup,x,y'>b</a> <a href='https://x.y'>c</a>"
// → "a b <a href='https://x.y'>c</a>".
class FeedHtml {
public:
    static QString sanitize(const QString& html);
    // Whether the address is an absolute http or https address (any case).
    static bool isWebAddress(const QString& address);
    // The text escaped for HTML text and for attributes in single or double quotes.
    static QString escape(const QString& text);
};

} // namespace content
