// The hub pages on the real shell: the tiles of the three hubs and where they lead, a tap
// against a drag of the column, the sub-bar that stays, the ISS hub's location mode.

#include "content/hubs/TeaserPage.h"
#include "content/hubs/HubSubBar.h"
#include "content/support/ContentPagesTest.h"

#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/core/Error.h"
#include "toolkit/layout/LayoutGroup.h"

#include <QStringList>

namespace {

using content::TeaserPage;

// Collects the page requests that reach the view. Tests open a hub by its owner, find a tile by
// its key and check what a tap or a drag on it requests.
class TeaserPageTest : public contenttest::ContentPagesTest {
protected:
    void SetUp() override
    {
        ContentPagesTest::SetUp();
        platform::ListenerOptions options;
        view->addEventListener(
            app::NavEvent::NAV_TO_PAGE,
            [this](platform::Event& e) {
                if (const auto* nav = e.as<app::NavEvent>())
                    requests.push_back(*nav);
            },
            options);
    }

    // Clears the request list after opening, so each test counts from zero once its hub is shown.
    std::shared_ptr<TeaserPage> openHub(const QString& owner)
    {
        open(QStringLiteral("TEASER"), QVariantMap {{QStringLiteral("ownerId"), owner}});
        requests.clear();
        return shownPage<TeaserPage>();
    }

    // Searches the page's pairs of tile and key, and returns null if the hub has no such key. The
    // pointer does not keep the tile alive, so the caller has to hold on to the page while using
    // it.
    toolkit::LayoutItem* tileWithKey(const TeaserPage& page, const QString& key)
    {
        for (const auto& [tile, tileKey] : page.teaserCategoryId())
            if (tileKey == key)
                return tile;
        return nullptr;
    }

