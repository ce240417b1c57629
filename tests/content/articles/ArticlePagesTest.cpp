// The reading pages on the real shell and the storage fixture: where an article comes from
// (the cache first, then only the app's own article files), the list of a category in cache
// order, its disabled row, taps against drags, and the two legal pages.

#include "content/articles/ContentPage.h"
#include "content/articles/ImprintPage.h"
#include "content/articles/ListPage.h"
#include "content/articles/PrivacyPolicyPage.h"
#include "content/hubs/TeaserPage.h"
#include "content/support/ContentPagesTest.h"

#include "app/controls/ListItem.h"
#include "app/nav/NavEvent.h"
#include "app/widgets/TextItem.h"

#include <QStringList>

namespace {

using content::ContentPage;
using content::ListPage;

// A complete, well-formed article with one category and one page. Because a file holding it can be
// parsed, a refused lookup of that file comes from the path rule and not from a failed read.
const QByteArray ARTICLE = QByteArrayLiteral(
    "<?xml version=\"1.0\" encoding=\"utf-8\" ?><data uid=\"9\"><category cid=\"9\">Fremd</category>"
    "<page><headline>Fremd</headline><content>Fremder Text</content><image/><caption/></page></data>");

// Opens reading pages through the shell and keeps a copy of each page request that reaches the
// view. A test opens a page with one of the helpers, taps on it and then reads requests to see
// where the tap led.
class ArticlePagesTest : public contenttest::ContentPagesTest {
protected:
    void SetUp() override
    {
        ContentPagesTest::SetUp();
        // The event is copied, since the tests read its id and data long after the dispatch has
        // ended.
        view->addEventListener(app::NavEvent::NAV_TO_PAGE, [this](platform::Event& e) {
            if (const auto* nav = e.as<app::NavEvent>())
                requests.push_back(*nav);
        });
    }

    // Passing no value opens the page without a data record. Whatever the opening itself adds to
    // requests stays there, so a test that counts requests has to clear them first.
    std::shared_ptr<ContentPage> openArticle(const std::optional<QVariantMap>& data)
    {
        open(QStringLiteral("CONTENT"), data);
        return shownPage<ContentPage>();
    }

    // The requests are emptied once the page is open, so that a later count holds only what the
    // taps caused. The checks for exactly one request or none depend on this.
    std::shared_ptr<ListPage> openList(const std::optional<QVariantMap>& data)
    {
        open(QStringLiteral("LIST"), data);
        requests.clear();
        return shownPage<ListPage>();
    }

    // The same kind of record an area tile of the hub sends: the category and the infos with the
    // title and pictures. The category is text here, not a number.
    static QVariantMap listData(const QString& catId)
    {
        return QVariantMap {{QStringLiteral("catId"), catId},
                            {QStringLiteral("infos"), content::TeaserPage::buildListPageInfos()}};
    }

    // Texts of the page's own layout children (outside the scroll box).
    static QStringList ownTexts(const app::PageBase& page)
    {
        QStringList texts;
        // Only direct children are visited and the cast skips those that are not text items, so a
        // text nested deeper in the page is not reported.
        for (const toolkit::LayoutItemPtr& child : page.layoutChildren())
            if (const auto* text = dynamic_cast<const app::TextItem*>(child.get()))
                texts << text->text();
        return texts;
    }

