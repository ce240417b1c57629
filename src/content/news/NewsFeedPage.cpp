/*
 * Loads one news stream and shows its messages as boxes. createPageContent builds the header, the
 * empty group and the busy window, onFadeInComplete starts the request, and the loader's events
 * lead through onFeedLoaded, showFeed and showItems or to onFeedFailed. The static builders turn
 * RSS items into records without touching the page. An empty streamId_ means that no stream was
 * found, and loader_ is set from loadNewsfeed until endRequest. endRequest and removeBusyWindow do
 * nothing when there is nothing to end, so several paths can call them in turn.
 */
#include "content/news/NewsFeedPage.h"

#include "app/data/Model.h"
#include "app/nav/NavRouter.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/TextItem.h"
#include "content/news/FeedHtml.h"
#include "content/news/NewsFeedItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/io/Config.h"
#include "platform/io/HttpLoader.h"
#include "platform/io/RssReader.h"
#include "platform/io/TransferErrorEvent.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

#include <QStringList>

#include <cmath>
#include <cstdint>
#include <exception>

namespace content {

using namespace platform::literals;

namespace {

// What the page needs to know about a stream. feedKey names a configuration entry, not the
// address, which is looked up when the request starts.
struct Stream {
    QString id;
    QString title;
    QString icon;
    QString feedKey;
};

// Ids are compared exactly, including case; an empty or unknown id gives no stream.
std::optional<Stream> streamOf(const QString& id)
{
    if (id == NewsFeedPage::TAVREL)
        return Stream {id, QStringLiteral("Lumesta Stream"), QStringLiteral("app:/assets/images/feedIconTavrel.png"),
                       platform::Config::NEWS_TAVREL_FEED};
    if (id == NewsFeedPage::FACEBOOK)
        return Stream {id, QStringLiteral("Facebook Stream"), QStringLiteral("app:/assets/images/feedIconFb.png"),
                       platform::Config::NEWS_FACEBOOK_FEED};
    if (id == NewsFeedPage::TWITTER)
        return Stream {id, QStringLiteral("Twitter Stream"), QStringLiteral("app:/assets/images/feedIconTwitter.png"),
                       platform::Config::NEWS_TWITTER_FEED};
    return std::nullopt;
}

// The icon's edge length before scaling; at a scaling of 2 the header row is 102 high.
constexpr double ICON_MASTER_SIZE = 51.0;

// The records of the first `limit` items (all of them for a limit of 0 or
// less), in order, each made by `makeRecord` from its item.
template <typename MakeRecord>
std::vector<FeedItemVO> buildRecords(const std::vector<platform::RssItem>& items, int limit, MakeRecord makeRecord)
{
    // With a limit of 10, 25 items give 10 records and 4 items give 4. The cast comes after the
    // sign check, because a negative limit would turn into a huge unsigned number.
    const std::size_t count = limit > 0 ? std::min(items.size(), static_cast<std::size_t>(limit)) : items.size();
    std::vector<FeedItemVO> records;
    records.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        records.push_back(makeRecord(items[i]));
    return records;
}

// The builders call this once per list, so all records of a list are measured against the same
// moment.
double nowOr(std::optional<double> nowMs)
{
    return nowMs ? *nowMs : platform::Runtime::instance().scheduler().now();
}

// Without a publication date the text is empty, which NewsFeedItem takes as no time line.
QString relativeTime(const platform::RssItem& item, double nowMs)
{
    return item.pubDate ? NewsFeedPage::timeDifference(*item.pubDate, nowMs) : QString();
}

} // namespace

NewsFeedPage::NewsFeedPage() = default;

NewsFeedPage::~NewsFeedPage() = default;

void NewsFeedPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    const double p = app::StyleDefinition::PADDING();
    // Missing navigation data and a missing targetId both end up without a stream.
    const std::optional<Stream> stream =
        navData ? streamOf(navData->value(QStringLiteral("targetId")).toString()) : std::nullopt;
    if (!stream) {
        auto text = platform::create<app::TextItem>(NO_STREAM_TEXT, QStringLiteral(".orange"), QStringLiteral("100%"));
        text->left = text->right = text->top = p;
        setScrollPane(text);
        // Leaves streamId_ empty and messageGroup_ null, which onFadeInComplete and showItems
        // check before they do anything.
        return;
    }
    streamId_ = stream->id;

    messageGroup_ = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    messageGroup_->top = messageGroup_->left = messageGroup_->right = p;
    // The pane is set before buildHeader, which moves the scroll container below the header and
    // skips that step when there is none.
    setScrollPane(messageGroup_);
    buildHeader(stream->title, stream->icon);
    buildBusyWindow();
    updateLayout();
}