    std::vector<app::NavEvent> requests;
};

// Checks the static table without building a page. A key has a meaning only together with its
// owner: "1" is an article file in the ISS hub, another one in the STERNENHIMMEL hub, and a list
// in the TAVREL hub.
TEST(TeaserPageTable, EveryTileLeadsWhereItsHubSays)
{
    // Builds the record expected for an article. Targets that take no data are compared with an
    // absent record, which is not equal to an empty one.
    const auto uid = [](const char* id) { return QVariantMap {{QStringLiteral("uid"), QString::fromUtf8(id)}}; };
    const struct {
        const char *what, *owner, *key, *page;
        std::optional<QVariantMap> data;
    } cases[] = {
        {"overview article", "TAVREL", "36182", "CONTENT", uid("36182")},
        {"ISS article file", "ISS", "1", "CONTENT", uid("assets/contents/pageISSInfos.xml")},
        {"ISS position", "ISS", "3", "ISS_POS", std::nullopt},
        {"next view", "ISS", "4", "ISS_VIEW", std::nullopt},
        {"sightings", "ISS", "5", "ISS_PASSES", std::nullopt},
        {"live map", "ISS", "6", "ISS_LIVE", std::nullopt},
        {"sky article file", "STERNENHIMMEL", "1", "CONTENT", uid("assets/contents/pageSternenhimmelInfos.xml")},
        {"usage notes", "STERNENHIMMEL", "37994", "CONTENT", uid("37994")},
        {"brightest stars", "STERNENHIMMEL", "3", "SUN_SLIDER", std::nullopt},
        {"sky live", "STERNENHIMMEL", "4", "STARS_VIEW", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto target = TeaserPage::tileTarget(QString::fromUtf8(c.owner), QString::fromUtf8(c.key));
        ASSERT_TRUE(target) << c.what;
        EXPECT_EQ(target->pageId, QString::fromUtf8(c.page)) << c.what;
        EXPECT_EQ(target->data, c.data) << c.what;
    }
    // The four area tiles share one page and differ only in the category, which is the key of the
    // tile itself.
    for (const char* area : {"1", "2", "3", "4"}) {
        const auto target = TeaserPage::tileTarget(TeaserPage::TAVREL, QString::fromUtf8(area));
        ASSERT_TRUE(target && target->data) << area;
        EXPECT_EQ(target->pageId, QStringLiteral("LIST")) << area;
        EXPECT_EQ(target->data->value(QStringLiteral("catId")).toString(), QString::fromUtf8(area));
    }
    // Keys a hub does not have, and owners without a hub, lead nowhere.
    EXPECT_FALSE(TeaserPage::tileTarget(TeaserPage::ISS, QStringLiteral("2")));
    // The areas run from 1 to 4, so 5 is the first number past the end.
    EXPECT_FALSE(TeaserPage::tileTarget(TeaserPage::TAVREL, QStringLiteral("5")));
    EXPECT_FALSE(TeaserPage::tileTarget(QStringLiteral("NEWS"), QStringLiteral("1")));
}

// The record is keyed by area, with the title beside the four entries. A list page receives all of
// it and not just the entry of its own area.
TEST(TeaserPageTable, TheListInfosHoldTheTitleAndAllFourAreas)
{
    const QVariantMap infos = TeaserPage::buildListPageInfos();
    EXPECT_EQ(infos.value(QStringLiteral("titleText")).toString(), QStringLiteral("Tavrel"));
    for (const char* area : {"1", "2", "3", "4"}) {
        const QVariantMap entry = infos.value(QString::fromUtf8(area)).toMap();
        EXPECT_TRUE(
            entry.value(QStringLiteral("imagePath")).toString().startsWith(QStringLiteral("app:/assets/images/")))
            << area;
        EXPECT_FALSE(entry.value(QStringLiteral("imageDescription")).toString().isEmpty()) << area;
    }
    EXPECT_EQ(infos.value(QStringLiteral("2")).toMap().value(QStringLiteral("imageDescription")).toString(),
              QStringLiteral(
                  "Der Saturn mit seinen Ringen und eine Raumsonde auf dem Weg zu ihm. Bild: Lumesta (Illustration)"));
}

TEST_F(TeaserPageTest, EachHubHasItsTitleHeadingAndTiles)
{
    const struct {
        const char *owner, *title, *heading;
        QStringList keys;
    } hubs[] = {
        {"TAVREL", "Tavrel", "Tavrel-Forschung", {"36182", "2", "1", "4", "3"}},
        {"ISS", "ISS", "Die Internationale Raumstation", {"1", "3", "4", "5", "6"}},
        {"STERNENHIMMEL", "Star View", "Der Blick ins Weltall", {"1", "37994", "3", "4"}},
    };
    for (const auto& hub : hubs) {
        const auto page = openHub(QString::fromUtf8(hub.owner));
        ASSERT_TRUE(page) << hub.owner;
        EXPECT_EQ(page->actionBarState.titleText, QString::fromUtf8(hub.title));
        ASSERT_TRUE(page->subBar());
        EXPECT_EQ(page->subBar()->heading(), QString::fromUtf8(hub.heading));
        // The heading stays whole on its one line.
        EXPECT_LE(page->subBar()->headingItem()->textField()->textWidth(),
                  page->subBar()->width() - app::StyleDefinition::PADDING())
            << hub.owner;
        // The keys are collected from the tile pairs and sorted on both sides, so the test checks
        // which tiles exist and not their order on the screen.
        QStringList keys;
        for (const auto& [tile, key] : page->teaserCategoryId())
            keys << key;
        keys.sort();
        QStringList expected = hub.keys;
        expected.sort();
        EXPECT_EQ(keys, expected) << hub.owner;
        // The tiles scroll beneath the sub-bar.
        EXPECT_DOUBLE_EQ(page->scrollContainer()->top, page->subBar()->height());
    }
}

TEST_F(TeaserPageTest, OnlyTheIssHubSetsTheLocationModeToExternal)
{
    app::Model& model = app::Model::getInstance();
    for (const char* owner : {"TAVREL", "STERNENHIMMEL", "UNKNOWN"}) {
        // Set back before each hub, so a change made by one owner cannot be hidden by the next or
        // blamed on it. After the loop the mode is still internal, which makes the switch by the
        // ISS hub visible.
        model.setSetLocationBy(app::Model::INTERNAL);
        openHub(QString::fromUtf8(owner));
        EXPECT_EQ(model.setLocationBy(), app::Model::INTERNAL) << owner;
    }
    openHub(TeaserPage::ISS);
    EXPECT_EQ(model.setLocationBy(), app::Model::EXTERNAL);
}

// An owner that is given but not known is no error: the page opens with the default title, without
// a sub-bar or tiles. Only a missing owner raises one.
TEST_F(TeaserPageTest, AnUnknownOwnerGivesAnEmptyPageTitledTavrel)
{
    const auto page = openHub(QStringLiteral("NEWS"));
    ASSERT_TRUE(page);
    EXPECT_EQ(page->actionBarState.titleText, QStringLiteral("Tavrel"));
    EXPECT_FALSE(page->subBar());
    EXPECT_TRUE(page->teaserCategoryId().empty());
}

// The owner can be missing in two ways, and both must raise the error: a record without the
// property, and no record at all.
TEST_F(TeaserPageTest, WithoutOwnerTheBuildRaisesItsError)
{
    auto page = platform::create<TeaserPage>();
    try {
        page->construct(QVariantMap {{QStringLiteral("uid"), QStringLiteral("1")}});
        // Reached only if construct returns normally, so a page that accepts the record cannot
        // pass unnoticed.
        FAIL() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("TeaserPage requires an init Object with the property 'ownerId'"));
    }
    EXPECT_THROW(platform::create<TeaserPage>()->construct(std::nullopt), platform::Error);
}

// Only area 2 is tapped, yet the request carries the infos of all four areas; the category beside
// them tells the list which one is meant.
TEST_F(TeaserPageTest, ATapOnAnAreaOpensItsListWithTheWholeInfosRecord)
{
    const auto page = openHub(TeaserPage::TAVREL);
    ASSERT_TRUE(page);
    toolkit::LayoutItem* tile = tileWithKey(*page, QStringLiteral("2"));
    ASSERT_TRUE(tile);
    tap(*tile);
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("LIST"));
    ASSERT_TRUE(requests[0].navData);
    EXPECT_EQ(requests[0].navData->value(QStringLiteral("catId")).toString(), QStringLiteral("2"));
    const QVariantMap infos = requests[0].navData->value(QStringLiteral("infos")).toMap();
    EXPECT_EQ(infos.value(QStringLiteral("titleText")).toString(), QStringLiteral("Tavrel"));
    for (const char* area : {"1", "2", "3", "4"})
        EXPECT_TRUE(infos.contains(QString::fromUtf8(area))) << area;
}

