// The research teaser banner: its exclusion list, the excerpt's cut, what it shows.

#include "content/home/ResearchTeaser.h"
#include "content/support/ContentPagesTest.h"

#include "app/widgets/TextItem.h"

#include <QSet>

namespace {

using content::ResearchTeaser;

// Samples uids on both sides of the gaps: 52481 and 52483 are in the list, but 52482 between them
// is not. Treating the numbers as one continuous range would therefore fail.
TEST(ResearchTeaserExclusions, AreExactlyTheFortyOneUidsOfTheListedRanges)
{
    const QStringList& uids = ResearchTeaser::exclusionList();
    EXPECT_EQ(uids.size(), 41);
    // A set drops repeated entries, so the same size again shows that no uid is listed twice.
    EXPECT_EQ(QSet<QString>(uids.begin(), uids.end()).size(), 41);
    for (const char* uid : {"37421", "37512", "44020", "37994", "44014", "52481", "52483", "52485", "52486", "52489",
                            "52493", "52673", "52683", "52687", "52702"})
        EXPECT_TRUE(uids.contains(QString::fromUtf8(uid))) << uid;
    for (const char* uid : {"52482", "52484", "52487", "52488", "52494", "52672", "52684", "52686", "52703", "36182"})
        EXPECT_FALSE(uids.contains(QString::fromUtf8(uid))) << uid;
}

// The limit counts UTF-16 units of the text including its markup. Where unit 110 falls inside
// something that must stay whole, the cut moves back to its start: after 105 letters a 20-unit
// span tag would reach unit 125, so only the 105 letters remain.
TEST(ResearchTeaserExcerpt, CutsAt110UnitsButNeverInsideATagAnEntityOrASurrogatePair)
{
    const QString a50(50, QLatin1Char('a'));
    const QString a110(110, QLatin1Char('a'));
    const QString a200(200, QLatin1Char('a'));
    const QString a105(105, QLatin1Char('a'));
    const QString a109(109, QLatin1Char('a'));
    const QString smile = QString::fromUtf8("\xF0\x9F\x98\x80"); // one character, two units
    // Tags and entities that end by unit 110 are kept: 105 letters and the five units of "&amp;"
    // make exactly 110. An ampersand that begins no entity counts as plain text and does not move
    // the cut. A tag left open by the cut is not closed, as "<b>xy" shows.
    const struct {
        const char* what;
        QString text, expected;
    } cases[] = {
        {"50 units whole", a50, a50},
        {"110 units whole", a110, a110},
        {"200 units cut at 110", a200, a110},
        {"a tag across unit 110", a105 + QStringLiteral("<span class='small'>xyz</span>"), a105},
        {"a tag before unit 110", a105 + QStringLiteral("<b>xyz</b>"), a105 + QStringLiteral("<b>xy")},
        {"a tag closed at unit 110", a105 + QStringLiteral("<br>") + a50, a105 + QStringLiteral("<br>a")},
        {"an entity across unit 110", QString(107, QLatin1Char('a')) + QStringLiteral("&amp;b") + a50,
         QString(107, QLatin1Char('a'))},
        {"an entity ending at unit 110", a105 + QStringLiteral("&amp;") + a50, a105 + QStringLiteral("&amp;")},
        {"an ampersand alone", a105 + QStringLiteral("& b") + a50, a105 + QStringLiteral("& b") + QStringLiteral("aa")},
        {"a surrogate pair at 110/111", a109 + smile + a50, a109},
        {"a surrogate pair at 109/110", QString(108, QLatin1Char('a')) + smile + a50,
         QString(108, QLatin1Char('a')) + smile},
        {"markup counts", QStringLiteral("<b>") + a200, QStringLiteral("<b>") + QString(107, QLatin1Char('a'))},
    };
    // Both sides are turned into UTF-8 strings, which a failed check prints as readable text.
    for (const auto& c : cases)
        EXPECT_EQ(ResearchTeaser::excerpt(c.text).toStdString(), c.expected.toStdString()) << c.what;
}

class ResearchTeaserTest : public contenttest::ContentPagesTest {};

TEST_F(ResearchTeaserTest, ShowsTheDescriptionHeadlineNotTheBannerHeadline)
{
    app::CachedContentVO article;
    article.uid = QStringLiteral("41001");
    article.descrHeadline = QStringLiteral("Leiser fliegen");
    article.bannerHeadline = QStringLiteral("Banner-Titel");
    article.bannerContent = QStringLiteral("Kurz.");
    auto banner = platform::create<ResearchTeaser>(article, 538.0);
    EXPECT_EQ(banner->headingItem()->text(), QStringLiteral("Spannendes aus der Forschung"));
    EXPECT_EQ(banner->headlineItem()->text(), QStringLiteral("<span class='blue'><b>Leiser fliegen</b></span>"));
    EXPECT_EQ(banner->teaserItem()->text(), QStringLiteral("<span class='small'>Kurz."));
    // The banner must be taller than its excerpt alone, as the heading and the headline need room
    // as well.
    EXPECT_GT(banner->height(), banner->teaserItem()->height());

    // With the description headline gone, the banner headline is still set but must not step in;
    // the markup around the headline stays, with nothing inside.
    article.descrHeadline.clear();
    auto empty = platform::create<ResearchTeaser>(article, 538.0);
    EXPECT_EQ(empty->headlineItem()->text(), QStringLiteral("<span class='blue'><b></b></span>"));
}

} // namespace
