// The home page on the real shell and the storage fixture: whether the banner shows and how
// the globe is placed for each state of the cache, the delayed globe and help popup and
// their cancelling, the banner's one tap, the cover and banner fades on "renderStart".

#include "content/home/PlanetNaviPage.h"
#include "content/home/ResearchTeaser.h"
#include "content/support/ContentPagesTest.h"

#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "sky/globe/PlanetNavi.h"
#include "toolkit/skins/ColorSkin.h"

#include <QFile>

namespace {

using content::PlanetNaviPage;

// Records page requests and popup requests separately. Most tests open the page through the shell
// with openHome; those about exact times build a page themselves and call its hooks in the order
// the shell would.
class PlanetNaviPageTest : public contenttest::ContentPagesTest {
protected:
    void SetUp() override
    {
        ContentPagesTest::SetUp();
        view->addEventListener(app::NavEvent::NAV_TO_PAGE, [this](platform::Event& e) {
            if (const auto* nav = e.as<app::NavEvent>())
                requests.push_back(*nav);
        });
        view->addEventListener(app::NavEvent::NAV_TO_POPUP, [this](platform::Event& e) {
            if (const auto* nav = e.as<app::NavEvent>()) {
                popupRequests.push_back(nav->navId);
                // The settings file is read while the event is still being delivered. The flag is
                // true only if the id was written before the popup was requested; a look at the
                // file afterwards could not show that order.
                savedAtPopup = settingsText().contains("PLANET_NAV_HELP");
            }
        });
    }

