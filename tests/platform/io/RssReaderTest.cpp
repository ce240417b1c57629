// The RSS reader and its date parser: feeds as the portal and the social networks write them,
// and the documents a failing server sends instead.

#include "platform/io/RssReader.h"
#include "platform/io/Rfc822Date.h"

#include <QString>

#include <gtest/gtest.h>

#include <optional>

namespace {

struct DateCase {
    const char* what;
    const char* text;
    std::optional<double> ms;
};

TEST(Rfc822DateTest, ReadsTheFormsFeedsWrite)
{
    const DateCase cases[] = {
        {"GMT with seconds", "Sat, 07 Sep 2002 00:00:01 GMT", 1031356801000.0},
        {"numeric zone east of UTC", "Tue, 10 Jun 2003 04:00:00 +0200", 1055210400000.0},
        {"no weekday, no seconds, EST", "10 Jun 2003 04:00 EST", 1055235600000.0},
        {"PDT", "10 Jun 2003 04:00 PDT", 1055242800000.0},
        {"numeric zone west of UTC", "10 Jun 2003 04:00 -0500", 1055235600000.0},
        {"two-digit year below 50, one-digit day, UT", "Mon, 1 Jan 24 00:00:00 UT", 1704067200000.0},
        {"two-digit year from 50", "Fri, 31 Dec 99 23:59:59 UTC", 946684799000.0},
        {"month in lower case, Z", "02 oct 2002 08:00:00 Z", 1033545600000.0},
        {"full names in upper case", "WEDNESDAY, 02 OCTOBER 2002 08:00:00 GMT", 1033545600000.0},
        {"double blanks and a tab", "  Sat,  07 Sep\t2002  00:00:01   GMT ", 1031356801000.0},
        {"unknown zone name counts as UTC", "Sat, 07 Sep 2002 00:00:01 CEST", 1031356801000.0},
        {"no zone counts as UTC", "Sat, 07 Sep 2002 00:00:01", 1031356801000.0},
        {"a leap day", "29 Feb 2020 10:00 GMT", 1582970400000.0},
        {"no such day", "31 Feb 2020 10:00 GMT", std::nullopt},
        {"no leap day in 2019", "29 Feb 2019 10:00 GMT", std::nullopt},
        {"hour 24", "07 Sep 2002 24:00:00 GMT", std::nullopt},
        {"minute 60", "07 Sep 2002 10:60 GMT", std::nullopt},
        {"three-digit year", "07 Sep 202 10:00 GMT", std::nullopt},
        {"bad numeric zone", "07 Sep 2002 10:00 +02", std::nullopt},
        {"unknown month", "07 Sept 2002 10:00 GMT", std::nullopt},
        {"ISO 8601", "2002-09-07T00:00:01Z", std::nullopt},
        {"a word", "Foo", std::nullopt},
        {"empty", "", std::nullopt},
        {"trailing words", "Sat, 07 Sep 2002 00:00:01 GMT extra", std::nullopt},
    };
    for (const DateCase& c : cases) {
        const std::optional<double> ms = platform::Rfc822Date::parse(QString::fromUtf8(c.text));
        EXPECT_EQ(ms.has_value(), c.ms.has_value()) << c.what;
        if (ms && c.ms) {
            EXPECT_EQ(*ms, *c.ms) << c.what;
        }
    }
}

QByteArray utf8Feed()
{
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
                             "<rss version=\"2.0\"><channel><title>Lumesta</title>\n"
                             "<item><title>Erstes</title><link> https://a.example/1 </link>"
                             "<description><![CDATA[<b>Sterne</b> über uns]]></description>"
                             "<pubDate>Sat, 07 Sep 2002 00:00:01 GMT</pubDate></item>\n"
                             "<item><description>&lt;i&gt;escaped&lt;/i&gt; &amp; more</description>"
                             "<pubDate>gestern</pubDate></item>\n"
                             "<item><title>Drittes</title></item>\n"
                             "</channel></rss>");
}

TEST(RssReaderTest, ReadsItemsInFeedOrder)
{
    const platform::RssFeed feed = platform::RssReader::read(utf8Feed());
    ASSERT_TRUE(feed.ok()) << feed.error().toStdString();
    EXPECT_EQ(feed.title(), QStringLiteral("Lumesta"));
    ASSERT_EQ(feed.items().size(), 3u);
    const platform::RssItem& first = feed.items()[0];
    EXPECT_EQ(first.title, QStringLiteral("Erstes"));
    EXPECT_EQ(first.link, QStringLiteral("https://a.example/1"));
    EXPECT_EQ(first.description, QStringLiteral("<b>Sterne</b> über uns"));
    EXPECT_EQ(first.pubDate, std::optional<double>(1031356801000.0));
    // Missing parts are empty; an unreadable date is none.
    const platform::RssItem& second = feed.items()[1];
    EXPECT_EQ(second.title, QString());
    EXPECT_EQ(second.link, QString());
    EXPECT_EQ(second.description, QStringLiteral("<i>escaped</i> & more"));
    EXPECT_FALSE(second.pubDate.has_value());
    EXPECT_EQ(feed.items()[2].title, QStringLiteral("Drittes"));
    EXPECT_EQ(feed.items()[2].description, QString());
    EXPECT_FALSE(feed.items()[2].pubDate.has_value());
}

TEST(RssReaderTest, TheDeclaredEncodingHolds)
{
    // "Grüße aus Köln" in ISO-8859-1 bytes, declared as such.
    QByteArray latin1 = QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"
                                          "<rss version=\"2.0\"><channel><item><title>Gr\xFC\xDF"
                                          "e aus K\xF6ln</title></item></channel></rss>");
    const platform::RssFeed feed = platform::RssReader::read(latin1);
    ASSERT_TRUE(feed.ok()) << feed.error().toStdString();
    ASSERT_EQ(feed.items().size(), 1u);
    EXPECT_EQ(feed.items()[0].title, QStringLiteral("Grüße aus Köln"));
}

TEST(RssReaderTest, OtherDocumentsAreFailures)
{
    const struct {
        const char* what;
        QByteArray body;
    } cases[] = {
        {"empty", QByteArray()},
        {"plain text", "Service Unavailable"},
        {"HTML error page",
         "<!DOCTYPE html><html><head><title>500</title></head><body><p>Fehler<br></p></body></html>"},
        {"well-formed HTML", "<html><body><p>Not found</p></body></html>"},
        {"Atom", "<?xml version=\"1.0\"?><feed xmlns=\"http://www.w3.org/2005/Atom\"><entry><title>x</title></entry>"
                 "</feed>"},
        {"rss without channel", "<rss version=\"2.0\"><item><title>x</title></item></rss>"},
        {"cut off", "<rss version=\"2.0\"><channel><item><title>x</title>"},
    };
    for (const auto& c : cases) {
        const platform::RssFeed feed = platform::RssReader::read(c.body);
        EXPECT_FALSE(feed.ok()) << c.what;
        EXPECT_FALSE(feed.error().isEmpty()) << c.what;
        EXPECT_TRUE(feed.items().empty()) << c.what;
    }
}

TEST(RssReaderTest, AnEmptyChannelHasNoItems)
{
    const platform::RssFeed feed =
        platform::RssReader::read(QStringLiteral("<rss version=\"2.0\"><channel><title>leer</title></channel></rss>"));
    ASSERT_TRUE(feed.ok());
    EXPECT_TRUE(feed.items().empty());
}

} // namespace