void NewsFeedPage::buildHeader(const QString& title, const QString& icon)
{
    const double p = app::StyleDefinition::PADDING();
    const double iconSize = ICON_MASTER_SIZE * app::StyleDefinition::SCALING();
    const double height = iconSize + 2.0 * p;
    header_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), height);
    header_->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("ListPageTitleBgAsset"_graphic));
    auto row = platform::create<toolkit::LayoutGroup>(nullptr, iconSize, QStringLiteral("h"), 2.0 * p);
    row->left = 3.0 * p;
    row->setAlignH(toolkit::Align::LEFT);
    row->setAlignV(toolkit::Align::MIDDLE);
    auto iconItem = platform::create<app::ImageItem>(icon, ICON_MASTER_SIZE, ICON_MASTER_SIZE);
    iconItem->setAlignV(toolkit::Align::MIDDLE);
    // The page may not have a width yet while it is being built, so the device width stands in.
    const double pageWidth = width() > 0.0 ? width() : model->deviceInfo().width();
    // Subtracts the row's left margin (3 P), the icon, the gap (2 P) and the title's own margin
    // (P). With P = 10, scaling 1 and a page 640 wide this leaves 640 - 30 - 51 - 20 - 10 = 529; a
    // very narrow page gives 0 rather than a negative width.
    const double titleWidth = std::max(0.0, pageWidth - 3.0 * p - iconSize - 2.0 * p - p);
    auto titleItem =
        platform::create<app::TextItem>(QStringLiteral("<span class='blue'>") + title + QStringLiteral("</span>"),
                                        QStringLiteral("h2"), titleWidth, toolkit::Align::LEFT, toolkit::Align::MIDDLE);
    titleItem->setSingleLine(true);
    titleItem->left = p;
    titleItem->setAlignV(toolkit::Align::MIDDLE);
    row->setItems({iconItem, titleItem});
    header_->addLayoutChild(row);
    addLayoutChild(header_);
    header_->updateLayout();
    if (scrollContainer()) {
        // The header lies outside the scroll pane and stays in place while the messages scroll, so
        // the container starts at the header's lower edge: 51 + 20 = 71 for P = 10 and scaling 1.
        scrollContainer()->top = height;
        scrollContainer()->updateLayout();
    }
}

void NewsFeedPage::buildBusyWindow()
{
    const double p = app::StyleDefinition::PADDING();
    busyWindow_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    busyWindow_->left = busyWindow_->right = p;
    auto text = platform::create<app::TextItem>(BUSY_TEXT, QStringLiteral(".popup"), QStringLiteral("100%"));
    const platform::DisplayObjectPtr anim = platform::NamedGraphics::create("BusyAnimAsset"_graphic);
    const double animHeight = anim->height() * app::StyleDefinition::SCALING();
    auto animItem = toolkit::LayoutItem::wrapDisplayObject(anim, QStringLiteral("100%"), animHeight);
    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 2.0 * p);
    column->setItems({text, animItem});
    // The height of 0 is a placeholder until the column inside has been measured.
    auto panel = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 0.0);
    panel->left = panel->right = panel->top = panel->bottom = 2.0 * p;
    panel->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));
    panel->setAlignH(toolkit::Align::CENTER);
    panel->setAlignV(toolkit::Align::MIDDLE);
    panel->addLayoutChild(column);
    busyWindow_->addLayoutChild(panel);
    addLayoutChild(busyWindow_);
    // The text measures at the panel's width, known once the window is in the page; the
    // panel's margins of 2 P lie inside it, around the text and the animation.
    busyWindow_->updateLayout();
    // The 4 P are the upper and lower margins of 2 P each; a column 120 high with P = 10 needs a
    // panel of 160. The second pass then lays the window out with the final height.
    panel->defineOuterHeight(column->height() + 4.0 * p);
    busyWindow_->updateLayout();
}

void NewsFeedPage::removeBusyWindow()
{
    if (!busyWindow_)
        return;
    removeLayoutChild(busyWindow_);
    busyWindow_.reset();
}

void NewsFeedPage::onFadeInComplete()
{
    PageBase::onFadeInComplete();
    // A running request is not started twice. Once it has ended loader_ is null again, so another
    // call would load the feed anew.
    if (streamId_.isEmpty() || loader_)
        return;
    // Always finds a stream, since streamId_ is only set from an id that streamOf has accepted.
    const std::optional<Stream> stream = streamOf(streamId_);
    const platform::Config config = platform::Config::forRuntime();
    if (!config.contains(stream->feedKey)) {
        // Without an address the stream cannot load: the same outcome as a failed transfer.
        onFeedFailed();
        return;
    }
    loadNewsfeed({config.value(stream->feedKey), streamId_});
}

