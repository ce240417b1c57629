// The shell: the action bar's states, the side menu's rows, taps and slide.
#include "app/nav/Links.h"
#include "app/shell/ActionBar.h"
#include "app/shell/ActionbarBackBt.h"
#include "app/shell/ActionbarMenuBt.h"
#include "app/shell/BlueButton.h"
#include "app/shell/Sidemenu.h"
#include "app/shell/SidemenuItem.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/TextItem.h"
#include "platform/filters/GlowFilter.h"
#include "toolkit/skins/LayoutSkin.h"

#include <QImage>

using namespace app;

namespace {

// A start-up page as the main class shows it: the logo, no buttons.
class LogoPage : public PageBase {
    // The constructor call covers the title and both button flags; the logo flag is set on its own
    // afterwards, because a new state value replaces the whole old one.
    void createPageContent(const std::optional<QVariantMap>&) override
    {
        actionBarState = ActionBarStateVO(QString(), false, false);
        actionBarState.showLogo = true;
    }
};

class ShellViewTest : public apptest::ShellTest {
protected:
    // The binding comes before the base set-up, so a STARTUP page opened from there on is already
    // the logo page. The 600 ms and settle() then let that page arrive, and each test begins with
    // its bar state applied.
    void SetUp() override
    {
        bind<LogoPage>("STARTUP");
        ShellTest::SetUp();
        advance(600.0);
        settle();
    }
    ActionBar& bar() { return *view->mainView()->actionBar(); }
    // Returns a copy of the first glow in the button clip's filter list; filters of another type
    // give a null pointer from get_if and are passed over. The result is empty when there is no
    // glow, and the tests dereference it unchecked, so they call it only where a glow must be
    // there.
    std::optional<platform::GlowFilter> menuGlow()
    {
        for (const auto& f : bar().menuBt()->clip()->filters())
            if (const auto* glow = std::get_if<platform::GlowFilter>(&f))
                return *glow;
        return std::nullopt;
    }
};

TEST_F(ShellViewTest, StartupShowsTheLogoAndNoButtons)
{
    // The bar as a whole is enabled here although both buttons are off: the two settings are
    // separate, and only a popup turns the bar itself off.
    EXPECT_TRUE(bar().enabled());
    EXPECT_EQ(bar().logo()->alpha(), 1.0);
    EXPECT_FALSE(bar().title()->visible());
    EXPECT_FALSE(bar().menuBt()->enabled());
    EXPECT_FALSE(bar().backBt()->enabled());
}

TEST_F(ShellViewTest, BackIsOffWhileTheHistoryIsEmpty)
{
    open("SETTINGS"); // hidden from history: the history stays empty
    ASSERT_TRUE(router().historyIds().isEmpty());
    EXPECT_TRUE(bar().menuBt()->enabled());
    EXPECT_FALSE(bar().backBt()->enabled());
    EXPECT_EQ(bar().title()->alpha(), 1.0);
    // Unlike SETTINGS these pages are recorded, so by the time TEASER is shown there is a page to
    // go back to.
    open("PLANET_NAVI");
    open("TEASER");
    EXPECT_TRUE(bar().backBt()->enabled());
    EXPECT_TRUE(bar().backBt()->clip()->visible());
}

TEST_F(ShellViewTest, APopupFadesTheBarAndDimsTheMenuButton)
{
    open("PLANET_NAVI");
    open("TEASER");
    // The starting colour is checked first, so the later change to grey and back is known to come
    // from the popup.
    ASSERT_EQ(menuGlow()->color, StyleDefinition::LIGHT_BLUE);
    router().alert("Hallo");
    // The fades run on frames, and the checks below compare end values, so the frames must pass
    // first.
    frames(30);
    EXPECT_FALSE(bar().enabled());
    EXPECT_FALSE(bar().title()->visible());
    EXPECT_FALSE(bar().backBt()->clip()->visible());
    EXPECT_FALSE(bar().backBt()->caption()->visible());
    // The menu button is the one part that stays in sight under a popup: its clip only drops to
    // 0.3, while title and back button become invisible.
    EXPECT_NEAR(bar().menuBt()->clip()->alpha(), 0.3, 1e-9);
    EXPECT_EQ(menuGlow()->color, StyleDefinition::DARK_GREY);
    // The blur follows the screen scaling, the strength does not: with a scaling of 2 the blur
    // would be 8 and the strength still 20.
    EXPECT_NEAR(menuGlow()->blurX, 4.0 * StyleDefinition::SCALING(), 1e-9);
    EXPECT_EQ(menuGlow()->strength, 20.0);

    router().navToInternal(NavRouter::POPUP_CLOSE_REQUEST);
    frames(30);
    EXPECT_TRUE(bar().enabled());
    EXPECT_EQ(bar().title()->alpha(), 1.0);
    EXPECT_TRUE(bar().backBt()->clip()->visible());
    EXPECT_EQ(bar().menuBt()->clip()->alpha(), 1.0);
    EXPECT_EQ(menuGlow()->color, StyleDefinition::LIGHT_BLUE);
}

TEST_F(ShellViewTest, EnablingTwiceFadesOnce)
{
    open("PLANET_NAVI");
    // 0.5 serves as a marker. The bar is already enabled, so a second call that started the fade
    // again would bring the title to 1.0 within the 30 frames.
    bar().title()->setAlpha(0.5);
    bar().setEnabled(true);
    frames(30);
    EXPECT_EQ(bar().title()->alpha(), 0.5);
}

// A long title (an article's headline) is set smaller so that it stays on its line, clear of
// both buttons; a short one keeps the style's size, also after a long one.
TEST_F(ShellViewTest, ATitleStaysClearOfTheButtons)
{
    open("PLANET_NAVI");
    open("TEASER");
    // Title and buttons have different parents, so their edges can be compared only after
    // conversion to stage coordinates.
    const auto globalX = [](const platform::DisplayObject& object, double x) {
        return object.localToGlobal(QPointF(x, 0.0)).x();
    };
    const double menuRight = globalX(*bar().menuBt(), bar().menuBt()->width());
    const double backLeft = globalX(*bar().backBt(), 0.0);
    const std::vector<std::pair<QString, bool>> cases {
        {"News", false},
        {"Was ist Lumesta? Ein Portal für junge Forscher", true},
        {"Einstellungen", false},
    };
    // All the cases go through the same bar in this order, so the last short title also shows that
    // the smaller size of the one before it is not kept.
    for (const auto& [title, smaller] : cases) {
        ActionBarStateVO state(title, true, true);
        bar().setState(state);
        const platform::TextFieldPtr& field = bar().title()->textField();
        ASSERT_TRUE(field);
        EXPECT_EQ(bar().title()->text().contains("<font size="), smaller) << title.toStdString();
        EXPECT_EQ(field->numLines(), 1) << title.toStdString();
        // The field may be wider than its text, so the text's own span is worked out from the
        // middle, as the text is centred. A field from 100 to 500 with 300 of text has its middle
        // at 300 and its text from 150 to 450.
        const double middle = globalX(*field, field->width() / 2.0);
        const double half = field->textWidth() / 2.0;
        EXPECT_GE(middle - half, menuRight) << title.toStdString();
        EXPECT_LE(middle + half, backLeft) << title.toStdString();
    }
}

TEST_F(ShellViewTest, MenuRowsFollowTheEntriesAndATapOpensItsPage)
{
    const Sidemenu& menu = *view->sidemenu();
    QStringList captions;
    for (const auto& row : menu.rows())
        captions.append(row->caption());
    // The entry list can hold nulls. They get no row, so the row indices used below count real
    // entries only.
    QStringList expected;
    for (const auto& entry : Links::sideMenuEntries())
        if (entry)
            expected.append(entry->title);
    EXPECT_EQ(captions, expected);
    EXPECT_EQ(menu.rows()[6]->ico(), "SidemenuSettingsIconAsset");
    EXPECT_EQ(menu.rows()[0]->ico(), "ArrowAsset");

    open("PLANET_NAVI");
    router().navToInternal(NavRouter::MENU_TOGGLE_REQUEST);
    frames(30);
    ASSERT_TRUE(router().isMenuVisible());
    // main view at 0.8 x the short side, menu at 0
    EXPECT_NEAR(view->mainView()->x(), 0.8 * shortSide(), 1e-9);
    EXPECT_EQ(view->sidemenu()->x(), 0.0);

    const auto& tavrel = menu.rows()[1];
    const QPointF p = tavrel->localToGlobal({tavrel->width() / 2, tavrel->height() / 2});
    // A press that becomes a drag of the list does not navigate.
    press(p.x(), p.y());
    frames(2);
    // The finger moves 30 down before it lifts, which turns the press into a drag although it
    // began on a row.
    move(p.x(), p.y() + 30);
    frames(2);
    release(p.x(), p.y() + 30);
    frames(40);
    EXPECT_TRUE(router().isMenuVisible());
    EXPECT_EQ(pageStack().currentId(), "PLANET_NAVI");
    // A tap does.
    frames(60);
    // The drag may have moved the list, so the row's place is worked out again instead of reusing
    // the first point.
    const QPointF q = tavrel->localToGlobal({tavrel->width() / 2, tavrel->height() / 2});
    press(q.x(), q.y());
    release(q.x(), q.y());
    // The menu counts as hidden directly after the release, whereas the page change needs time,
    // hence settle() before the next checks.
    EXPECT_FALSE(router().isMenuVisible());
    settle();
    EXPECT_EQ(pageStack().currentId(), "TEASER");
    EXPECT_EQ(view->mainView()->x(), 0.0);
}

// Rows and blue buttons: a press while enabled shows the skin's pressed look until the release
// anywhere on the stage; disabling dims caption and icon and ends the look at once; a new caption
// keeps each one's form (the row's in bold).
TEST_F(ShellViewTest, RowsAndBlueButtonsShowThePressedLookAndDimWhileDisabled)
{
    struct Case {
        std::shared_ptr<SkinButton> button;
        double dimmed;
        QString shown;
    };
    const Case cases[] = {
        {platform::create<BlueButton>(200, QStringLiteral("OK")), 0.4, QStringLiteral("Neu")},
        {platform::create<SidemenuItem>(QString(), QStringLiteral("Zeile"), QStringLiteral("TEASER"), std::nullopt),
         0.5, QStringLiteral("<b>Neu</b>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown.toStdString());
        stage().addChild(c.button);
        c.button->setWidth(200);
        // The layout is run by hand so that the size is valid now; the press point in the middle
        // is computed from it.
        c.button->updateLayout();
        const auto& skin = c.button->backgroundSkin();
        ASSERT_TRUE(skin);
        const QPointF mid = c.button->localToGlobal({c.button->width() / 2, c.button->height() / 2});
        press(mid.x(), mid.y());
        EXPECT_TRUE(skin->hover());
        // The point lies off the 200 wide button, so the release has to be noticed through the
        // stage.
        release(600, 900);
        EXPECT_FALSE(skin->hover());

        press(mid.x(), mid.y());
        c.button->setEnabled(false);
        EXPECT_FALSE(skin->hover());
        release(mid.x(), mid.y());
        // Without this check an empty list would let the loop below pass without comparing
        // anything.
        ASSERT_FALSE(c.button->layoutChildren().empty());
        for (const auto& part : c.button->layoutChildren())
            EXPECT_EQ(part->alpha(), c.dimmed);
        press(mid.x(), mid.y());
        EXPECT_FALSE(skin->hover());
        release(mid.x(), mid.y());

        c.button->setEnabled(true);
        for (const auto& part : c.button->layoutChildren())
            EXPECT_EQ(part->alpha(), 1.0);
        c.button->setCaption(QStringLiteral("Neu"));
        EXPECT_EQ(c.button->caption(), "Neu");
        // The caption is taken as the last layout child, so an icon has to come before it.
        // caption() gives the plain string, while this item's text includes the bold tags of a
        // row.
        const auto caption = std::dynamic_pointer_cast<TextItem>(c.button->layoutChildren().back());
        ASSERT_TRUE(caption);
        EXPECT_EQ(caption->text(), c.shown);
        // The button leaves the stage before the next case, whose press would otherwise meet two
        // buttons in the same place.
        stage().removeChild(c.button.get());
        c.button->die();
    }
}

TEST_F(ShellViewTest, TheMenuButtonTogglesTheMenu)
{
    open("PLANET_NAVI");
    const auto& bt = bar().menuBt();
    const QPointF p = bt->localToGlobal({bt->width() / 2, bt->height() / 2});
    press(p.x(), p.y());
    // The clip's last frame is the pressed look and frame 1 the resting one; frames count from 1.
    EXPECT_EQ(bt->clip()->currentFrame(), bt->clip()->totalFrames());
    release(p.x(), p.y());
    EXPECT_EQ(bt->clip()->currentFrame(), 1);
    EXPECT_TRUE(router().isMenuVisible());
}

// Pure black pixels inside the page area (below the bar) of the rendered stage.
int blackPixelsInPageArea(const QImage& image, double barHeight)
{
    int count = 0;
    // Starts at the first full row below the bar: a height of 80.5 gives 80 + 1 = 81. The mask
    // further down drops the alpha byte, so fully transparent black counts as well.
    for (int y = static_cast<int>(barHeight) + 1; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == 0)
                ++count;
    return count;
}

TEST_F(ShellViewTest, APageChangeAndTheClosingMenuNeverUncoverBlack)
{
    bind<apptest::TestPage<1>>("SETTINGS");
    bind<apptest::TestPage<2>>("CONTENT");
    open("SETTINGS");
    const double barHeight = bar().height();
    // Times from the request: the old page sliding out, the loading strip
    // alone, the new page sliding in.
    router().navToPage("CONTENT", QVariantMap {{"uid", "a"}});
    // The times are counted from the request, but advance() takes a step, so the difference is
    // passed: 650, then 170, 60, 120 and 100.
    double at = 0.0;
    for (const double ms : {650.0, 820.0, 880.0, 1000.0, 1100.0}) {
        advance(ms - at);
        at = ms;
        EXPECT_EQ(blackPixelsInPageArea(runtime->renderToImage(), barHeight), 0) << "at " << ms << " ms";
    }
    settle();

    // A page request closes the menu, waits for it and then changes the page.
    router().showMenu();
    // Gives the menu time to slide open, so that the request finds an open menu to close.
    advance(400);
    router().navToPage("SETTINGS");
    at = 0.0;
    for (const double ms : {100.0, 200.0, 300.0, 1150.0, 1350.0, 1500.0}) {
        advance(ms - at);
        at = ms;
        EXPECT_EQ(blackPixelsInPageArea(runtime->renderToImage(), barHeight), 0) << "menu closing, at " << ms << " ms";
    }
}

} // namespace
