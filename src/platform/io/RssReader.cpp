#include "platform/io/RssReader.h"

#include "platform/io/Rfc822Date.h"
#include "platform/io/XmlDocument.h"

namespace platform {

namespace {

QString childText(const XmlElement& element, const QString& name)
{
    return element.firstChild(name).text();
}

RssFeed fromDocument(const XmlDocument& document)
{
    if (!document.ok())
        return RssFeed::failure(QStringLiteral("Not XML: ") + document.error());
    const XmlElement& root = document.root();
    if (root.name() != QLatin1String("rss"))
        return RssFeed::failure(QStringLiteral("Not an RSS feed: the root is '%1'").arg(root.name()));
    const XmlElement channel = root.firstChild(QStringLiteral("channel"));
    if (channel.isNull())
        return RssFeed::failure(QStringLiteral("RSS without a channel"));
    std::vector<RssItem> items;
    for (const XmlElement& element : channel.children(QStringLiteral("item"))) {
        RssItem item;
        item.title = childText(element, QStringLiteral("title"));
        item.link = childText(element, QStringLiteral("link")).trimmed();
        item.description = childText(element, QStringLiteral("description"));
        const XmlElement date = element.firstChild(QStringLiteral("pubDate"));
        if (!date.isNull())
            item.pubDate = Rfc822Date::parse(date.text());
        items.push_back(std::move(item));
    }
    return RssFeed::of(childText(channel, QStringLiteral("title")), std::move(items));
}

} // namespace

RssFeed RssReader::read(const QByteArray& bytes)
{
    return fromDocument(XmlDocument::parseBytes(bytes));
}

RssFeed RssReader::read(const QString& text)
{
    return fromDocument(XmlDocument::parse(text));
}

} // namespace platform
