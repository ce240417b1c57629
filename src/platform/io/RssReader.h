#pragma once

#include "platform/io/RssFeed.h"

#include <QByteArray>
#include <QString>

namespace platform {

// Reads RSS 2.0: the "rss" root's first "channel" and its "item"s in feed
// order, each with title, link, description and publication date. Never
// throws: a text that is not XML, an HTML error page, an Atom feed or an
// "rss" without "channel" is a failure value.
//
// Bytes are read as they came from the network, so the encoding the XML
// declaration names holds (UTF-8, ISO-8859-1; UTF-16 by its byte-order mark).
class RssReader {
public:
    static RssFeed read(const QByteArray& bytes);
    static RssFeed read(const QString& text);
};

} // namespace platform
