/*
 * Opens the location popup through the router, with small test pages standing in for its targets,
 * and checks its wording and where its two buttons lead. The id of the owner page travels with the
 * popup's navigation data: it selects the text, is handed on to the map page, and names the page
 * that OK opens. Navigation finishes over several frames, so a test settles after each step before
 * it looks at the page or popup on top.
 */
#include "sky/location/LocationPopup.h"

#include "app/nav/Popups.h"
#include "app/pages/PopupStackItem.h"
#include "app/records/PopupClass.h"
#include "app/shell/BlueButton.h"
#include "app/widgets/TextItem.h"
#include "platform/core/Error.h"
#include "sky/SkyClasses.h"
#include "sky/location/LocationButton.h"
#include "sky/support/SkyShellTest.h"

#include <gtest/gtest.h>

using sky::LocationPopup;

namespace {

class LocationPopupTest : public skytest::SkyShellTest {
protected:
    void SetUp() override
    {
        SkyShellTest::SetUp();
        sky::SkyClasses::bind();
        // These two bindings come after SkyClasses::bind so that the test pages take the place of
        // any real page bound for the same ids.
        bind<apptest::TestPage<6>>(QStringLiteral("MAP"));
        bind<apptest::TestPage<7>>(QStringLiteral("ISS_PASSES"));
        waitForStartupPage();
        open(QStringLiteral("TEASER"));
    }
    void TearDown() override
    {
        // The binding is static and goes by class name, so an empty one replaces it here to keep
        // it from reaching into later tests.
        app::PopupClass::bind(LocationPopup::CLASS_NAME, app::PopupClass());
        SkyShellTest::TearDown();
    }
    // Gives null both when no popup is open and when the open one is of another type. The pointer
    // is borrowed from the popup stack and must not be used once the popup has closed.
    LocationPopup* shownPopup()
    {
        const app::PopupStackItemPtr item = popupStack().popupItem(popupStack().currentId());
        return item ? dynamic_cast<LocationPopup*>(item->popup().get()) : nullptr;
    }
    LocationPopup* openPopup(const QString& owner)
    {
        router().navToPopup(QStringLiteral("LOCATION"), QVariantMap {{QStringLiteral("ownerId"), owner}});
        settle();
        return shownPopup();
    }
    template <int N>
    const apptest::TestPage<N>* shownPage()
    {
        return dynamic_cast<const apptest::TestPage<N>*>(pageStack().currentPage().get());
    }
};

TEST_F(LocationPopupTest, AsksForThePlaceInTheOwnersWording)
{
    struct Case {
        const char* owner;
        QString text;
    };
    // ISS_VIEW has a wording of its own; the other two owners share the general one.
    const Case cases[] = {
        {"ISS_VIEW", LocationPopup::ISS_VIEW_TEXT},
        {"ISS_PASSES", LocationPopup::GENERAL_TEXT},
        {"STARS_VIEW", LocationPopup::GENERAL_TEXT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.owner);
        LocationPopup* popup = openPopup(QString::fromLatin1(c.owner));
        ASSERT_TRUE(popup);
        // The order of the items is part of the check: the text comes first and the location
        // button directly below it.
        const auto text = std::dynamic_pointer_cast<app::TextItem>(popup->window()->items().at(0));
        ASSERT_TRUE(text);
        EXPECT_EQ(text->text(), c.text);
        EXPECT_EQ(text->styleId(), QStringLiteral("h2"));
        EXPECT_EQ(popup->window()->items().at(1), popup->locationButton());
        // The popup is closed before the next round, so that shownPopup finds the new owner's
        // popup and not this one.
        router().navToInternal(QStringLiteral("popupCloseRequest"));
        settle();
    }
}

TEST_F(LocationPopupTest, TheLocationButtonOpensTheMapForTheOwnerAndCloses)
{
    LocationPopup* popup = openPopup(QStringLiteral("ISS_PASSES"));
    ASSERT_TRUE(popup);
    tap(*popup->locationButton());
    tap(*popup->locationButton()); // a second tap before the map opens asks for nothing more
    settle();
    const auto* map = shownPage<6>();
    ASSERT_TRUE(map);
    EXPECT_EQ(map->navData->value(QStringLiteral("ownerId")).toString(), QStringLiteral("ISS_PASSES"));
    EXPECT_FALSE(router().isPopupVisible());
    // Counting creations in the log catches a map page that was made twice, which looking at the
    // current page alone would miss.
    EXPECT_EQ(apptest::timeLog().count(QStringLiteral("create MAP")), 1);
}

TEST_F(LocationPopupTest, OkOpensTheOwnerPageAndCloses)
{
    LocationPopup* popup = openPopup(QStringLiteral("SETTINGS"));
    ASSERT_TRUE(popup);
    tap(*popup->okButton());
    settle();
    const auto* owner = shownPage<4>();
    ASSERT_TRUE(owner);
    // The owner page is opened without navigation data, unlike the map, which needs the owner's
    // id.
    EXPECT_FALSE(owner->navData.has_value());
    EXPECT_FALSE(router().isPopupVisible());
}

TEST_F(LocationPopupTest, RequiresTheOwner)
{
    // The error reaches the caller directly from navToPopup. It is caught by hand because the test
    // compares its text, not just its type.
    try {
        router().navToPopup(QStringLiteral("LOCATION"), QVariantMap {});
        ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.text(), QStringLiteral("LocationPopup requires an init Object with the property 'ownerId'"));
    }
    settle();
    EXPECT_FALSE(router().isPopupVisible());
    // A failed opening must also give navigation free again, or the user could go nowhere
    // afterwards.
    EXPECT_FALSE(router().isNavBlocked());
}

} // namespace
