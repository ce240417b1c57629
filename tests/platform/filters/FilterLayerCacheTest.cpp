#include "platform/display/Bitmap.h"
#include "platform/display/Create.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/filters/internal/FilterLayer.h"
#include "support/RuntimeTest.h"

#include <QPainter>

using namespace platform;

namespace {

// A drop-shadowed group of a square and a bitmap inside a moving parent: the
// group's filtered layer is rendered once and drawn again until something
// it shows changes.
class FilterLayerCacheTest : public testsupport::RuntimeTest {
protected:
    RuntimeOptions options() const override
    {
        RuntimeOptions o;
        o.backgroundColor = 0xFFFFFF;
        return o;
    }
    void SetUp() override
    {
        RuntimeTest::SetUp();
        parent = create<Sprite>();
        stage().addChild(parent);
        group = create<Sprite>();
        group->setX(20);
        group->setY(20);
        parent->addChild(group);
        square = create<Shape>();
        square->graphics().beginFill(0x0000FF);
        square->graphics().drawRect(0, 0, 20, 20);
        group->addChild(square);
        pixels = std::make_shared<BitmapData>(10, 10, false, 0xFF00FF00u);
        auto bitmap = create<Bitmap>(pixels);
        bitmap->setX(40);
        group->addChild(bitmap);
        DropShadowFilter shadow;
        shadow.distance = 4;
        shadow.angle = 90;
        shadow.blurX = shadow.blurY = 0;
        group->setFilters({shadow});
    }
    // Paints the stage; answers how many layers had to be rendered for it.
    std::uint64_t paint()
    {
        const std::uint64_t before = FilterLayer::layersRendered();
        image = runtime->renderToImage();
        return FilterLayer::layersRendered() - before;
    }
    QRgb at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFFu; }

    std::shared_ptr<Sprite> parent, group;
    std::shared_ptr<Shape> square;
    std::shared_ptr<BitmapData> pixels;
    QImage image;
};

TEST_F(FilterLayerCacheTest, AnUnchangedLayerIsDrawnAgainWhereverItsParentMoves)
{
    EXPECT_EQ(paint(), 1u);
    EXPECT_EQ(at(30, 30), 0x0000FFu);
    EXPECT_EQ(paint(), 0u);

    // A parent moved by whole and by fractional pixels, and its opacity:
    // the kept layer is drawn at the new place.
    parent->setX(100);
    parent->setY(50.4);
    EXPECT_EQ(paint(), 0u);
    EXPECT_EQ(at(130, 80), 0x0000FFu);
    EXPECT_EQ(at(30, 30), 0xFFFFFFu);
    EXPECT_NE(at(130, 92), 0xFFFFFFu); // the shadow came along

    // Half transparent, the parent is composed as one picture (one layer,
    // the group's kept layer drawn into it), and then only redrawn.
    parent->setAlpha(0.5);
    EXPECT_EQ(paint(), 1u);
    EXPECT_NEAR(qBlue(image.pixel(130, 80)), 255, 1);
    EXPECT_NEAR(qRed(image.pixel(130, 80)), 128, 2);
    parent->setAlpha(0.6);
    EXPECT_EQ(paint(), 0u);
}

// A layer that reaches nothing of the screen is not rendered (the text boxes below the fold of a
// page); it is rendered once it comes into view, and its kept layer is drawn from then on.
TEST_F(FilterLayerCacheTest, ALayerOutsideTheScreenIsRenderedOnlyWhenItComesIntoView)
{
    parent->setY(stage().stageHeight() + 100);
    EXPECT_EQ(paint(), 0u);
    parent->setY(stage().stageHeight() - 30);
    EXPECT_EQ(paint(), 1u) << "partly on screen";
    parent->setY(-200);
    EXPECT_EQ(paint(), 0u);
    parent->setY(0);
    EXPECT_EQ(paint(), 0u) << "the kept layer again";
    EXPECT_EQ(at(30, 30), 0x0000FFu);
}

