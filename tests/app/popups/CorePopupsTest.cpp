// The core popups through the real router, stacks and shell, tapped with the pointer.
#include "app/popups/CorePopups.h"
#include "app/controls/BusyBox.h"
#include "app/pages/PageStackItem.h"
#include "app/popups/AlertPopup.h"
#include "app/popups/BusyPopup.h"
#include "app/popups/ConfirmPopup.h"
#include "app/popups/NoConnectionPopup.h"
#include "app/popups/PlanetNaviHelpPopup.h"
#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"

#include "platform/core/Error.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/ToolkitSettings.h"

#include <functional>

using namespace app;

namespace {

class CorePopupsTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        CorePopups::bind();
        advance(600.0);
        settle();
        open("PLANET_NAVI");
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        for (const QString name :
             {"AlertPopup", "ConfirmPopup", "NoConnectionPopup", "BusyPopup", "PlanetNaviHelpPopup"})
            PopupClass::bind(name, PopupClass());
    }

    PopupBasePtr shownPopup()
    {
        const PopupStackItemPtr item = popupStack().popupItem(popupStack().currentId());
        return item ? item->popup() : nullptr;
    }
    template <class T>
    std::shared_ptr<T> shown()
    {
        return std::dynamic_pointer_cast<T>(shownPopup());
    }
    static std::vector<std::shared_ptr<BlueButton>> buttons(const PopupBase& popup)
    {
        std::vector<std::shared_ptr<BlueButton>> all;
        if (popup.window())
            for (const auto& item : popup.window()->items())
                if (auto b = std::dynamic_pointer_cast<BlueButton>(item))
                    all.push_back(b);
        return all;
    }
    static QStringList captions(const PopupBase& popup)
    {
        QStringList all;
        for (const auto& b : buttons(popup))
            all.append(b->caption());
        return all;
    }
    static QString message(const PopupBase& popup)
    {
        const auto text = std::dynamic_pointer_cast<TextItem>(popup.window()->items().front());
        return text ? text->text() : QString();
    }
    // A tap with the pointer in the middle of the object.
    void tap(const platform::DisplayObject& object)
    {
        const QPointF at = object.localToGlobal({object.width() / 2, object.height() / 2});
        press(at.x(), at.y());
        release(at.x(), at.y());
    }
    void tapButton(int index)
    {
        const PopupBasePtr popup = shownPopup();
        ASSERT_NE(popup, nullptr);
        const auto all = buttons(*popup);
        ASSERT_GT(static_cast<int>(all.size()), index);
        tap(*all[static_cast<std::size_t>(index)]);
    }
    double shownAlpha(const QString& id) { return popupStack().popupItem(id)->displayObject()->alpha(); }
};

TEST_F(CorePopupsTest, AnAlertWithATargetClosesAndThenOpensThatPageBackwards)
{
    router().alert("Gespeichert", "SETTINGS");
    settle();
    ASSERT_NE(shown<AlertPopup>(), nullptr);
    EXPECT_EQ(message(*shownPopup()), "Gespeichert");
    tapButton(0);
    EXPECT_FALSE(router().isPopupVisible());
    frames(1);
    EXPECT_EQ(pageStack().pageItem("SETTINGS")->direction(), "ltr");
    settle();
    EXPECT_EQ(pageStack().currentId(), "SETTINGS");
    EXPECT_FALSE(router().isNavBlocked());
    EXPECT_EQ(popupStack().numChildren(), 0);
}