void NewsFeedPage::loadNewsfeed(const FeedRequest& request)
{
    // A new request replaces one still running, whose events must not reach the page any more.
    endRequest();
    // Remembered per request, because the caller may ask for another stream than the page's own,
    // and showFeed picks the builder by it.
    requestType_ = request.type;
    loader_ = std::make_unique<platform::HttpLoader>(FEED_TIMEOUT_MS, FEED_MAX_BYTES);
    platform::ListenerOptions options;
    // Ties the listeners to the page's life, as their lambdas hold a bare this pointer.
    options.owner = lifeRef();
    loader_->addEventListener(
        platform::Event::COMPLETE, [this](platform::Event&) { onFeedLoaded(); }, options);
    loader_->addEventListener(
        platform::TransferErrorEvent::IO_ERROR, [this](platform::Event&) { onFeedFailed(); }, options);
    loader_->addEventListener(
        platform::TransferErrorEvent::SECURITY_ERROR, [this](platform::Event&) { onFeedFailed(); }, options);
    // Started last, so that no event can come before its listener is registered.
    loader_->load({request.url});
}

bool NewsFeedPage::loading() const
{
    return loader_ && loader_->loading();
}

void NewsFeedPage::onFeedLoaded()
{
    // Taken before endRequest, which destroys the loader holding them.
    const QByteArray bytes = loader_ ? loader_->bytes() : QByteArray();
    endRequest();
    showFeed(bytes);
}

void NewsFeedPage::showFeed(const QByteArray& bytes)
{
    // Goes before the parsing, so the window is gone whether boxes or the alert follow.
    removeBusyWindow();
    try {
        const platform::RssFeed feed = platform::RssReader::read(bytes);
        // A readable feed without items is not a failure: it leaves the group empty and raises no
        // alert.
        if (!feed.ok()) {
            onFeedFailed();
            return;
        }
        // showFeed can be called without a request before it; the page's own stream then decides.
        // Any type other than the two tested below goes to the TAVREL builder.
        const QString type = requestType_.isEmpty() ? streamId_ : requestType_;
        if (type == FACEBOOK)
            showItems(buildDataFacebook(feed.items(), MAX_ITEMS));
        else if (type == TWITTER)
            showItems(buildDataTwitter(feed.items(), MAX_ITEMS));
        else
            showItems(buildDataTavrel(feed.items(), MAX_ITEMS));
    } catch (const std::exception&) {
        // Covers the reader, the builders and the making of the boxes alike, so an exception from
        // any of them ends in the alert and does not escape into the event dispatch.
        onFeedFailed();
    }
}

void NewsFeedPage::onFeedFailed()
{
    endRequest();
    removeBusyWindow();
    // Last act: the alert's popup may replace this page later, never now.
    app::NavRouter::getInstance().alert(ERROR_TEXT, QStringLiteral("NEWS"));
}

void NewsFeedPage::showItems(const std::vector<FeedItemVO>& records)
{
    // Null on a page without a stream and after teardown.
    if (!messageGroup_)
        return;
    // boxes_ and the layout list point to the same objects; boxes_ keeps their concrete type for
    // messageBoxes().
    boxes_.clear();
    std::vector<toolkit::LayoutItemPtr> items;
    for (const FeedItemVO& record : records) {
        auto box = platform::create<NewsFeedItem>(record.message, record.timeStr);
        boxes_.push_back(box);
        items.push_back(box);
    }
    messageGroup_->setItems(items);
    // One pass: the scroll box lays its pane out.
    if (scrollContainer()) {
        scrollContainer()->updateLayout();
        scrollContainer()->updateScrolling();
    }
}

void NewsFeedPage::endRequest()
{
    if (!loader_)
        return;
    // Closing first: a loader reports nothing once closed. It may be the reporter
    // of the event being handled, which allows its destruction.
    loader_->close();
    loader_.reset();
}

void NewsFeedPage::destructPageContent()
{
    // First, so that no reply can arrive while the members below are being released.
    endRequest();
    removeBusyWindow();
    boxes_.clear();
    messageGroup_.reset();
    // The header was added to the page itself and not to the scroll pane, so it is removed here.
    // It is null when no stream was found.
    if (header_) {
        removeLayoutChild(header_);
        header_.reset();
    }
}