    std::vector<app::NavEvent> requests;
};

TEST_F(ArticlePagesTest, TheContentIdIsLookedUpInTheCacheAndThenOnlyInTheAppsOwnArticleFiles)
{
    // Readable articles where no content id may reach them.
    writeInstallFile(QStringLiteral("assets/contents/a/b.xml"), ARTICLE);
    // With article text under an image's name, the "another folder" row would find an article if
    // the lookup judged a file by its content alone.
    writeInstallFile(QStringLiteral("assets/images/EarthBg.png"), ARTICLE);

    // The headline is compared only in the rows with found set, so the empty ones are mere
    // fillers.
    const struct {
        const char *what, *uid;
        bool found;
        const char *title, *headline;
    } cases[] = {
        {"cached digits", "36182", true, "Das Tavrel", "Das Tavrel im Überblick"},
        {"built-in file not cached", "assets/contents/pageISSInfos.xml", true, "ISS Infos", "ISS Infos"},
        {"digits not cached", "52482", false, "Beispielinhalt", ""},
        {"parent folder", "../x.xml", false, "Beispielinhalt", ""},
        {"absolute path", "/etc/passwd", false, "Beispielinhalt", ""},
        {"climbing out of the folder", "assets/contents/../../assets/config.ini", false, "Beispielinhalt", ""},
        {"another folder", "assets/images/EarthBg.png", false, "Beispielinhalt", ""},
        {"a sub-folder", "assets/contents/a/b.xml", false, "Beispielinhalt", ""},
        {"a content file that is no article", "assets/contents/starsLib.xml", false, "Beispielinhalt", ""},
    };
    for (const auto& c : cases) {
        const auto page = openArticle(QVariantMap {{QStringLiteral("uid"), QString::fromUtf8(c.uid)}});
        ASSERT_TRUE(page) << c.what;
        EXPECT_EQ(page->pageData().has_value(), c.found) << c.what;
        EXPECT_EQ(page->actionBarState.titleText, QString::fromUtf8(c.title)) << c.what;
        if (c.found) {
            EXPECT_EQ(page->pageData()->pageHeadline, QString::fromUtf8(c.headline)) << c.what;
            EXPECT_TRUE(shownMessage().isEmpty()) << c.what;
            EXPECT_FALSE(ownTexts(*page).contains(ContentPage::NO_CONTENT_TEXT)) << c.what;
        } else {
            EXPECT_EQ(shownMessage(), ContentPage::NOT_FOUND_TEXT) << c.what;
            EXPECT_TRUE(ownTexts(*page).contains(ContentPage::NO_CONTENT_TEXT)) << c.what;
            // The alert is closed before the next row. All rows from the third on expect the same
            // message, so one left open could pass for the answer to the next lookup.
            router().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
            settle();
        }
    }
}

// Asking for nothing differs from asking for something that is not there: the page shows its own
// text in both cases, but the alert is kept for a uid that could not be found. Tried with no
// record at all and with a record that lacks the uid.
TEST_F(ArticlePagesTest, WithoutUidThePageSaysSoWithoutAnAlert)
{
    for (const std::optional<QVariantMap>& data :
         {std::optional<QVariantMap>(), std::optional<QVariantMap>(QVariantMap {{QStringLiteral("catId"), 1}})}) {
        const auto page = openArticle(data);
        ASSERT_TRUE(page);
        EXPECT_FALSE(page->pageData());
        EXPECT_EQ(page->actionBarState.titleText, QStringLiteral("Beispielinhalt"));
        EXPECT_TRUE(ownTexts(*page).contains(ContentPage::NO_CONTENT_TEXT));
        EXPECT_TRUE(shownMessage().isEmpty());
    }
}

// Needs no fixture, as the check works on the text of the uid alone and opens no file. Between the
// folder and the ending there must be a real name: in "assets/contents/..xml" only a dot is left,
// in "assets/contents/.xml" nothing, and both are refused. Either kind of slash within the name is
// refused too, as is a slash before the folder.
TEST(ContentPageFiles, OnlyOneFileNameInTheContentsFolderCounts)
{
    const struct {
        const char* uid;
        bool allowed;
    } cases[] = {
        {"assets/contents/pageISSInfos.xml", true},
        {"assets/contents/pageWhatIsLumesta.xml", true},
        {"assets/contents/.xml", false},
        {"assets/contents/..xml", false},
        {"assets/contents/a/b.xml", false},
        {"assets/contents/a\\b.xml", false},
        {"assets/contents/pageISSInfos.txt", false},
        {"/assets/contents/pageISSInfos.xml", false},
        {"52481", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ContentPage::isArticleFile(QString::fromUtf8(c.uid)), c.allowed) << c.uid;
}

// The page title comes from the infos, but the category name comes from the articles: it reads
// "Raumfahrt" although the infos speak of "Tavrel".
TEST_F(ArticlePagesTest, ListRowsKeepCacheOrderUnderTheFirstArticlesCategory)
{
    const auto page = openList(listData(QStringLiteral("2")));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->actionBarState.titleText, QStringLiteral("Tavrel"));
    EXPECT_EQ(page->categoryName(), QStringLiteral("Raumfahrt"));
    QStringList captions;
    // Title and uid are joined into one text per row, such as "Kometen aus der Nähe|42002", so the
    // single comparison below checks the number of rows, their order and their links together.
    for (const auto& row : page->itemList()) {
        // Ends the test on a row without a link, before the following line dereferences it.
        ASSERT_TRUE(row->link());
        captions << row->link()->title + QLatin1Char('|') + row->link()->data->value(QStringLiteral("uid")).toString();
        EXPECT_TRUE(row->enabled());
    }
    EXPECT_EQ(captions, (QStringList {QStringLiteral("Ein Roboter für den Mars|42001"),
                                      QStringLiteral("Kometen aus der Nähe|42002")}));

    // A tap on a row opens its article.
    tap(*page->itemList().at(1));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("CONTENT"));
    // The whole map is compared: the row passes on the uid and nothing of the list's own data. The
    // second row was tapped, so a request with the first row's 42001 would fail.
    EXPECT_EQ(requests[0].navData, (QVariantMap {{QStringLiteral("uid"), QStringLiteral("42002")}}));
}