TEST_F(FilterLayerCacheTest, AnyChangeInsideTheLayerRendersItAgain)
{
    paint();
    // Table of changes, each followed by the pixel that shows it.
    struct Case {
        const char* what;
        std::function<void()> change;
        int x, y;
        QRgb expected;
    };
    const Case cases[] = {
        {"drawing of a child",
         [&] {
             square->graphics().clear();
             square->graphics().beginFill(0xFF0000);
             square->graphics().drawRect(0, 0, 20, 20);
         },
         30, 30, 0xFF0000u},
        {"position of a child", [&] { square->setX(100); }, 125, 30, 0xFF0000u},
        {"pixels of a bitmap", [&] { pixels->fillRect(QRectF(0, 0, 10, 10), 0xFFFF00FFu); }, 65, 25, 0xFF00FFu},
        {"a new child",
         [&] {
             auto s = create<Shape>();
             s->graphics().beginFill(0x00FFFF);
             s->graphics().drawRect(0, 0, 5, 5);
             s->setY(60);
             group->addChild(s);
         },
         22, 82, 0x00FFFFu},
        {"the filters", [&] { group->setFilters({}); }, 22, 86, 0xFFFFFFu},
        {"the scale of the parent",
         [&] {
             group->setFilters({DropShadowFilter {}});
             parent->setScaleX(2);
         },
         250, 30, 0xFF0000u},
    };
    for (const auto& c : cases) {
        c.change();
        const bool filtered = !group->filters().empty();
        EXPECT_EQ(paint(), filtered ? 1u : 0u) << c.what;
        EXPECT_EQ(at(c.x, c.y), c.expected) << c.what;
        if (filtered) {
            EXPECT_EQ(paint(), 0u) << c.what << ", painted twice";
        }
    }
}

} // namespace

namespace {

using GroupOpacityTest = testsupport::RuntimeTest;

TEST_F(GroupOpacityTest, AHalfTransparentContainerIsComposedAsOnePicture)
{
    auto page = create<Sprite>();
    for (std::uint32_t colour : {0xFF0000u, 0x0000FFu}) {
        auto s = create<Shape>();
        s->graphics().beginFill(colour);
        s->graphics().drawRect(0, 0, 40, 40);
        page->addChild(s);
    }
    page->setAlpha(0.5);
    stage().addChild(page);
    // Over the black stage only the top square shows, at half strength.
    const QRgb p = runtime->renderToImage().pixel(20, 20);
    EXPECT_NEAR(qBlue(p), 128, 2);
    EXPECT_LE(qRed(p), 1);

    // An unchanged fading page is composed once and then only redrawn.
    const std::uint64_t before = FilterLayer::layersRendered();
    for (double a : {0.6, 0.7, 0.8})
        page->setAlpha(a), runtime->renderToImage();
    EXPECT_EQ(FilterLayer::layersRendered() - before, 0u);
}

} // namespace

namespace {

using TallFilterLayerTest = testsupport::RuntimeTest;

// A layer too tall to keep whole (a long text) is kept in bands: at every scroll position it
// draws the whole layer's pixels (inner and outer effects reaching across band edges), the bands
// still on hand are only redrawn, and only the newly shown ones are rendered, as one layer.
TEST_F(TallFilterLayerTest, IsKeptInBandsThatShowTheWholeLayer)
{
    const QRectF local(0, 0, 300, 15000);
    GlowFilter glow;
    glow.inner = true;
    glow.color = 0xFF0000;
    glow.blurX = glow.blurY = 6;
    DropShadowFilter shadow;
    shadow.distance = 6;
    shadow.angle = 90;
    shadow.blurX = shadow.blurY = 9;
    shadow.quality = 2;
    const FilterList filters {glow, shadow};
    const auto body = [](QPainter& p) {
        for (int y = 0; y < 15000; y += 37)
            p.fillRect(QRectF(10 + y % 50, y, 200, 11), QColor(0, 0, 255));
    };

    // The reference: the whole layer on a device tall enough to hold it.
    QImage whole(320, 15100, QImage::Format_ARGB32_Premultiplied);
    whole.fill(Qt::white);
    {
        QPainter p(&whole);
        p.translate(10, 0);
        FilterLayer::paint(p, local, {}, filters, {}, 1.0, body);
    }

    struct Case {
        int scroll;
        std::uint64_t rendered;
    };
    std::shared_ptr<void> cache;
    for (const Case c : {Case {700, 1}, Case {800, 0}, Case {1900, 1}, Case {13300, 1}, Case {13150, 0}}) {
        QImage screen(320, 900, QImage::Format_ARGB32_Premultiplied);
        screen.fill(Qt::white);
        const std::uint64_t before = FilterLayer::layersRendered();
        {
            QPainter p(&screen);
            p.translate(10, -c.scroll);
            EXPECT_TRUE(FilterLayer::paintCached(p, local, {}, filters, {}, 1.0, 1, cache, body));
        }
        EXPECT_EQ(FilterLayer::layersRendered() - before, c.rendered) << c.scroll;
        EXPECT_EQ(screen, whole.copy(0, c.scroll, 320, 900)) << c.scroll;
    }
}

} // namespace