std::vector<FeedItemVO> NewsFeedPage::buildDataTavrel(const std::vector<platform::RssItem>& items, int limit)
{
    // The title is plain text and gets escaped, while the description is HTML and gets filtered.
    // timeStr stays empty, so these boxes have no time line.
    return buildRecords(items, limit, [](const platform::RssItem& item) {
        const QString title = FeedHtml::escape(item.title);
        // isWebAddress ignores surrounding blanks, but the href should not contain them.
        const QString link = item.link.trimmed();
        FeedItemVO record;
        record.message = (FeedHtml::isWebAddress(link) ? QStringLiteral("<a href='") + FeedHtml::escape(link) +
                                                             QStringLiteral("'>") + title + QStringLiteral("</a>")
                                                       : title) +
                         QStringLiteral("\n\n") + FeedHtml::sanitize(item.description);
        return record;
    });
}

std::vector<FeedItemVO> NewsFeedPage::buildDataFacebook(const std::vector<platform::RssItem>& items, int limit,
                                                        std::optional<double> nowMs)
{
    const double now = nowOr(nowMs);
    return buildRecords(items, limit, [now](const platform::RssItem& item) {
        FeedItemVO record;
        record.message = FeedHtml::sanitize(item.description);
        record.timeStr = relativeTime(item, now);
        return record;
    });
}

std::vector<FeedItemVO> NewsFeedPage::buildDataTwitter(const std::vector<platform::RssItem>& items, int limit,
                                                       std::optional<double> nowMs)
{
    const double now = nowOr(nowMs);
    return buildRecords(items, limit, [now](const platform::RssItem& item) {
        FeedItemVO record;
        // Treated as plain text: addAHref escapes every piece, so markup in the description
        // appears as written instead of taking effect.
        record.message = addAHref(item.description);
        record.timeStr = relativeTime(item, now);
        return record;
    });
}

QString NewsFeedPage::timeDifference(double publishedMs, double nowMs)
{
    // An infinite or NaN difference cannot be converted to an integer, so it gives an empty text.
    const double difference = std::floor(nowMs - publishedMs);
    if (!std::isfinite(difference))
        return {};
    // Whole milliseconds; C++ division truncates toward zero and the remainder keeps the sign.
    const auto delta = static_cast<std::int64_t>(difference);
    const std::int64_t days = delta / 86400000;
    // The remainders cut off what the larger unit already counts: 51 hours are 2 days and 51 % 24
    // = 3 hours.
    const std::int64_t hours = (delta / 3600000) % 24;
    std::int64_t minutes = (delta / 60000) % 60;
    const std::int64_t seconds = (delta / 1000) % 60;

    QString text = QStringLiteral("Vor etwa: ");
    if (days == 1)
        text += QString::number(days) + QStringLiteral(" Tag ");
    else if (days > 1)
        text += QString::number(days) + QStringLiteral(" Tage ");
    if (hours == 1)
        text += QString::number(hours) + QStringLiteral(" Stunde ");
    else if (hours > 1)
        text += QString::number(hours) + QStringLiteral(" Stunden ");
    // Minutes appear beside hours only within the first day, and seconds are dropped without
    // rounding: 3 h 5 min 40 s gives "Vor etwa: 3 Stunden 5 Minuten ".
    if (days == 0 && hours > 0 && minutes > 0)
        text += QString::number(minutes) + QStringLiteral(" Minuten ");
    if (days == 0 && hours == 0 && minutes > 0) {
        // Only minutes standing alone are rounded, up from 30 seconds: 4 min 29 s stays 4, 4 min
        // 30 s becomes 5.
        if (seconds >= 30)
            ++minutes;
        text += QString::number(minutes) + (minutes == 1 ? QStringLiteral(" Minute ") : QStringLiteral(" Minuten "));
    }
    if (days == 0 && hours == 0 && minutes == 0) {
        // Less than a second in either direction is shown as one second rather than zero.
        if (seconds == 0)
            text += QStringLiteral("1 Sekunde ");
        else
            text += QString::number(seconds) + QStringLiteral(" Sekunden ");
    }
    return text;
}

QString NewsFeedPage::addAHref(const QString& text)
{
    // Two blanks in a row give an empty piece between them, so joining restores the original
    // spacing. Line breaks do not split and stay inside their piece.
    QStringList pieces = text.split(QLatin1Char(' '));
    for (QString& piece : pieces) {
        const bool link = piece.contains(QLatin1String("http://")) || piece.contains(QLatin1String("https://"));
        // One escaped form serves both places, since escape covers the single quotes around href
        // as well as the visible text.
        const QString escaped = FeedHtml::escape(piece);
        piece = link ? QStringLiteral("<a href='") + escaped + QStringLiteral("'>") + escaped + QStringLiteral("</a>")
                     : escaped;
    }
    return pieces.join(QLatin1Char(' '));
}

} // namespace content