// The fixture's cache has no article in category 7. The list then holds one placeholder row
// instead of none, and the category name stays empty because there is no article to take it from.
TEST_F(ArticlePagesTest, AnEmptyCategoryShowsOneDisabledRowThatIgnoresTaps)
{
    const auto page = openList(listData(QStringLiteral("7")));
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->categoryName().isEmpty());
    ASSERT_EQ(page->itemList().size(), 1u);
    const auto& row = page->itemList().front();
    EXPECT_FALSE(row->enabled());
    EXPECT_EQ(row->link()->title, ListPage::NO_ARTICLES_TEXT);
    tap(*row);
    EXPECT_TRUE(requests.empty());
}

// A missing category is told apart from an empty one: there is no placeholder row, only a text in
// the page. The title falls back to the page id even though the infos carry a title.
TEST_F(ArticlePagesTest, AListWithoutCategorySaysSo)
{
    const auto page = openList(QVariantMap {{QStringLiteral("infos"), content::TeaserPage::buildListPageInfos()}});
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->itemList().empty());
    EXPECT_TRUE(ownTexts(*page).contains(ListPage::NO_CATEGORY_TEXT));
    EXPECT_EQ(page->actionBarState.titleText, QStringLiteral("LIST"));
}

TEST_F(ArticlePagesTest, TheLegalPagesShowTheirOwnTexts)
{
    open(QStringLiteral("IMPRINT"));
    const auto imprint = shownPage<content::ImprintPage>();
    ASSERT_TRUE(imprint);
    // Kept for the last check, which compares it with the text of the privacy page.
    const QString imprintBody = imprint->bodyText();
    EXPECT_EQ(imprint->heading(), QStringLiteral("Impressum"));
    EXPECT_EQ(imprint->actionBarState.titleText, QStringLiteral("Impressum"));
    // The expected text is read from the article file itself, so the wording can change there
    // without touching this test.
    EXPECT_EQ(imprintBody,
              ContentPage::readArticleFile(QStringLiteral("assets/contents/pageImprint.xml"))->pageContent);

    open(QStringLiteral("PRIVACY_POLICY"));
    const auto privacy = shownPage<content::PrivacyPolicyPage>();
    ASSERT_TRUE(privacy);
    EXPECT_EQ(privacy->heading(), QStringLiteral("Datenschutz"));
    EXPECT_EQ(privacy->actionBarState.titleText, QStringLiteral("Datenschutz"));
    EXPECT_FALSE(privacy->bodyText().isEmpty());
    // Would fail if both pages were fed from the same file.
    EXPECT_NE(privacy->bodyText(), imprintBody);
}

// Before the start-up load has made the cache.
class NoCacheArticlePagesTest : public ArticlePagesTest {
protected:
    // Runs the inherited set-up without a cache, while the pages and the helpers stay the same.
    bool makeCache() const override { return false; }
};

TEST_F(NoCacheArticlePagesTest, BeforeTheCacheExistsListsAreEmptyAndPortalArticlesNotFound)
{
    const auto list = openList(listData(QStringLiteral("1")));
    ASSERT_TRUE(list);
    ASSERT_EQ(list->itemList().size(), 1u);
    EXPECT_FALSE(list->itemList().front()->enabled());

    // A uid of digits alone is no article file name, so without a cache there is no second place
    // to look and the alert appears.
    const auto article = openArticle(QVariantMap {{QStringLiteral("uid"), QStringLiteral("52481")}});
    ASSERT_TRUE(article);
    EXPECT_FALSE(article->pageData());
    EXPECT_EQ(shownMessage(), ContentPage::NOT_FOUND_TEXT);
}

// A short screen, so that the list scrolls.
class ShortArticlePagesTest : public ArticlePagesTest {
protected:
    double longSide() const override { return 500.0; }
};

// The finger moves up by 80 in steps of 10 and returns to where it began. The release therefore
// lies over the pressed point again, and only the scrolling in between tells the gesture from a
// tap.
TEST_F(ShortArticlePagesTest, APressThatScrollsTheListOpensNothing)
{
    const auto page = openList(listData(QStringLiteral("2")));
    ASSERT_TRUE(page);
    const auto& row = page->itemList().front();
    const QPointF start = row->localToGlobal(QPointF(row->width() / 2.0, row->height() / 2.0));
    // The pressed point has to lie on the screen of height 500, or the drag would never start on
    // the row.
    ASSERT_LT(start.y(), 500.0);
    press(start.x(), start.y());
    // A frame runs after each move, so the list can follow step by step instead of seeing one
    // jump.
    for (int i = 1; i <= 8; ++i) {
        move(start.x(), start.y() - 10.0 * i);
        frames(1);
    }
    // The list followed the finger.
    EXPECT_LT(row->localToGlobal(QPointF(0.0, row->height() / 2.0)).y(), start.y() - 30.0);
    for (int i = 7; i >= 0; --i) {
        move(start.x(), start.y() - 10.0 * i);
        frames(1);
    }
    release(start.x(), start.y());
    // Leaves time for the scrolling to end and for a late request to arrive before the check that
    // there is none.
    frames(60);
    EXPECT_TRUE(requests.empty());
}

} // namespace
