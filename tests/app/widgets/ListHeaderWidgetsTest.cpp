// The list title bar and the header picture with its caption box, as the lists place them.
#include "app/style/StyleDefinition.h"
#include "app/support/ShellTest.h"
#include "app/widgets/HeaderPicture.h"
#include "app/widgets/ImageCaptionBox.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/ListTitleBar.h"
#include "app/widgets/TextItem.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

using namespace app;

namespace {

class ListHeaderWidgetsTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        advance(600.0);
        settle();
        open("PLANET_NAVI");
    }

    // A column of the boxes on the page area, laid out as a list page lays out its column.
    std::shared_ptr<toolkit::LayoutGroup> column(const std::vector<toolkit::LayoutItemPtr>& items)
    {
        auto group = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
        group->setItems(items);
        pageStack().currentPage()->scrollContainer()->setPane(group);
        group->updateLayout();
        return group;
    }

    static double p() { return StyleDefinition::PADDING(); }
};

TEST_F(ListHeaderWidgetsTest, TitleBarHoldsOneLineOfHeadingLeftAndCentred)
{
    const QString heading = QStringLiteral("<span class='blue'>Die 100 hellsten Sterne: 11-20</span>");
    auto bar = platform::create<ListTitleBar>(heading);
    const auto group = column({bar});

    EXPECT_DOUBLE_EQ(bar->height(), 4.0 * p());
    EXPECT_DOUBLE_EQ(bar->width(), group->width());
    ASSERT_TRUE(bar->backgroundSkin());
    EXPECT_DOUBLE_EQ(bar->backgroundSkin()->height(), 4.0 * p());

    const auto& item = bar->headingItem();
    EXPECT_EQ(item->wrappedText(), QStringLiteral("<body><h2>") + heading + QStringLiteral("</h2></body>"));
    EXPECT_TRUE(item->isSingleLine());
    EXPECT_EQ(item->textField()->numLines(), 1);
    EXPECT_DOUBLE_EQ(item->x() + item->textField()->x(), p()) << "the text starts PADDING from the left";
    EXPECT_NEAR(item->y() + item->height() / 2.0, bar->height() / 2.0, 0.5);
    EXPECT_LT(item->height(), bar->height());
}

// The caption box is as high as its caption plus 2 × PADDING, one line or several, and its text is
// the box's width minus 2 × PADDING wide.
TEST_F(ListHeaderWidgetsTest, CaptionBoxFollowsItsCaption)
{
    auto shortBox = platform::create<ImageCaptionBox>(QStringLiteral("Der Sternenhimmel"));
    auto longBox = platform::create<ImageCaptionBox>(
        QStringLiteral("Eine lange Bildunterschrift, die auf einem Telefon sicher nicht in eine einzige Zeile "
                       "passt und darum umbricht, ohne über den Rand des Kastens hinauszulaufen."));
    auto after = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 10);
    column({shortBox, longBox, after});

    for (const auto& box : {shortBox, longBox}) {
        const auto& caption = box->captionItem();
        EXPECT_EQ(caption->wrappedText().left(20), QStringLiteral("<span class='image'>"));
        EXPECT_DOUBLE_EQ(box->height(), caption->height() + 2.0 * p());
        EXPECT_DOUBLE_EQ(caption->x(), p());
        EXPECT_DOUBLE_EQ(caption->y(), p());
        EXPECT_DOUBLE_EQ(caption->width(), box->width() - 2.0 * p());
        ASSERT_TRUE(box->backgroundSkin());
        EXPECT_DOUBLE_EQ(box->backgroundSkin()->height(), box->height());
    }
    EXPECT_EQ(shortBox->captionItem()->textField()->numLines(), 1);
    EXPECT_GT(longBox->captionItem()->textField()->numLines(), 1);
    EXPECT_DOUBLE_EQ(longBox->y(), shortBox->height());
    EXPECT_DOUBLE_EQ(after->y(), shortBox->height() + longBox->height()) << "the next box starts below the caption";
}

TEST_F(ListHeaderWidgetsTest, HeaderPictureStacksThePictureOverItsCaption)
{
    auto header = platform::create<HeaderPicture>(QStringLiteral("app:/assets/images/missing.png"),
                                                  QStringLiteral("Bildunterschrift"), QStringLiteral("100%"), 0.5);
    const auto group = column({header});

    const auto& picture = header->picture();
    const auto& caption = header->captionBox();
    EXPECT_DOUBLE_EQ(picture->y(), 0.0);
    EXPECT_DOUBLE_EQ(picture->height(), StyleDefinition::applyScaling(StyleDefinition::IMG_HEIGHT));
    EXPECT_DOUBLE_EQ(picture->width(), group->width());
    EXPECT_DOUBLE_EQ(picture->backdropAlpha(), 0.5);
    EXPECT_DOUBLE_EQ(caption->y(), picture->height());
    EXPECT_DOUBLE_EQ(caption->width(), picture->width());
    EXPECT_DOUBLE_EQ(header->height(), picture->height() + caption->height());

    // A picture of a fixed width in master pixels gets a caption exactly as wide.
    auto fixed = platform::create<HeaderPicture>(QStringLiteral("app:/assets/images/missing.png"),
                                                 QStringLiteral("Bildunterschrift"), StyleDefinition::IMG_WIDTH, 0.5);
    EXPECT_DOUBLE_EQ(fixed->captionBox()->calcWidth(), StyleDefinition::applyScaling(StyleDefinition::IMG_WIDTH));
    EXPECT_DOUBLE_EQ(fixed->captionBox()->captionItem()->calcWidth(),
                     StyleDefinition::applyScaling(StyleDefinition::IMG_WIDTH) - 2.0 * p());
}

} // namespace
