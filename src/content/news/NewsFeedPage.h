#pragma once

#include "app/pages/PageBase.h"
#include "content/news/FeedItemVO.h"
#include "platform/io/RssItem.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace platform {
class HttpLoader;
}

namespace toolkit {
class LayoutGroup;
}

namespace content {

class NewsFeedItem;

// The page "News Feed": one news stream (navigation data `targetId`: TAVREL,
// FACEBOOK or TWITTER) as up to MAX_ITEMS message boxes under a header with
// the stream's icon and title.
//
// Its life in order: built with the header, an empty message group as the
// scroll pane and the busy window over it (or, without a known stream id,
// only "Kein Stream angegeben."); once slid in, one GET of the stream's feed
// address (configuration), at most FEED_TIMEOUT_MS and FEED_MAX_BYTES; the
// reply's bytes go through the RSS reader and the stream's builder into the
// boxes, in feed order. Any failure (transfer, not RSS) shows the alert
// ERROR_TEXT whose "OK" opens the news hub sliding back. The busy window
// goes in every outcome.
//
// The page owns its request: teardown closes it and the listeners are owned
// by the page, so a reply after leaving touches nothing.
class NewsFeedPage : public app::PageBase {
public:
    inline static const QString TAVREL = QStringLiteral("TAVREL");
    inline static const QString FACEBOOK = QStringLiteral("FACEBOOK");
    inline static const QString TWITTER = QStringLiteral("TWITTER");
    static constexpr int MAX_ITEMS = 10;
    // A stalled server ends in the error alert instead of a busy window for ever.
    static constexpr double FEED_TIMEOUT_MS = 15000.0;
    static constexpr qint64 FEED_MAX_BYTES = 2 * 1024 * 1024;
    inline static const QString NO_STREAM_TEXT = QStringLiteral("Kein Stream angegeben.");
    inline static const QString ERROR_TEXT = QStringLiteral("Bei der Übertragung ist ein Fehler aufgetreten");
    inline static const QString BUSY_TEXT = QStringLiteral("<b>Einen Moment bitte ...</b>");

    // What loadNewsfeed asks for: the feed address and the stream it belongs to.
    struct FeedRequest {
        QString url;
        QString type;
    };

    NewsFeedPage();
    ~NewsFeedPage() override;

    void onFadeInComplete() override;
    void loadNewsfeed(const FeedRequest& request);

    // The message builders: the first `limit` items (0: all) in feed order as
    // records, `time` 0. Feed HTML is made safe first (FeedHtml::sanitize).
    // Portal: "<a href='link'>title</a>\n\ndescription", title and link
    // escaped, no anchor for a link that is not http(s); no time text.
    static std::vector<FeedItemVO> buildDataTavrel(const std::vector<platform::RssItem>& items, int limit);
    // Facebook: the description; the relative time from the publication date
    // to nowMs (the scheduler's clock when none), empty for no readable date.
    static std::vector<FeedItemVO> buildDataFacebook(const std::vector<platform::RssItem>& items, int limit,
                                                     std::optional<double> nowMs = std::nullopt);
    // Twitter: the description with its web addresses linked (addAHref), time as Facebook.
    static std::vector<FeedItemVO> buildDataTwitter(const std::vector<platform::RssItem>& items, int limit,
                                                    std::optional<double> nowMs = std::nullopt);

    // "Vor etwa: " and the time from published to now (ms since 1970 UTC) in
    // days and hours, hours and minutes, minutes alone or seconds alone; every
    // text ends with a blank. 90 s → "Vor etwa: 2 Minuten ", 2 days 3 h 10 min →
    // "Vor etwa: 2 Tage 3 Stunden ", −20 s → "Vor etwa: -20 Sekunden ".
    static QString timeDifference(double publishedMs, double nowMs);
    // The text split at each single blank; every piece is escaped, and a piece
    // holding "http://" or "https://" becomes a link to itself, whole (brackets
    // and punctuation included); the pieces joined again with single blanks.
    static QString addAHref(const QString& text);

    // What the page does with a reply's bytes: the RSS reader, the stream's
    // builder, the boxes in the message group; the alert when they are no RSS.
    void showFeed(const QByteArray& bytes);

    const QString& streamId() const { return streamId_; }
    const std::vector<std::shared_ptr<NewsFeedItem>>& messageBoxes() const { return boxes_; }
    const std::shared_ptr<toolkit::LayoutGroup>& messageGroup() const { return messageGroup_; }
    // Null once removed.
    const toolkit::LayoutItemPtr& busyWindow() const { return busyWindow_; }
    bool loading() const;

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void buildHeader(const QString& title, const QString& icon);
    void buildBusyWindow();
    void removeBusyWindow();
    void onFeedLoaded();
    void onFeedFailed();
    void showItems(const std::vector<FeedItemVO>& records);
    void endRequest();

    QString streamId_;
    QString requestType_;
    std::vector<std::shared_ptr<NewsFeedItem>> boxes_;
    std::shared_ptr<toolkit::LayoutGroup> messageGroup_;
    toolkit::LayoutItemPtr header_;
    toolkit::LayoutItemPtr busyWindow_;
    std::unique_ptr<platform::HttpLoader> loader_;
};

} // namespace content
