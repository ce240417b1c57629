#include "toolkit/utils/DisplayObjectUtils.h"

#include "platform/display/Create.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "support/RuntimeTest.h"

using toolkit::DisplayObjectUtils;

namespace {

using DisplayObjectUtilsTest = testsupport::RuntimeTest;

TEST_F(DisplayObjectUtilsTest, RemoveChildrenEmptiesTheContainer)
{
    auto box = platform::create<platform::Sprite>();
    std::vector<platform::DisplayObjectPtr> kids;
    for (int i = 0; i < 4; ++i)
        kids.push_back(box->addChild(platform::create<platform::Shape>()));
    DisplayObjectUtils::removeChildren(*box);
    EXPECT_EQ(box->numChildren(), 0);
    for (const auto& k : kids)
        EXPECT_EQ(k->parent(), nullptr);
}

TEST_F(DisplayObjectUtilsTest, BoundsIgnoreOwnTransformClippingAndAncestors)
{
    auto outer = platform::create<platform::Sprite>();
    outer->setScaleX(3);
    outer->setX(50);
    auto content = platform::create<platform::Sprite>();
    content->setScaleY(2);
    content->setY(-40);
    content->setScrollRect(QRectF(0, 0, 10, 10));
    auto shape = platform::create<platform::Shape>();
    shape->graphics().beginFill(0xFF0000);
    shape->graphics().drawRect(0.5, 2, 20, 300.25);
    shape->setY(100);
    content->addChild(shape);
    outer->addChild(content);
    stage().addChild(outer);

    // x 0.5..20.5 and y 102..402.25, rounded out to whole pixels.
    EXPECT_EQ(DisplayObjectUtils::getBounds(*content), QRectF(0, 102, 21, 301));
    EXPECT_EQ(content->scaleY(), 2.0);
    EXPECT_EQ(content->y(), -40.0);
    EXPECT_EQ(DisplayObjectUtils::getBounds(*platform::create<platform::Sprite>()), QRectF());
}

} // namespace