TEST_F(CorePopupsTest, CaptionsAndTextsAsGivenOrByDefault)
{
    const NavAction none = [] {};
    struct Case {
        const char* id;
        QVariantMap data;
        QStringList captions;
    };
    const std::vector<Case> cases {
        {"ALERT", {{"msg", "Hallo"}}, {"OK"}},
        {"ALERT", {{"msg", "Hallo"}, {"bt", "Weiter"}}, {"Weiter"}},
        {"CONFIRM", {{"msg", "Sicher?"}, {"funcToCall", QVariant::fromValue(none)}}, {"OK", "Abrechen"}},
        {"CONFIRM",
         {{"msg", "Sicher?"}, {"funcToCall", QVariant::fromValue(none)}, {"btOK", "Ja"}, {"btAbort", "Nein"}},
         {"Ja", "Nein"}},
        {"NO_CONNECTION",
         {{"msg", "Keine Verbindung"},
          {"funcToCall1", QVariant::fromValue(none)},
          {"funcToCall2", QVariant::fromValue(none)}},
         {"NOCHMAL VERSUCHEN", "APP SCHLIESSEN"}},
        {"PLANET_NAV_HELP", {}, {"OK"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        router().navToPopup(c.id, c.data);
        settle();
        ASSERT_NE(shownPopup(), nullptr);
        EXPECT_EQ(captions(*shownPopup()), c.captions);
        EXPECT_EQ(shownAlpha(c.id), 1.0);
    }
    // The router's own confirmation without captions.
    router().confirm("Wirklich löschen?", QString(), none);
    settle();
    ASSERT_NE(shown<ConfirmPopup>(), nullptr);
    EXPECT_EQ(captions(*shownPopup()), QStringList({"OK", "Abrechen"}));
    EXPECT_EQ(message(*shownPopup()), "Wirklich löschen?");
}

TEST_F(CorePopupsTest, TheBusyPopupShowsTheBoldDefaultWithoutWindowOrButton)
{
    for (const std::optional<QVariantMap>& data :
         {std::optional<QVariantMap>(), std::optional<QVariantMap>(QVariantMap {{"msg", ""}})}) {
        router().navToPopup("BUSY", data);
        settle();
        const auto busy = shown<BusyPopup>();
        ASSERT_NE(busy, nullptr);
        ASSERT_NE(busy->busyBox(), nullptr);
        EXPECT_EQ(busy->busyBox()->busyText(), "<b>Einen Moment bitte ...</b>");
        EXPECT_EQ(busy->window(), nullptr);
        EXPECT_EQ(busy->closeBt(), nullptr);
        // Centred in the popup.
        const double middle = busy->busyBox()->y() + busy->busyBox()->height() / 2;
        EXPECT_NEAR(middle, busy->height() / 2, 1.0);
    }
    router().navToPopup("BUSY", QVariantMap {{"msg", "Daten werden aktualisiert"}});
    settle();
    EXPECT_EQ(shown<BusyPopup>()->busyBox()->busyText(), "<b>Daten werden aktualisiert</b>");
    // It stays until something closes it.
    advance(10000);
    EXPECT_EQ(popupStack().currentId(), "BUSY");
}

TEST_F(CorePopupsTest, AnAlertOverTheBusyPopupRemovesItAtOnceAndFadesIn)
{
    router().navToPopup("BUSY");
    settle();
    const PopupBasePtr busy = shownPopup();
    router().alert("Daten wurden erfolgreich aktualisiert");
    EXPECT_TRUE(busy->isDestructed());
    EXPECT_EQ(busy->parent(), nullptr);
    EXPECT_TRUE(router().isPopupVisible());
    frames(25);
    EXPECT_LT(shownAlpha("ALERT"), 0.5);
    settle();
    EXPECT_EQ(shownAlpha("ALERT"), 1.0);
    ASSERT_NE(shown<AlertPopup>(), nullptr);
    EXPECT_EQ(message(*shownPopup()), "Daten wurden erfolgreich aktualisiert");
}

TEST_F(CorePopupsTest, AMissingKeyRaisesItsTextAndLeavesTheAppUsable)
{
    const NavAction none = [] {};
    struct Case {
        const char* id;
        QVariantMap data;
        const char* text;
    };
    const std::vector<Case> cases {
        {"ALERT", {}, "AlertPopup requires an init Object with the property 'msg'"},
        {"ALERT", {{"bt", "OK"}, {"msg", QVariant()}}, "AlertPopup requires an init Object with the property 'msg'"},
        {"CONFIRM", {}, "ConfirmPopup requires an init Object with the property 'msg'"},
        {"CONFIRM", {{"msg", "x"}}, "ConfirmPopup requires an init Object with the property 'funcToCall'"},
        {"NO_CONNECTION",
         {{"msg", "x"}, {"funcToCall1", QVariant::fromValue(none)}},
         "NoConnectionPopup requires an init Object with the property 'funcToCall2'"},
    };
    struct RouterCase {
        std::function<void()> open;
        const char* text;
    };
    // The router's operations without an action hand the popup none at all.
    const std::vector<RouterCase> routerCases {
        {[this] { router().confirm("x"); }, "ConfirmPopup requires an init Object with the property 'funcToCall'"},
        {[this] { router().noConnection("x", {}, [] {}); },
         "NoConnectionPopup requires an init Object with the property 'funcToCall1'"},
        {[this, none] { router().noConnection("x", none, {}); },
         "NoConnectionPopup requires an init Object with the property 'funcToCall2'"},
    };
    std::vector<RouterCase> all;
    for (const Case& c : cases)
        all.push_back({[this, c] { router().navToPopup(c.id, c.data); }, c.text});
    all.insert(all.end(), routerCases.begin(), routerCases.end());
    open("TEASER");
    for (const RouterCase& c : all) {
        SCOPED_TRACE(c.text);
        try {
            c.open();
            ADD_FAILURE() << "nothing raised";
        } catch (const platform::Error& e) {
            EXPECT_EQ(e.text(), c.text);
        }
        settle();
        EXPECT_FALSE(router().isPopupVisible());
        EXPECT_FALSE(toolkit::ToolkitSettings::isPopupVisible());
        EXPECT_FALSE(router().isNavBlocked());
        EXPECT_FALSE(popupStack().isTransitioning());
    }
    // From the event loop the text is reported.
    platform::ErrorBoundary::clear();
    tweens().delayedCall(0.0, [this] { router().navToPopup("ALERT"); });
    frames(2);
    ASSERT_FALSE(platform::ErrorBoundary::reported().isEmpty());
    EXPECT_TRUE(platform::ErrorBoundary::reported().last().contains(
        "AlertPopup requires an init Object with the property 'msg'"));
    settle();
    EXPECT_FALSE(router().isPopupVisible());
    // Back works, and a good popup opens and closes.
    router().navToInternal(NavRouter::PAGE_BACK_REQUEST);
    settle();
    EXPECT_EQ(pageStack().currentId(), "PLANET_NAVI");
    router().alert("Geht wieder");
    settle();
    tapButton(0);
    settle();
    EXPECT_FALSE(router().isPopupVisible());
    EXPECT_FALSE(router().isNavBlocked());
}

TEST_F(CorePopupsTest, AConfirmationWhoseActionOpensTheAlertLeavesTheAlertShown)
{
    for (const bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose);
        int ran = 0;
        router().confirm(
            "Daten zurücksetzen?", QString(),
            [&] {
                ++ran;
                router().alert("Daten wurden zurück gesetzt");
            },
            autoClose);
        settle();
        const PopupBasePtr confirm = shownPopup();
        tapButton(0);
        EXPECT_EQ(ran, 1);
        EXPECT_TRUE(confirm->isDestructed());
        settle();
        ASSERT_NE(shown<AlertPopup>(), nullptr);
        EXPECT_EQ(message(*shownPopup()), "Daten wurden zurück gesetzt");
        EXPECT_TRUE(router().isPopupVisible());
        advance(2000);
        EXPECT_EQ(popupStack().currentId(), "ALERT");
        tapButton(0);
        settle();
    }
}

TEST_F(CorePopupsTest, AConfirmationClosesOnOkOnlyWithAutoClose)
{
    int ran = 0;
    router().confirm(
        "Sicher?", QString(), [&] { ++ran; }, true);
    settle();
    tapButton(0);
    EXPECT_EQ(ran, 1);
    EXPECT_FALSE(router().isPopupVisible());
    settle();

    router().confirm(
        "Sicher?", QString(), [&] { ++ran; }, false);
    settle();
    tapButton(0);
    EXPECT_EQ(ran, 2);
    settle();
    EXPECT_EQ(popupStack().currentId(), "CONFIRM");
    // Abort closes, then opens the target backwards.
    router().confirm("Sicher?", QStringLiteral("SETTINGS"), [&] { ++ran; });
    settle();
    tapButton(1);
    EXPECT_FALSE(router().isPopupVisible());
    settle();
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(pageStack().currentId(), "SETTINGS");
    EXPECT_EQ(pageStack().pageItem("SETTINGS")->direction(), "ltr");
}

// A hurried thumb: the popup has asked to close and fades out for 0.3 s, and a
// second tap lands on another of its buttons. A closing popup takes no taps.
TEST_F(CorePopupsTest, AClosingPopupTakesNoFurtherTaps)
{
    int reset = 0;
    router().confirm("Daten zurücksetzen?", QString(), [&] { ++reset; });
    settle();
    auto confirmButtons = buttons(*shownPopup());
    ASSERT_EQ(confirmButtons.size(), 2u);
    tap(*confirmButtons[1]); // "Abrechen"
    advance(100);
    tap(*confirmButtons[0]); // "OK" while fading out
    EXPECT_EQ(reset, 0);
    settle();
    EXPECT_FALSE(router().isPopupVisible());

    int retry = 0;
    int quit = 0;
    router().noConnection(
        "Keine Verbindung", [&] { ++retry; }, [&] { ++quit; });
    settle();
    auto failureButtons = buttons(*shownPopup());
    ASSERT_EQ(failureButtons.size(), 2u);
    tap(*failureButtons[0]);
    advance(150);
    tap(*failureButtons[1]);
    EXPECT_EQ(retry, 1);
    EXPECT_EQ(quit, 0);
    settle();
}

TEST_F(CorePopupsTest, RetryWhoseActionOpensTheBusyPopupLeavesItShown)
{
    int quit = 0;
    router().noConnection(
        "Keine Verbindung", [this] { router().navToPopup("BUSY"); }, [&] { ++quit; });
    settle();
    const PopupBasePtr failure = shownPopup();
    tapButton(0);
    EXPECT_TRUE(failure->isDestructed());
    settle();
    EXPECT_EQ(popupStack().currentId(), "BUSY");
    EXPECT_NE(shown<BusyPopup>(), nullptr);

    // "APP SCHLIESSEN" runs its action and closes.
    router().noConnection(
        "Keine Verbindung", [] {}, [&] { ++quit; });
    settle();
    tapButton(1);
    EXPECT_EQ(quit, 1);
    EXPECT_FALSE(router().isPopupVisible());
}

TEST_F(CorePopupsTest, TheGlobeHelpShowsTheHandBesideTheHint)
{
    router().navToPopup("PLANET_NAV_HELP");
    settle();
    const auto help = shown<PlanetNaviHelpPopup>();
    ASSERT_NE(help, nullptr);
    const auto row = std::dynamic_pointer_cast<toolkit::LayoutGroup>(help->window()->items().front());
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->items().size(), 2u);
    const auto handBox = row->items()[0];
    const auto hint = std::dynamic_pointer_cast<TextItem>(row->items()[1]);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->text(), PlanetNaviHelpPopup::HINT);
    EXPECT_EQ(hint->styleId(), "h2");
    const double p = StyleDefinition::PADDING();
    const double handWidth = platform::NamedGraphics::create("PlanetNaviHelpAsset")->width();
    // The hint keeps at least half the window's width; the hand gives way first.
    const double windowInner = help->window()->width() - help->window()->spacingH();
    EXPECT_GE(hint->width(), help->window()->width() / 2 - 0.1);
    EXPECT_LE(handBox->width(), handWidth * StyleDefinition::SCALING() + 0.05);
    EXPECT_GT(handBox->width(), 0.0);
    EXPECT_NEAR(handBox->width() + 4 * p + hint->width(), windowInner, 0.1);
    EXPECT_NEAR(row->height(), hint->height(), 0.05);
    tapButton(0);
    EXPECT_FALSE(router().isPopupVisible());
    settle();
    EXPECT_EQ(popupStack().numChildren(), 0);
}

} // namespace
