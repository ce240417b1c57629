#pragma once

#include <QString>

#include <optional>

namespace platform {

// One item of an RSS 2.0 channel. A missing element gives the empty text; the
// texts are as the feed holds them (CDATA and escaped HTML both give the HTML).
struct RssItem {
    QString title;
    QString link;
    QString description;
    // The publication date in ms since 1970-01-01 UTC; none when the item has
    // none or it is unreadable (Rfc822Date).
    std::optional<double> pubDate;
};

} // namespace platform
