#include "toolkit/layout/LayoutItem.h"
#include "toolkit/skins/ColorSkin.h"
#include "toolkit/skins/LayoutSkin.h"
#include "toolkit/skins/ThreePartFill.h"
#include "toolkit/utils/ImgUtils.h"

#include "platform/display/Create.h"
#include "platform/display/Shape.h"
#include "platform/graphics/NamedGraphics.h"
#include "support/RuntimeTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <tuple>
#include <vector>

using platform::create;
using toolkit::ColorSkin;
using toolkit::LayoutSkin;
using toolkit::ThreePartFill;

namespace {

// A runtime whose install directory holds graphics of plain colours.
class SkinTest : public testsupport::RuntimeTest {
protected:
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o;
        o.installDir = dir.path();
        return o;
    }
    void SetUp() override
    {
        RuntimeTest::SetUp();
        write("Plain", R"(<rect width="10" height="10" fill="#000000"/>)");
        write("Frames", R"(<g id="frame1"><rect width="10" height="10" fill="#ff0000"/></g>
                           <g id="frame2"><rect width="10" height="10" fill="#00ff00"/></g>
                           <g id="frame3"><rect width="10" height="10" fill="#0000ff"/></g>)");
        write("Pressed", R"(<rect width="10" height="10" fill="#ffff00"/>)");
    }
    void TearDown() override
    {
        platform::NamedGraphics::clearCache();
        RuntimeTest::TearDown();
    }
    void write(const QString& name, const QByteArray& body) const
    {
        QDir().mkpath(dir.filePath(QStringLiteral("assets/graphics")));
        QFile f(dir.filePath(QStringLiteral("assets/graphics/") + name + QStringLiteral(".svg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10" viewBox="0 0 10 10">)" + body +
                "</svg>");
    }
    static std::uint32_t pixel(const LayoutSkin& skin, int x, int y)
    {
        return skin.bgBitmap() ? skin.bgBitmap()->bitmapData()->getPixel32(x, y) : 0u;
    }

    QTemporaryDir dir;
};

TEST_F(SkinTest, ResizeToKeepsADimensionGivenAsZero)
{
    const struct {
        double w, h;
        double width, height;
        int pixelsWide, pixelsHigh;
    } cases[] = {
        {0, 30, 100, 30, 100, 30},
        {50, 0, 50, 100, 50, 100},
        {0, 0, 100, 100, 100, 100},
        {20.7, 10.2, 20.7, 10.2, 20, 10}, // fractions of a pixel cut
    };
    for (const auto& c : cases) {
        auto skin = create<LayoutSkin>("Plain");
        skin->resizeTo(c.w, c.h);
        EXPECT_EQ(skin->width(), c.width);
        EXPECT_EQ(skin->height(), c.height);
        ASSERT_TRUE(skin->bgBitmap());
        EXPECT_EQ(skin->bgBitmap()->bitmapData()->width(), c.pixelsWide);
        EXPECT_EQ(skin->bgBitmap()->bitmapData()->height(), c.pixelsHigh);
        EXPECT_EQ(pixel(*skin, c.pixelsWide - 1, c.pixelsHigh - 1), 0xFF000000u); // stretched to fill it
    }
    auto skin = create<LayoutSkin>("Plain");
    skin->setWidth(7);
    EXPECT_EQ(skin->width(), 100.0);
}

TEST_F(SkinTest, PressedLookShowsTheLastFrame)
{
    auto skin = create<LayoutSkin>("Frames");
    skin->resizeTo(40, 20);
    EXPECT_EQ(pixel(*skin, 20, 10), 0xFFFF0000u);
    skin->setHover(true);
    EXPECT_EQ(pixel(*skin, 20, 10), 0xFF0000FFu);
    skin->setHover(false);
    EXPECT_EQ(pixel(*skin, 20, 10), 0xFFFF0000u);

    auto withHoverAsset = create<LayoutSkin>("Frames", "Pressed");
    withHoverAsset->setHover(true);
    EXPECT_EQ(pixel(*withHoverAsset, 50, 50), 0xFFFFFF00u);
}

TEST_F(SkinTest, NoiseIsTheSameTileInEverySkin)
{
    const platform::BitmapData& tile = LayoutSkin::noiseTile();
    ASSERT_EQ(tile.width(), 100);
    ASSERT_EQ(tile.height(), 100);
    EXPECT_FALSE(tile.transparent());
    EXPECT_EQ(tile.getPixel(0, 0), 0x383838u); // grey levels 56, 137 from seed 8
    EXPECT_EQ(tile.getPixel(1, 0), 0x898989u);

    auto wide = create<LayoutSkin>("Plain");
    wide->setApplyNoise(true);
    wide->resizeTo(250, 40);
    auto small = create<LayoutSkin>("Plain");
    small->resizeTo(60, 30);
    small->setApplyNoise(true);
    for (const QPoint p : {QPoint(0, 0), QPoint(1, 0), QPoint(37, 12), QPoint(59, 29)}) {
        const std::uint32_t level = tile.getPixel(p.x(), p.y()) & 0xFF;
        const std::uint32_t shown = pixel(*wide, p.x(), p.y());
        EXPECT_EQ(shown, pixel(*small, p.x(), p.y()));
        EXPECT_EQ(shown, pixel(*wide, p.x() + 100, p.y())); // repeated, not stretched
        if (p.x() + 200 < 250) {
            EXPECT_EQ(shown, pixel(*wide, p.x() + 200, p.y()));
        }
        // The painter keeps opacity in 1/256 steps: within 1 % of the full level.
        EXPECT_NEAR(static_cast<double>(shown & 0xFF), LayoutSkin::NOISE_STRENGTH * level, 2.56);
    }
    small->setApplyNoise(false);
    EXPECT_EQ(pixel(*small, 1, 0), 0xFF000000u);
}

TEST_F(SkinTest, WithoutAssetNothingIsDrawnAndDieFreesThePixels)
{
    auto empty = create<LayoutSkin>();
    empty->resizeTo(30, 30);
    EXPECT_EQ(empty->bgBitmap(), nullptr);
    EXPECT_EQ(empty->numChildren(), 0);

    auto skin = create<LayoutSkin>("Plain");
    skin->resizeTo(30, 30);
    const auto pixels = skin->bgBitmap()->bitmapData();
    skin->die();
    EXPECT_EQ(skin->bgBitmap(), nullptr);
    EXPECT_EQ(skin->numChildren(), 0);
    EXPECT_EQ(pixels->width(), 0);
    skin->resizeTo(10, 10); // drawn again at the next update
    EXPECT_NE(skin->bgBitmap(), nullptr);
}

// Skins of one graphic, state and size share their pixels (a list of equal boxes rasterises its
// background once); each still frees only its own, and a graphic written anew (after the parsed
// files are forgotten) is drawn anew.
TEST_F(SkinTest, EqualSkinsShareTheirPixelsUntilTheGraphicsAreReread)
{
    auto first = create<LayoutSkin>("Frames");
    first->resizeTo(20, 20);
    auto second = create<LayoutSkin>("Frames");
    second->resizeTo(20, 20);
    ASSERT_TRUE(first->bgBitmap() && second->bgBitmap());
    EXPECT_NE(first->bgBitmap()->bitmapData(), second->bgBitmap()->bitmapData());
    EXPECT_EQ(first->bgBitmap()->bitmapData()->image().constBits(),
              second->bgBitmap()->bitmapData()->image().constBits());

    second->setHover(true);
    EXPECT_EQ(pixel(*second, 5, 5), 0xFF0000FFu) << "the last frame";
    EXPECT_EQ(pixel(*first, 5, 5), 0xFFFF0000u);
    second->setHover(false);
    second->resizeTo(20.5, 20);
    EXPECT_EQ(second->bgBitmap()->bitmapData()->width(), 20);
    EXPECT_EQ(pixel(*second, 19, 5), 0xFFFF0000u);

    first->die();
    auto third = create<LayoutSkin>("Frames");
    third->resizeTo(20, 20);
    EXPECT_EQ(pixel(*third, 5, 5), 0xFFFF0000u) << "another skin's freed pixels stay";

    write("Frames", R"(<g id="frame1"><rect width="10" height="10" fill="#00ff00"/></g>)");
    platform::NamedGraphics::clearCache();
    auto rewritten = create<LayoutSkin>("Frames");
    rewritten->resizeTo(20, 20);
    EXPECT_EQ(pixel(*rewritten, 5, 5), 0xFF00FF00u);
}

TEST_F(SkinTest, ColorSkinHidesAtOpacityZero)
{
    auto fresh = create<ColorSkin>();
    EXPECT_EQ(fresh->colour(), 0x0000FFu);
    EXPECT_EQ(fresh->alpha(), 0.5);
    EXPECT_TRUE(fresh->visible());

    auto hidden = create<ColorSkin>(0xFF0000, 0.0);
    EXPECT_FALSE(hidden->visible());
    hidden->setAlpha(0.5);
    EXPECT_TRUE(hidden->visible());
    tweens().to(*hidden, 0.1, {{"alpha", 0.0}});
    advance(500);
    EXPECT_EQ(hidden->alpha(), 0.0);
    EXPECT_FALSE(hidden->visible());

    // Drawn opaque; the skin's own opacity gives the transparency.
    auto red = create<ColorSkin>(0xFF0000, 0.5);
    red->resizeTo(50, 40);
    stage().addChild(red);
    const QImage image = runtime->renderToImage();
    EXPECT_NEAR(qRed(image.pixel(49, 39)), 128, 2);
    EXPECT_EQ(qRed(image.pixel(50, 20)), 0);
}

TEST_F(SkinTest, ABoxRasterisesItsSkinAtEveryPass)
{
    auto box = create<toolkit::LayoutItem>(64, 32);
    auto skin = create<LayoutSkin>("Frames");
    box->setBackgroundSkin(skin);
    box->updateLayout();
    ASSERT_TRUE(skin->bgBitmap());
    EXPECT_EQ(skin->bgBitmap()->bitmapData()->width(), 64);
    box->defineOuterSize(0, 16);
    EXPECT_EQ(skin->bgBitmap()->bitmapData()->width(), 64); // width 0 keeps the skin's
    EXPECT_EQ(skin->bgBitmap()->bitmapData()->height(), 16);
    box->die();
    EXPECT_EQ(skin->bgBitmap(), nullptr);
}

TEST_F(SkinTest, DrawToBmdStretchesTheSource)
{
    auto source = create<platform::Shape>();
    source->graphics().beginFill(0x00FF00);
    source->graphics().drawRect(0, 0, 20, 10);
    source->graphics().beginFill(0xFF0000);
    source->graphics().drawRect(20, 0, 20, 10);
    source->graphics().endFill();
    source->setScaleY(2); // its displayed size is 40 × 20

    const struct {
        double w, h;
        int pixelsWide, pixelsHigh;
        QPoint redAt, greenAt;
    } cases[] = {
        {0, 0, 40, 20, {30, 2}, {10, 2}},
        {80, 0, 80, 20, {60, 2}, {20, 2}},
        {10.9, 5.5, 10, 5, {8, 1}, {2, 1}},
    };
    for (const auto& c : cases) {
        const auto bitmap = toolkit::ImgUtils::drawToBmd(*source, c.w, c.h);
        ASSERT_TRUE(bitmap);
        EXPECT_EQ(bitmap->width(), c.pixelsWide);
        EXPECT_EQ(bitmap->height(), c.pixelsHigh);
        EXPECT_TRUE(bitmap->transparent());
        EXPECT_EQ(bitmap->getPixel32(c.redAt.x(), c.redAt.y()), 0xFFFF0000u);
        EXPECT_EQ(bitmap->getPixel32(c.greenAt.x(), c.greenAt.y()), 0xFF00FF00u);
    }
    // Own transform left out: the 10 high drawing fills the top half of 20.
    const auto plain = toolkit::ImgUtils::drawToBmd(*source);
    EXPECT_EQ(plain->getPixel32(10, 15), 0x00000000u);

    const auto opaque = toolkit::ImgUtils::drawToBmd(*source, 50, 20, false, 0xFF0000FF);
    EXPECT_FALSE(opaque->transparent());
    EXPECT_EQ(opaque->getPixel32(45, 18), 0xFF0000FFu);

    EXPECT_EQ(toolkit::ImgUtils::drawToBmd(*create<platform::Shape>()), nullptr);
    EXPECT_EQ(toolkit::ImgUtils::drawToBmd(*source, 0.5, 10), nullptr);
}

} // namespace

TEST_F(SkinTest, AThreePartFillKeepsItsCapsAtEveryWidth)
{
    write("Pill", R"(<rect id="back" width="10" height="10" fill="#000000"/>
                     <g id="fill"><rect id="left" x="1" y="2" width="3" height="4" fill="#ff0000"/>
                     <rect id="middle" x="4" y="2" width="1" height="4" fill="#ff0000"/>
                     <rect id="right" x="5" y="2" width="3" height="4" fill="#ff0000"/></g>)");
    auto art = std::dynamic_pointer_cast<platform::DisplayObjectContainer>(platform::NamedGraphics::create("Pill"));
    ASSERT_TRUE(art);
    const auto parts = art->getChildByName("fill");
    const int index = art->getChildIndex(parts.get());
    const auto fill = ThreePartFill::replace(parts);
    ASSERT_TRUE(fill);
    EXPECT_EQ(art->getChildIndex(fill.get()), index) << "stands where the parts stood";
    EXPECT_EQ(art->getChildByName("fill"), fill);
    EXPECT_DOUBLE_EQ(fill->x(), 1.0);
    EXPECT_DOUBLE_EQ(fill->y(), 2.0);
    EXPECT_DOUBLE_EQ(fill->width(), 7.0);

    auto* left = fill->getChildByName("left").get();
    auto* middle = fill->getChildByName("middle").get();
    auto* right = fill->getChildByName("right").get();
    struct Case {
        const char* what;
        double width;
        double rightX;
        bool middleShown;
    };
    for (const Case& c : {Case {"wide", 40.0, 37.0, true}, Case {"both caps exactly", 6.0, 3.0, false},
                          Case {"narrower than the caps", 4.0, 1.0, false}, Case {"nothing", 0.0, 0.0, false}}) {
        fill->setWidth(c.width);
        EXPECT_DOUBLE_EQ(fill->width(), c.width) << c.what;
        EXPECT_DOUBLE_EQ(left->x(), 0.0) << c.what;
        EXPECT_DOUBLE_EQ(left->width(), 3.0) << c.what;
        EXPECT_DOUBLE_EQ(right->width(), 3.0) << c.what;
        EXPECT_DOUBLE_EQ(right->x(), c.rightX) << c.what;
        EXPECT_EQ(middle->visible(), c.middleShown) << c.what;
        if (c.middleShown) {
            // Between the caps, a little under each so no seam shows.
            EXPECT_LT(middle->x(), 3.0) << c.what;
            EXPECT_GT(middle->x() + middle->width(), c.rightX) << c.what;
            EXPECT_LE(middle->x() + middle->width(), c.width) << c.what;
        }
    }
    EXPECT_EQ(ThreePartFill::replace(art->getChildByName("back")), nullptr) << "no parts, no fill";
}

// Every layout pass resizes every skin, mostly to the size it has: such a resize keeps the
// bitmap shown; a change of size, pressed look or noise shows a new one with the new look.
TEST_F(SkinTest, AResizeThatChangesNothingKeepsTheShownBitmap)
{
    auto skin = create<LayoutSkin>("Frames");
    skin->resizeTo(20, 20);
    const std::vector<std::tuple<const char*, std::function<void()>, bool, std::uint32_t>> steps {
        {"same size", [&] { skin->resizeTo(20, 20); }, true, 0xFFFF0000u},
        {"no size given", [&] { skin->resizeTo(); }, true, 0xFFFF0000u},
        {"pressed", [&] { skin->setHover(true); }, false, 0xFF0000FFu},
        {"pressed again", [&] { skin->setHover(true); }, true, 0xFF0000FFu},
        {"released", [&] { skin->setHover(false); }, false, 0xFFFF0000u},
        {"wider", [&] { skin->resizeTo(30, 20); }, false, 0xFFFF0000u},
        {"noise", [&] { skin->setApplyNoise(true); }, false, 0u},
    };
    for (const auto& [what, step, kept, colour] : steps) {
        const auto before = skin->bgBitmap();
        step();
        ASSERT_TRUE(skin->bgBitmap()) << what;
        EXPECT_EQ(skin->bgBitmap() == before, kept) << what;
        EXPECT_EQ(skin->numChildren(), 1) << what;
        if (colour != 0u) {
            EXPECT_EQ(pixel(*skin, 5, 5), colour) << what;
        }
    }

    auto fill = create<ColorSkin>(0x00FF00, 1.0);
    fill->resizeTo(20, 10);
    EXPECT_EQ(fill->getBounds().width(), 20);
    fill->resizeTo(20, 10);
    fill->resizeTo(40, 10);
    EXPECT_EQ(fill->getBounds().width(), 40) << "a new size is drawn";
}
