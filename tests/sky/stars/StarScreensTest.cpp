// The star detail page of Sirius written as PNG files into the build folder (screenshots/), at
// two phone sizes: the record travels as navigation data, which the host's --nav cannot give.
#include "app/data/Model.h"
#include "app/support/ShellTest.h"
#include "sky/stars/StarRecordData.h"
#include "sky/stars/SunDetailPage.h"
#include "toolkit/layout/LayoutGroup.h"

#include <QDir>
#include <QImage>

using namespace sky;

namespace {

template <int W, int H>
class StarScreens : public apptest::ShellTest {
protected:
    double shortSide() const override { return W; }
    double longSide() const override { return H; }

    void shootSirius()
    {
        bind<SunDetailPage>(QStringLiteral("SUN_DETAIL"));
        advance(600.0);
        settle();
        const std::optional<app::StarVO> sirius = app::Model::getInstance().getStarVOByNameOV(QStringLiteral("Sirius"));
        ASSERT_TRUE(sirius);
        open(QStringLiteral("SUN_DETAIL"), QVariantMap {{StarRecordData::KEY, StarRecordData::toVariant(*sirius)}});
        frames(40);
        auto* page = dynamic_cast<SunDetailPage*>(pageStack().currentPage().get());
        ASSERT_TRUE(page && page->column());
        // The headline and the rank, distance and size rows stand inside the screen.
        const auto& items = page->column()->items();
        ASSERT_EQ(items.size(), 6u);
        EXPECT_LT(items[3]->localToGlobal({0.0, items[3]->height()}).y(), H);
        const QImage image = runtime->renderToImage(1.0);
        EXPECT_EQ(image.size(), QSize(W, H));
        QDir().mkpath(QStringLiteral("screenshots"));
        EXPECT_TRUE(image.save(QStringLiteral("screenshots/sun-detail-sirius-%1x%2.png").arg(W).arg(H)));
    }
};

using StarScreensTest = StarScreens<640, 920>;
using StarScreensSmallTest = StarScreens<480, 800>;

TEST_F(StarScreensTest, SiriusDetail)
{
    shootSirius();
}

TEST_F(StarScreensSmallTest, SiriusDetail)
{
    shootSirius();
}

} // namespace