// A short screen, so that the tiles of a hub need scrolling.
class ShortTeaserPageTest : public TeaserPageTest {
protected:
    // The lower height makes the hub's column longer than the space for it, without which a drag
    // could not move it.
    double longSide() const override { return 600.0; }
};

// Three gestures follow one another on the same page: a drag that returns to its start, a drag
// that ends away from it, and a plain tap. The first two must leave the request list empty, so the
// single entry at the end belongs to the tap.
TEST_F(ShortTeaserPageTest, ADragOfTheColumnOpensNothingAndTheSubBarStays)
{
    const auto page = openHub(TeaserPage::TAVREL);
    ASSERT_TRUE(page);
    toolkit::LayoutItem* tile = tileWithKey(*page, QStringLiteral("4"));
    ASSERT_TRUE(tile);
    // Both positions are taken before the first press, to be compared with those during and after
    // the drags.
    const double barY = page->subBar()->localToGlobal(QPointF()).y();
    const double tileY = tile->localToGlobal(QPointF()).y();
    const QPointF start = tile->localToGlobal(QPointF(tile->width() / 2.0, tile->height() / 2.0));
    press(start.x(), start.y());
    // Ten steps of 12 take the finger 120 up, and the loop after it brings it back to the exact
    // start. A check of the release point alone would then see a tap on the tile.
    for (int i = 1; i <= 10; ++i) {
        move(start.x(), start.y() - 12.0 * i);
        frames(1);
    }
    // Back over the tile where the press began, then released.
    for (int i = 9; i >= 0; --i) {
        move(start.x(), start.y() - 12.0 * i);
        frames(1);
    }
    release(start.x(), start.y());
    frames(2);
    EXPECT_TRUE(requests.empty());
    EXPECT_DOUBLE_EQ(page->subBar()->localToGlobal(QPointF()).y(), barY);

    // While the column scrolls the sub-bar stays where it is.
    press(start.x(), start.y());
    // Now the finger ends 150 higher and stays there. The positions are compared before the
    // release, while the column is still displaced by the drag.
    for (int i = 1; i <= 10; ++i) {
        move(start.x(), start.y() - 15.0 * i);
        frames(1);
    }
    EXPECT_LT(tile->localToGlobal(QPointF()).y(), tileY);
    EXPECT_DOUBLE_EQ(page->subBar()->localToGlobal(QPointF()).y(), barY);
    release(start.x(), start.y() - 150.0);
    // Gives movement after the release time to run and shows that no request comes in late.
    frames(60);
    EXPECT_TRUE(requests.empty());

    // A plain tap still opens the tile.
    frames(120);
    // The tile is looked up by key after the column has had 120 further frames to come to rest, so
    // the tap is not taken as part of the scrolling.
    tap(*tileWithKey(*page, QStringLiteral("36182")));
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("CONTENT"));
}

} // namespace
