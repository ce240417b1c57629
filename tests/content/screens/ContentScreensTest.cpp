// Screens of the content pages that a start option cannot reach, written as PNG files into
// the build folder (tests/content/screens/screenshots/) at two phone sizes: the article
// list with rows and empty, and the last slide of each feature introduction after a tap on
// its dot.

#include "content/articles/ListPage.h"
#include "content/hubs/TeaserPage.h"
#include "content/intro/HSlidePage.h"
#include "content/support/ContentPagesTest.h"

#include "app/controls/PaginationButton.h"

#include <QDir>
#include <QImage>

namespace {

template <int W, int H>
class ContentScreensTest : public contenttest::ContentPagesTest {
protected:
    double shortSide() const override { return W; }
    double longSide() const override { return H; }

    void shoot(const QString& name)
    {
        frames(40); // pictures and fades
        QDir().mkpath(LUMESTA_SCREENSHOT_DIR);
        const QImage image = runtime->renderToImage(1.0);
        EXPECT_EQ(image.width(), W);
        EXPECT_EQ(image.height(), H);
        EXPECT_TRUE(
            image.save(QStringLiteral("%1/content-%2x%3-%4.png").arg(LUMESTA_SCREENSHOT_DIR).arg(W).arg(H).arg(name)));
    }

    void lists()
    {
        QVariantMap infos = content::TeaserPage::buildListPageInfos();
        open(QStringLiteral("LIST"),
             QVariantMap {{QStringLiteral("catId"), QStringLiteral("2")}, {QStringLiteral("infos"), infos}});
        ASSERT_TRUE(shownPage<content::ListPage>());
        shoot(QStringLiteral("list-rows"));
        // A category the cache has no article of, with a header of its own.
        infos.insert(QStringLiteral("7"), infos.value(QStringLiteral("3")));
        open(QStringLiteral("LIST"),
             QVariantMap {{QStringLiteral("catId"), QStringLiteral("7")}, {QStringLiteral("infos"), infos}});
        ASSERT_TRUE(shownPage<content::ListPage>());
        shoot(QStringLiteral("list-empty"));
    }

    void lastSlides()
    {
        for (const char* owner : {"ISS_VIEW", "STARS_VIEW", "ISS_LIVE", "ISS_PASSES", "SUN_SLIDER", "ISS_POS"}) {
            open(QStringLiteral("H_SLIDE"), QVariantMap {{QStringLiteral("ownerId"), QString::fromUtf8(owner)}});
            const auto page = shownPage<content::HSlidePage>();
            ASSERT_TRUE(page) << owner;
            tap(*page->paginationItems().back());
            EXPECT_EQ(page->currentSubPage(), 2) << owner;
            shoot(QStringLiteral("hslide3-") + QString::fromUtf8(owner).toLower());
        }
    }
};

using Phone = ContentScreensTest<640, 920>;
using SmallPhone = ContentScreensTest<480, 800>;

TEST_F(Phone, ListsAndLastSlides)
{
    lists();
    lastSlides();
}

TEST_F(SmallPhone, ListsAndLastSlides)
{
    lists();
    lastSlides();
}

} // namespace
