#include "platform/io/RssFeed.h"

namespace platform {

RssFeed RssFeed::failure(QString error)
{
    RssFeed feed;
    feed.error_ = error.isEmpty() ? QStringLiteral("Not an RSS feed") : std::move(error);
    return feed;
}

RssFeed RssFeed::of(QString title, std::vector<RssItem> items)
{
    RssFeed feed;
    feed.title_ = std::move(title);
    feed.items_ = std::move(items);
    return feed;
}

} // namespace platform
