#pragma once

#include "platform/io/RssItem.h"

#include <QString>

#include <vector>

namespace platform {

// What the RSS reader made of a text: the channel's items in feed order, or a
// failure with its text (not XML, no "rss" root, no "channel").
class RssFeed {
public:
    static RssFeed failure(QString error);
    static RssFeed of(QString title, std::vector<RssItem> items);

    bool ok() const { return error_.isEmpty(); }
    const QString& error() const { return error_; }
    const QString& title() const { return title_; }
    const std::vector<RssItem>& items() const { return items_; }

private:
    QString error_;
    QString title_;
    std::vector<RssItem> items_;
};

} // namespace platform
