// Screens of the shell written as PNG files into the build folder
// (tests/app/shell/screenshots/), at two phone sizes.
#include "app/controls/BusyBox.h"
#include "app/controls/CheckBox.h"
#include "app/controls/LayoutUtils.h"
#include "app/controls/ListItem.h"
#include "app/controls/PaginationButton.h"
#include "app/controls/SearchButton.h"
#include "app/controls/Switch.h"
#include "app/controls/TextInputItem.h"
#include "app/popups/CorePopups.h"
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/PageLogos.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "toolkit/skins/LayoutSkin.h"

#include <QDir>
#include <QImage>

using namespace app;

namespace {

// Pages showing every control of the app once: the small controls, then the box shapes and widgets.
template <int SHEET>
class ControlSheetPage : public PageBase {
public:
    void createPageContent(const std::optional<QVariantMap>&) override
    {
        const double p = StyleDefinition::PADDING();
        auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
        column->top = column->left = column->right = column->bottom = p;
        // The boxes that size themselves from a width at build time get the page's inner width.
        const double inner = StyleDefinition::SCALING() * 640.0 - 2 * p;
        if constexpr (SHEET == 1) {
            auto row = [&](std::vector<toolkit::LayoutItemPtr> items) {
                auto line = platform::create<toolkit::LayoutGroup>(nullptr, nullptr, QStringLiteral("h"), 2 * p);
                line->setItems(items);
                return line;
            };
            auto dots = std::vector<toolkit::LayoutItemPtr>();
            for (int i = 0; i < 4; ++i) {
                auto dot = platform::create<PaginationButton>();
                dot->setSelected(i == 1);
                dots.push_back(dot);
            }
            auto dotRow = row(dots);
            dotRow->gap = p;
            auto input = platform::create<TextInputItem>(QStringLiteral("Eingabe"), 300);
            input->setBackgroundSkin(platform::create<toolkit::LayoutSkin>(QStringLiteral("BlueButtonFondAsset")));
            auto disabled = platform::create<ListItem>(LinkVO(QStringLiteral("Ohne Ziel (aus)")));
            disabled->setEnabled(false);
            auto widthBox = platform::create<toolkit::LayoutItem>(inner, 10);
            auto busy = platform::create<BusyBox>(widthBox, QString());
            auto idle = platform::create<BusyBox>(widthBox, QStringLiteral("Balken aus"));
            idle->setBarEnabled(false);
            column->setItems(
                {row({platform::create<CheckBox>(true), platform::create<CheckBox>(false),
                      platform::create<Switch>(true), platform::create<Switch>(false),
                      platform::create<SearchButton>()}),
                 dotRow, input,
                 platform::create<ListItem>(LinkVO(QStringLiteral("Listeneintrag"), QStringLiteral("CONTENT"))),
                 disabled, busy, idle});
        } else {
            auto teaser = LayoutUtils::createTeaser(
                QStringLiteral("Teaser"),
                platform::create<TextItem>(QStringLiteral("Inhalt der Kachel"), QStringLiteral(".small")));
            auto columns = LayoutUtils::createColumns(LayoutUtils::createTeaser(QStringLiteral("Links"), nullptr),
                                                      LayoutUtils::createTeaser(QStringLiteral("Rechts"), nullptr));
            auto black = LayoutUtils::createBlackBox(
                inner, platform::create<TextItem>(QStringLiteral("Ein Text in der dunklen Box"), QString()));
            // A picture that cannot be had shows its backdrop (black at 0.5), at its own size in a row.
            auto pictureRow = platform::create<toolkit::LayoutGroup>(nullptr, nullptr, QStringLiteral("h"), 0.0);
            pictureRow->setItems(
                {platform::create<ImageItem>(QStringLiteral("app:/assets/images/none.png"), 300, 100, 0.5)});
            column->setItems({teaser, columns, black, pictureRow, platform::create<PageLogos>(QStringLiteral("100%"))});
        }
        setScrollPane(column);
    }
};

template <int W, int H>
class ScreenshotTest : public apptest::ShellTest {
protected:
    double shortSide() const override { return W; }
    double longSide() const override { return H; }
    void SetUp() override
    {
        ShellTest::SetUp();
        advance(600.0);
        settle();
        open("NEWS"); // a placeholder page with its bar state
    }
    void shoot(const QString& name)
    {
        QDir().mkpath(LUMESTA_SCREENSHOT_DIR);
        const QImage image = runtime->renderToImage(1.0);
        EXPECT_EQ(image.width(), W);
        EXPECT_EQ(image.height(), H);
        const QString file =
            QStringLiteral("%1/shell-%2x%3-%4.png").arg(LUMESTA_SCREENSHOT_DIR).arg(W).arg(H).arg(name);
        EXPECT_TRUE(image.save(file));
    }
    void popups()
    {
        CorePopups::bind();
        const NavAction none = [] {};
        const std::vector<std::pair<QString, QVariantMap>> shown {
            {"ALERT", {{"msg", "Daten wurden erfolgreich aktualisiert"}}},
            {"CONFIRM",
             {{"msg", "Sollen alle Einstellungen zurückgesetzt werden?"}, {"funcToCall", QVariant::fromValue(none)}}},
            {"NO_CONNECTION",
             {{"msg", "Keine Verbindung zum Internet."},
              {"funcToCall1", QVariant::fromValue(none)},
              {"funcToCall2", QVariant::fromValue(none)}}},
            {"BUSY", {}},
            {"PLANET_NAV_HELP", {}},
        };
        for (const auto& [id, data] : shown) {
            router().navToPopup(id, data);
            settle();
            shoot(QStringLiteral("popup-") + id.toLower());
            router().navToInternal(NavRouter::POPUP_CLOSE_REQUEST);
            settle();
        }
        for (const QString name :
             {"AlertPopup", "ConfirmPopup", "NoConnectionPopup", "BusyPopup", "PlanetNaviHelpPopup"})
            PopupClass::bind(name, PopupClass());
    }
    void controls()
    {
        bind<ControlSheetPage<1>>("APP_DATA");
        bind<ControlSheetPage<2>>("IMPRINT");
        open("APP_DATA");
        frames(30);
        shoot("controls");
        open("IMPRINT");
        frames(30);
        shoot("boxes");
    }
    // A page change back from the settings (about 1.2 s) at a quarter, half
    // and three quarters; the side menu closing under a back request.
    void changes()
    {
        open("SETTINGS");
        router().navToInternal(NavRouter::PAGE_BACK_REQUEST);
        double at = 0.0;
        for (const int percent : {25, 50, 75}) {
            advance(12.0 * percent - at);
            at = 12.0 * percent;
            shoot(QStringLiteral("change-%1").arg(percent));
        }
        settle();
        // The back request while the menu is open: the menu closes, then the page changes.
        open("SETTINGS");
        router().showMenu();
        frames(30);
        router().navToInternal(NavRouter::PAGE_BACK_REQUEST);
        at = 0.0;
        for (const int ms : {100, 200, 1150}) {
            advance(ms - at);
            at = ms;
            shoot(QStringLiteral("menu-closing-%1ms").arg(ms));
        }
        settle();
    }
    void run()
    {
        shoot("placeholder");
        router().showMenu();
        frames(30);
        shoot("sidemenu");
        router().hideMenu();
        frames(30);
        router().navToPopup("PLANET_NAV_HELP");
        frames(30);
        shoot("popup");
        router().navToInternal(NavRouter::POPUP_CLOSE_REQUEST);
        settle();
        router().navToPage("PRIVACY_POLICY");
        for (int i = 0; i < 120 && !view->mainView()->loadingLayer()->visible(); ++i)
            frames(1);
        shoot("loading");
        settle();
    }
};

using Screens640 = ScreenshotTest<640, 920>;
using Screens480 = ScreenshotTest<480, 800>;

TEST_F(Screens640, Shell)
{
    run();
}

TEST_F(Screens480, Shell)
{
    run();
}

TEST_F(Screens640, PageChange)
{
    changes();
}

TEST_F(Screens640, Popups)
{
    popups();
}

TEST_F(Screens480, Popups)
{
    popups();
}

TEST_F(Screens640, Controls)
{
    controls();
}

TEST_F(Screens480, Controls)
{
    controls();
}

} // namespace
