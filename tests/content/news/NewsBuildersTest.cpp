// The stream page's pure parts: the relative time, the three message builders, the
// Twitter links and the clean-up of feed HTML.

#include "content/news/FeedHtml.h"
#include "content/news/NewsFeedPage.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace {

using content::FeedHtml;
using content::NewsFeedPage;

// Checks the static text functions of the news stream with tables of input and expected output,
// without a shell, a server or a running clock. The current time is passed in as a fixed number,
// so ages can be compared as exact strings. Feed items go through the three builders, which
// shorten the list and make one message record per item; addAHref() and sanitize() are then tested
// alone for the HTML they let through.
constexpr double NOW = 1767225600000.0; // 2026-01-01 00:00 UTC
// Times are doubles in milliseconds, as NOW is; each unit is built from the one before.
constexpr double S = 1000.0;
constexpr double MIN = 60.0 * S;
constexpr double H = 60.0 * MIN;
constexpr double DAY = 24.0 * H;

TEST(TimeDifferenceTest, TheRowsOfTheTableAndTheFuture)
{
    // One row per rule. Seconds and minutes are rounded: 90 s is 1.5 min and gives 2, and 59 min
    // 30 s gives 60 minutes without turning into an hour. A part that is 0 is left out, as in 3 h
    // 0 min 20 s, and from a day on the minutes are dropped. Below one second the text is the
    // singular, at exactly one the plural. Every text ends in a blank, which belongs to the
    // expected value.
    const struct {
        const char* what;
        double ago;
        const char* text;
    } cases[] = {
        {"half a second", 0.5 * S, "Vor etwa: 1 Sekunde "},
        {"one second, plural", 1 * S, "Vor etwa: 1 Sekunden "},
        {"45 s", 45 * S, "Vor etwa: 45 Sekunden "},
        {"61 s", 61 * S, "Vor etwa: 1 Minute "},
        {"90 s rounds up", 90 * S, "Vor etwa: 2 Minuten "},
        {"59 min 30 s", 59 * MIN + 30 * S, "Vor etwa: 60 Minuten "},
        {"1 h 1 min, plural", H + MIN, "Vor etwa: 1 Stunde 1 Minuten "},
        {"1 h 20 min", H + 20 * MIN, "Vor etwa: 1 Stunde 20 Minuten "},
        {"3 h 0 min 20 s", 3 * H + 20 * S, "Vor etwa: 3 Stunden "},
        {"1 day 0 h 5 min", DAY + 5 * MIN, "Vor etwa: 1 Tag "},
        {"2 days 3 h 10 min", 2 * DAY + 3 * H + 10 * MIN, "Vor etwa: 2 Tage 3 Stunden "},
        {"20 s in the future", -20 * S, "Vor etwa: -20 Sekunden "},
        {"2 min in the future", -2 * MIN, "Vor etwa: "},
        {"now", 0.0, "Vor etwa: 1 Sekunde "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsFeedPage::timeDifference(NOW - c.ago, NOW), QString::fromUtf8(c.text)) << c.what;
}

std::vector<platform::RssItem> numberedItems(int n)
{
    // Item i has title Ti, description Di and a link ending in i, so a wrong order or a mixed-up
    // field shows in the message. All are 45 s old; n = 0 gives an empty list.
    std::vector<platform::RssItem> items;
    for (int i = 1; i <= n; ++i)
        items.push_back({QStringLiteral("T%1").arg(i), QStringLiteral("https://x.example/%1").arg(i),
                         QStringLiteral("D%1").arg(i), NOW - 45 * S});
    return items;
}

TEST(MessageBuildersTest, KeepTheFirstItemsInFeedOrder)
{
    // A limit above 0 cuts the list to its first items, 25 down to 10, and leaves a shorter one as
    // it is. A limit of 0 means no limit: all 12 stay.
    const struct {
        int items;
        int limit;
        std::size_t kept;
    } cases[] = {{25, NewsFeedPage::MAX_ITEMS, 10}, {3, NewsFeedPage::MAX_ITEMS, 3}, {12, 0, 12}, {0, 10, 0}};
    for (const auto& c : cases) {
        const auto items = numberedItems(c.items);
        const auto tavrel = NewsFeedPage::buildDataTavrel(items, c.limit);
        const auto facebook = NewsFeedPage::buildDataFacebook(items, c.limit, NOW);
        const auto twitter = NewsFeedPage::buildDataTwitter(items, c.limit, NOW);
        // The sizes are asserted, not just expected, because the loop below indexes all three
        // results up to kept.
        ASSERT_EQ(tavrel.size(), c.kept) << c.items;
        ASSERT_EQ(facebook.size(), c.kept);
        ASSERT_EQ(twitter.size(), c.kept);
        for (std::size_t i = 0; i < c.kept; ++i) {
            const QString n = QString::number(i + 1);
            EXPECT_EQ(tavrel[i].message, QStringLiteral("<a href='https://x.example/%1'>T%1</a>\n\nD%1").arg(n));
            // The portal stream carries no age, although its items have a date; the other two
            // format it against NOW.
            EXPECT_EQ(tavrel[i].timeStr, QString());
            EXPECT_EQ(facebook[i].message, QStringLiteral("D") + n);
            EXPECT_EQ(facebook[i].timeStr, QStringLiteral("Vor etwa: 45 Sekunden "));
            EXPECT_EQ(twitter[i].timeStr, QStringLiteral("Vor etwa: 45 Sekunden "));
            // The numeric time stays 0 in all three records; the age travels as text alone.
            EXPECT_EQ(tavrel[i].time, 0.0);
            EXPECT_EQ(facebook[i].time, 0.0);
            EXPECT_EQ(twitter[i].time, 0.0);
        }
    }
}

TEST(MessageBuildersTest, PortalMessagesFromPartsMissingOrHostile)
{
    // Title and link are escaped, since they are put into the anchor as plain values: the '> in
    // the third row becomes &#39;&gt; and cannot end the attribute. The description may hold
    // markup and loses just the tags of anchors that do not lead to the web. The blank line after
    // the title stays even when the description is empty.
    const struct {
        const char* what;
        platform::RssItem item;
        const char* message;
    } cases[] = {
        {"no title: an empty link, the blank line, the description",
         {QString(), QStringLiteral("https://x.example/1"), QStringLiteral("Text"), std::nullopt},
         "<a href='https://x.example/1'></a>\n\nText"},
        {"no description",
         {QStringLiteral("T"), QStringLiteral("http://x.example/"), QString(), std::nullopt},
         "<a href='http://x.example/'>T</a>\n\n"},
        {"a link holding '> stays one attribute",
         {QStringLiteral("T"), QStringLiteral("https://x.example/a'><a href='event:openTermsOfUse"), QString(),
          std::nullopt},
         "<a href='https://x.example/a&#39;&gt;&lt;a href=&#39;event:openTermsOfUse'>T</a>\n\n"},
        {"markup in the title is text",
         {QStringLiteral("<b>A & B</b>"), QStringLiteral("https://x.example/"), QString(), std::nullopt},
         "<a href='https://x.example/'>&lt;b&gt;A &amp; B&lt;/b&gt;</a>\n\n"},
        {"a link that is not http(s) gives no anchor",
         {QStringLiteral("T"), QStringLiteral("event:openPopup,a,b"), QStringLiteral("D"), std::nullopt},
         "T\n\nD"},
        {"an event anchor in the description keeps its text",
         {QStringLiteral("T"), QString(), QStringLiteral("a <a href='event:openNextPage,7'>b</a> c"), std::nullopt},
         "T\n\na b c"},
    };
    for (const auto& c : cases) {
        // A list of one item; no current time is passed, because this builder writes none.
        const auto records = NewsFeedPage::buildDataTavrel({c.item}, NewsFeedPage::MAX_ITEMS);
        ASSERT_EQ(records.size(), 1u) << c.what;
        EXPECT_EQ(records[0].message, QString::fromUtf8(c.message)) << c.what;
    }
}

TEST(MessageBuildersTest, AnUnreadableDateGivesNoTimeLine)
{
    // The missing date is an empty optional. It must give an empty text, not an age counted from
    // some default date.
    const std::vector<platform::RssItem> items {{QString(), QString(), QStringLiteral("x"), std::nullopt}};
    EXPECT_EQ(NewsFeedPage::buildDataFacebook(items, 10, NOW)[0].timeStr, QString());
    EXPECT_EQ(NewsFeedPage::buildDataTwitter(items, 10, NOW)[0].timeStr, QString());
}

TEST(AddAHrefTest, LinksWebPiecesWholeAndEscapesEveryPiece)
{
    const struct {
        const char* what;
        const char* text;
        const char* html;
    } cases[] = {
        {"a plain address", "see http://a.b/c now", "see <a href='http://a.b/c'>http://a.b/c</a> now"},
        {"brackets and punctuation stick to the address", "(http://a.b/c),",
         "<a href='(http://a.b/c),'>(http://a.b/c),</a>"},
        {"a line break does not split", "a\nhttp://x", "<a href='a\nhttp://x'>a\nhttp://x</a>"},
        {"\"http\" without an address is not linked", "event:openPopup,x,http", "event:openPopup,x,http"},
        {"markup is escaped", "<b>x</b> & https://a.b/?q=1&r='2'",
         "&lt;b&gt;x&lt;/b&gt; &amp; <a "
         "href='https://a.b/?q=1&amp;r=&#39;2&#39;'>https://a.b/?q=1&amp;r=&#39;2&#39;</a>"},
        {"double blanks stay", "a  b", "a  b"},
        {"empty", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewsFeedPage::addAHref(QString::fromUtf8(c.text)), QString::fromUtf8(c.html)) << c.what;
}

TEST(FeedHtmlTest, OnlyWebAnchorsKeepTheirTags)
{
    // A dropped anchor loses its two tags but keeps its text. A closing tag shares the fate of its
    // own opening tag, so in the nested row the first </a> stays with the web anchor and the
    // second goes with the outer one. Entities are decoded before the scheme is judged: &#101;vent
    // is event. With two hrefs, one that is not a web address is enough to drop the tags. Relative
    // addresses count as not web, and <abbr> must not be taken for <a>.
    const struct {
        const char* what;
        const char* html;
        const char* safe;
    } cases[] = {
        {"web anchors stay", "<a href='https://x.y'>a</a> <A HREF=\"http://x.y\">b</A>",
         "<a href='https://x.y'>a</a> <A HREF=\"http://x.y\">b</A>"},
        {"app actions lose their tags", "<a href='event:openPopup,T,X'>a</a>|<a href=\"event:openTermsOfUse\">b</a>",
         "a|b"},
        {"javascript and relative", "<a href='javascript:x()'>a</a><a href=\"/news/1\">b</a><a href=c>c</a>", "abc"},
        {"entities do not hide a scheme", "<a href='&#101;vent:openPopup,a,b'>a</a>", "a"},
        {"an anchor without href", "<a name='x'>a</a>", "a"},
        {"a second href counts too", "<a href='https://x.y' href='event:openPopup'>a</a>", "a"},
        {"nested: the outer tags go with their own anchor", "<a href='event:x'>a<a href='https://x.y'>b</a>c</a>d",
         "a<a href='https://x.y'>b</a>cd"},
        {"other markup stays", "<b>x</b><img src='y.png'><abbr>z</abbr>", "<b>x</b><img src='y.png'><abbr>z</abbr>"},
        {"a stray closing tag goes", "x</a>y", "xy"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FeedHtml::sanitize(QString::fromUtf8(c.html)), QString::fromUtf8(c.safe)) << c.what;
}

} // namespace
