// The welcome page: the start button waits for the tick, stores the choice once and opens the
// home page once.

#include "content/settings/AppPagesFixture.h"

#include "app/controls/CheckBox.h"
#include "app/shell/BlueButton.h"
#include "content/welcome/WelcomePage.h"

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

namespace {

using content::WelcomePage;

class WelcomePageTest : public contenttest::AppPagesFixture {
protected:
    void SetUp() override
    {
        AppPagesFixture::SetUp();
        bind<WelcomePage>(QStringLiteral("WELCOME"));
        open(QStringLiteral("WELCOME"));
        page = std::dynamic_pointer_cast<WelcomePage>(pageStack().currentPage());
        ASSERT_TRUE(page);
    }
    std::shared_ptr<WelcomePage> page;
};

TEST_F(WelcomePageTest, StartWaitsForTheTick)
{
    EXPECT_FALSE(page->startButton()->enabled());
    tap(*page->startButton());
    EXPECT_EQ(pageStack().currentPage(), page) << "not ticked: the tap does nothing";
    EXPECT_FALSE(userData().isContentHidden(QStringLiteral("WELCOME")));

    tap(*page->checkBox());
    EXPECT_TRUE(page->accepted());
    EXPECT_TRUE(page->startButton()->enabled());
    tap(*page->checkBox());
    EXPECT_FALSE(page->accepted());
    EXPECT_FALSE(page->startButton()->enabled()) << "unticking disables the button again";
    tap(*page->startButton());
    EXPECT_EQ(pageStack().currentPage(), page);
}

TEST_F(WelcomePageTest, StartStoresTheChoiceAndOpensTheHomePageOnce)
{
    tap(*page->checkBox());
    ASSERT_TRUE(page->startButton()->enabled());
    // Two taps before the page has left.
    const QPointF centre =
        page->startButton()->localToGlobal({page->startButton()->width() / 2.0, page->startButton()->height() / 2.0});
    for (int i = 0; i < 2; ++i) {
        press(centre.x(), centre.y());
        frames(1);
        release(centre.x(), centre.y());
        frames(1);
    }
    settle();
    EXPECT_EQ(apptest::timeLog().count(QStringLiteral("create PLANET_NAVI")), 1);
    EXPECT_EQ(pageStack().currentPage()->pageId(), QStringLiteral("PLANET_NAVI"));
    EXPECT_TRUE(userData().isContentHidden(QStringLiteral("WELCOME")));
    EXPECT_EQ(userData().hiddenContents().count(QStringLiteral("WELCOME")), 1);
    EXPECT_TRUE(settingsFile().contains("WELCOME")) << "the next start skips the welcome page";
}

TEST_F(WelcomePageTest, TheBarShowsTheLogoOnly)
{
    EXPECT_TRUE(page->actionBarState.showLogo);
    EXPECT_FALSE(page->actionBarState.showBackBt);
    EXPECT_FALSE(page->actionBarState.showMenuBt);
}

// The page unticked and ticked at two screen sizes, written for people to look at.
template <int W, int H>
class WelcomeScreenshotTest : public contenttest::AppPagesFixture {
protected:
    double shortSide() const override { return W; }
    double longSide() const override { return H; }
    void SetUp() override
    {
        AppPagesFixture::SetUp();
        bind<WelcomePage>(QStringLiteral("WELCOME"));
        open(QStringLiteral("WELCOME"));
    }
    void shoot(const QString& name)
    {
        QDir().mkpath(QStringLiteral(LUMESTA_SCREENSHOT_DIR));
        const QImage image = runtime->renderToImage(1.0);
        EXPECT_EQ(image.width(), W);
        EXPECT_TRUE(
            image.save(QStringLiteral("%1/welcome-%2-%3x%4.png").arg(LUMESTA_SCREENSHOT_DIR, name).arg(W).arg(H)));
    }
    void run()
    {
        const auto page = std::dynamic_pointer_cast<WelcomePage>(pageStack().currentPage());
        ASSERT_TRUE(page);
        frames(30);
        shoot(QStringLiteral("unticked"));
        tap(*page->checkBox());
        frames(30);
        EXPECT_TRUE(page->startButton()->enabled());
        shoot(QStringLiteral("ticked"));
    }
};

using Welcome640 = WelcomeScreenshotTest<640, 920>;
using Welcome480 = WelcomeScreenshotTest<480, 800>;
TEST_F(Welcome640, Screens)
{
    run();
}
TEST_F(Welcome480, Screens)
{
    run();
}

} // namespace