    // A file that cannot be opened gives an empty text, so the search for an id simply fails while
    // nothing has been saved.
    QByteArray settingsText()
    {
        QFile file(storageDir.filePath(QStringLiteral("userData.xml")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Replaces the cache index with these articles (uid, category id) and reads it again.
    void cacheWith(const std::vector<std::pair<const char*, const char*>>& articles)
    {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"utf-8\" ?><data><statusList/><contentList>";
        // The uid is repeated in the texts, so each article is distinct: 42001 becomes "Artikel
        // 42001" with "Text von 42001". The order given is the order in the index.
        for (const auto& [uid, cat] : articles)
            xml += QByteArray("<data uid=\"") + uid + "\"><category cid=\"" + cat +
                   "\">Kategorie</category>"
                   "<description><headline>Artikel " +
                   uid +
                   "</headline></description>"
                   "<banner><content>Text von " +
                   uid + "</content></banner></data>";
        xml += "</contentList><imageList/></data>";
        QFile file(storageDir.filePath(QStringLiteral("cache.xml")));
        // A failed assertion leaves only this helper and not the calling test; it also requires
        // the helper to return void.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(xml);
        // Closing writes out buffered data, so it has to come before the load that reads the same
        // file.
        file.close();
        ASSERT_TRUE(app::Model::getInstance().cache()->load());
    }

    // Opens the home page and waits 0.1 s past its fade-in: the globe is there.
    std::shared_ptr<PlanetNaviPage> openHome()
    {
        open(QStringLiteral("PLANET_NAVI"));
        // Drops what the opening itself recorded, so later checks see only the requests caused by
        // taps. The popup requests are kept, since the help popup is counted across two visits.
        requests.clear();
        return shownPage<PlanetNaviPage>();
    }

    std::vector<app::NavEvent> requests;
    QStringList popupRequests;
    // Holds the answer for the latest popup request and stays false until there is one.
    bool savedAtPopup = false;
};

// With a banner the globe is shifted and tilted to make room; without one both offsets are zero.
// The values grow with the scaling, so at a scaling of 2 they would be -360 and 12.
TEST_F(PlanetNaviPageTest, TheBannerAndTheGlobesOffsetsFollowTheCacheAndTheSetting)
{
    const double s = app::StyleDefinition::SCALING();
    // The second row shows that the article is chosen whatever the setting says: the uid is 41001
    // although no banner is built. In the third row 37994 and 52489 are on the exclusion list,
    // which leaves 42001 as the only choice.
    const struct {
        const char* what;
        std::vector<std::pair<const char*, const char*>> articles;
        bool enableBanner;
        const char* bannerUid;
    } cases[] = {
        {"only excluded articles", {{"37421", "0"}, {"52481", "0"}, {"52700", "1"}}, true, ""},
        {"banner switched off", {{"41001", "1"}}, false, "41001"},
        {"one candidate among excluded ones", {{"37994", "6"}, {"42001", "2"}, {"52489", "1"}}, true, "42001"},
    };
    for (const auto& c : cases) {
        // Cache and setting have to be in place before the page opens, since the checks look at
        // what the page made of them.
        cacheWith(c.articles);
        app::Model::getInstance().userData().setEnableBanner(c.enableBanner);
        const auto page = openHome();
        ASSERT_TRUE(page) << c.what;
        // The second operand reads the first character, which is zero for an empty uid, so a
        // banner needs both the setting and an article.
        const bool shown = c.enableBanner && *c.bannerUid;
        EXPECT_EQ(page->showBanner(), shown) << c.what;
        EXPECT_EQ(page->bottomContainer() != nullptr, shown) << c.what;
        EXPECT_EQ(page->bannerUid(), QString::fromUtf8(c.bannerUid)) << c.what;
        ASSERT_TRUE(page->planetNavi()) << c.what;
        EXPECT_DOUBLE_EQ(page->planetNavi()->offsetY(), shown ? -180.0 * s : 0.0) << c.what;
        EXPECT_DOUBLE_EQ(page->planetNavi()->tiltOffset(), shown ? 6.0 * s : 0.0) << c.what;
        // Leaves the home page so that the next row gets a newly built one instead of the page
        // made for this row.
        open(QStringLiteral("TEASER"), QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS")}});
    }
}

TEST_F(PlanetNaviPageTest, TheFixturesFirstArticleOutsideTheListIsDrawnWithTheSourceAtZero)
{
    const auto page = openHome();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->bannerUid(), QStringLiteral("36182"));
    ASSERT_TRUE(page->banner());
    // The page's uid and the banner's article must agree, because the tap sends the former while
    // the reader sees the latter.
    EXPECT_EQ(page->banner()->article().uid, QStringLiteral("36182"));
}

// The area around the page hides its background while the globe renders. It has to bring it back
// when the page leaves, or the next page would stand without one.
TEST_F(PlanetNaviPageTest, TheGlobeShowsThroughThePageAreaUntilThePageLeaves)
{
    const auto page = openHome();
    ASSERT_TRUE(page && page->planetNavi());
    // Fetched while the page still sits in the area, as the last check needs the area after the
    // page has gone.
    const toolkit::LayoutItemPtr area = page->layoutParent();
    ASSERT_TRUE(area && area->backgroundSkin());
    frames(10); // the globe reports that it renders
    EXPECT_FALSE(area->backgroundSkin()->visible());
    EXPECT_DOUBLE_EQ(page->cover()->alpha(), 0.0);
    open(QStringLiteral("TEASER"), QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS")}});
    EXPECT_TRUE(area->backgroundSkin()->visible());
}

TEST_F(PlanetNaviPageTest, TheHelpPopupOpensOnceAboutASecondAfterTheFadeInWithItsIdSavedFirst)
{
    const auto page = openHome();
    ASSERT_TRUE(page);
    settle();
    advance(1100.0);
    settle();
    ASSERT_EQ(popupRequests, QStringList {QStringLiteral("PLANET_NAV_HELP")});
    EXPECT_TRUE(savedAtPopup);
    EXPECT_EQ(popupStack().currentId(), QStringLiteral("PLANET_NAV_HELP"));
    router().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
    settle();

    // The next visit does not show it again.
    open(QStringLiteral("TEASER"), QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS")}});
    openHome();
    // Waits about twice the popup's delay, so a missing popup is not just a late one. The list was
    // not emptied, so the single entry left is that of the first visit.
    advance(2000.0);
    settle();
    EXPECT_EQ(popupRequests.size(), 1);
}

TEST_F(PlanetNaviPageTest, LeavingSoonAfterTheFadeInCancelsTheGlobeAndThePopup)
{
    // The page is built afresh for each visit; the hooks are driven by hand here.
    const auto page = openHome();
    ASSERT_TRUE(page);
    advance(2000.0);
    settle();
    router().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
    settle();
    popupRequests.clear();
    // Forgets that the help was already shown. Otherwise the pages built below would have no popup
    // to cancel, and the checks would pass without testing anything.
    app::Model::getInstance().userData().reset();
    ASSERT_FALSE(app::Model::getInstance().userData().isContentHidden(QStringLiteral("PLANET_NAV_HELP")));

    // The two times lie on either side of the globe's delay. After 30 ms neither the globe nor the
    // popup is due; after 900 ms the globe exists, but the popup, due at about 1 s, is still
    // waiting.
    const struct {
        const char* what;
        double leaveAfterMs;
        bool globe;
    } cases[] = {{"within 0.05 s", 30.0, false}, {"within 1 s", 900.0, true}};
    for (const auto& c : cases) {
        // This page is not run by the router, so the test takes it through its whole life, from
        // the size and construct to destruct, removal from the stage and die.
        auto home = platform::create<PlanetNaviPage>();
        home->defineOuterSize(640.0, 828.0);
        stage().addChild(home);
        home->construct(std::nullopt);
        home->onFadeInStart();
        home->onFadeInComplete();
        advance(c.leaveAfterMs);
        home->onFadeOutStart();
        EXPECT_EQ(home->planetNavi() != nullptr, c.globe) << c.what;
        // The same checks are repeated after 2 s, when a timer that had not been cancelled would
        // have fired.
        advance(2000.0);
        EXPECT_EQ(home->planetNavi() != nullptr, c.globe) << c.what;
        EXPECT_TRUE(popupRequests.isEmpty()) << c.what;
        // A cancelled popup must not count as seen, so the help can still appear on a later visit.
        EXPECT_FALSE(app::Model::getInstance().userData().isContentHidden(QStringLiteral("PLANET_NAV_HELP"))) << c.what;
        // The start of the fade-out stops what is still pending but leaves an existing globe in
        // place; the globe goes only when the fade is complete.
        home->onFadeOutComplete();
        EXPECT_FALSE(home->planetNavi()) << c.what;
        home->destruct();
        stage().removeChild(home.get());
        home->die();
    }
}

// The second tap falls on the same container and must not add a request, so a quick double tap
// opens the article once.
TEST_F(PlanetNaviPageTest, TheBannerOpensItsArticleOnTheFirstTapOnly)
{
    const auto page = openHome();
    ASSERT_TRUE(page && page->bottomContainer());
    tap(*page->bottomContainer());
    tap(*page->bottomContainer());
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].navId, QStringLiteral("CONTENT"));
    EXPECT_EQ(requests[0].navData, (QVariantMap {{QStringLiteral("uid"), page->bannerUid()}}));
}

TEST_F(PlanetNaviPageTest, RenderStartFadesTheCoverOutAndTheBannerIn)
{
    auto home = platform::create<PlanetNaviPage>();
    home->defineOuterSize(640.0, 828.0);
    stage().addChild(home);
    home->construct(std::nullopt);
    ASSERT_TRUE(home->bottomContainer());
    home->onFadeInStart();
    EXPECT_DOUBLE_EQ(home->cover()->alpha(), 1.0);
    EXPECT_DOUBLE_EQ(home->bottomContainer()->alpha(), 0.0);
    home->onFadeInComplete();
    // Just past the globe's delay of 0.05 s, so the globe exists and can be sent the event.
    advance(51.0);
    ASSERT_TRUE(home->planetNavi());
    // The globe reports at its third frame (a second report would find no listener left).
    frames(5);
    platform::Event start(sky::GlobeScene::RENDER_START);
    home->planetNavi()->dispatchEvent(start);
    // After 400 ms the cover must be gone while the banner still waits out its 0.5 s delay. With
    // the next 600 ms a full second has passed, more than the 0.8 s of delay and fade together.
    advance(400.0);
    EXPECT_DOUBLE_EQ(home->cover()->alpha(), 0.0);
    EXPECT_DOUBLE_EQ(home->bottomContainer()->alpha(), 0.0);
    advance(600.0); // 0.5 s delay, 0.3 s fade, and the frame a tween waits for
    EXPECT_DOUBLE_EQ(home->bottomContainer()->alpha(), 1.0);

    home->onFadeOutStart();
    home->onFadeOutComplete();
    EXPECT_FALSE(home->planetNavi());
    home->destruct();
    stage().removeChild(home.get());
    home->die();
}

// Before the start-up load has made the cache.
class NoCachePlanetNaviPageTest : public PlanetNaviPageTest {
protected:
    bool makeCache() const override { return false; }
};

// A missing cache has the same effect as a cache without candidates: no uid, no banner container
// and zero offsets. The action bar does not depend on it and shows the logo instead of a back
// button.
TEST_F(NoCachePlanetNaviPageTest, WithoutACacheThereIsNoBannerAndTheGlobeIsCentred)
{
    const auto page = openHome();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->showBanner());
    EXPECT_FALSE(page->bottomContainer());
    EXPECT_TRUE(page->bannerUid().isEmpty());
    ASSERT_TRUE(page->planetNavi());
    EXPECT_DOUBLE_EQ(page->planetNavi()->offsetY(), 0.0);
    EXPECT_DOUBLE_EQ(page->planetNavi()->tiltOffset(), 0.0);
    EXPECT_TRUE(page->actionBarState.showLogo);
    EXPECT_FALSE(page->actionBarState.showBackBt);
}

} // namespace
