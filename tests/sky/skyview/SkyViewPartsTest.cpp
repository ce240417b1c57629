// The sky view's billboards and head-up display: labels, zooms, texts and the frame's stretch.
#include "app/support/ShellTest.h"
#include "platform/device/MotionReading.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/graphics/NamedGraphics.h"
#include "sky/orientation/DeviceDirection.h"
#include "sky/skyview/Star3D.h"
#include "sky/skyview/StarViewFakeUI.h"

#include <QDateTime>
#include <QTimeZone>

#include <cstdlib>
#include <ctime>

using namespace sky;

namespace {

class SkyViewPartsTest : public apptest::ShellTest {
protected:
    void SetUp() override
    {
        // Set before the shell starts, so local times are Berlin times from the first use. The
        // last argument replaces a value already in the environment, and tzset() makes the C
        // library read it again.
        setenv("TZ", "Europe/Berlin", 1);
        tzset();
        ShellTest::SetUp();
    }

    // The label graphic as the page prepares it.
    platform::DisplayObjectPtr labelAsset() { return Star3D::createLabelAsset(); }
    // The billboard rests at z = 1250 and zooms in to half of that, 625; the zoom test relies on
    // both numbers. The cast is to a reference, so a graphic that is no container throws instead
    // of passing a null on.
    Star3DPtr billboard(const QString& identifier, const QString& name = QStringLiteral("Beteigeuze"))
    {
        const auto asset = labelAsset();
        const QVector3D p(0.0f, 0.0f, 1250.0f);
        return std::make_shared<Star3D>(identifier, name, p, p / 2.0f,
                                        dynamic_cast<platform::DisplayObjectContainer&>(*asset));
    }
    static double localMs(int year, int month, int day, int h, int m, int s, int ms)
    {
        // Names the zone itself instead of relying on the environment: 9:05:07 on 20 December
        // becomes 8:05:07 UTC.
        const QDateTime t(QDate(year, month, day), QTime(h, m, s, ms), QTimeZone("Europe/Berlin"));
        return static_cast<double>(t.toMSecsSinceEpoch());
    }
    // Counts the drawn pixels of a bitmap: all, white, and light blue or orange.
    struct Ink {
        int drawn = 0;
        int white = 0;
        int coloured = 0;
        // Starts beyond the width of the pictures here, and the right end starts at -1, so the
        // first drawn pixel replaces both. A picture without ink keeps these values.
        int leftmost = 1 << 20;
        int rightmost = -1;
    };
    // Scans the columns from fromX up to but not including toX; a negative toX stands for the full
    // width.
    static Ink ink(const platform::BitmapData& bitmap, int fromX = 0, int toX = -1)
    {
        Ink result;
        if (toX < 0)
            toX = bitmap.width();
        for (int y = 0; y < bitmap.height(); ++y) {
            for (int x = fromX; x < toX; ++x) {
                const std::uint32_t argb = bitmap.getPixel32(x, y);
                // The top byte is alpha. Pixels less than half opaque, such as soft glyph edges,
                // count as not drawn.
                if ((argb >> 24) < 128)
                    continue;
                ++result.drawn;
                result.leftmost = std::min(result.leftmost, x);
                result.rightmost = std::max(result.rightmost, x);
                const int r = (argb >> 16) & 0xFF;
                const int g = (argb >> 8) & 0xFF;
                const int b = argb & 0xFF;
                // Colour means that neighbouring channels differ by more than 40: (255, 160, 60)
                // is coloured, while a grey (200, 200, 200) is neither white nor coloured and adds
                // to the drawn count alone.
                if (r > 240 && g > 240 && b > 240)
                    ++result.white;
                else if (std::abs(r - g) > 40 || std::abs(g - b) > 40)
                    ++result.coloured;
            }
        }
        return result;
    }
};

// The label at half size in a power-of-two picture, mirrored so that the star symbol (the
// graphic's right end) stands at the picture's left; the Sun and the planets in white.
TEST_F(SkyViewPartsTest, LabelPicturesArePowerOfTwoHalfSizeMirroredAndTinted)
{
    const auto star = billboard(QStringLiteral("Betelgeuse"));
    const auto& picture = *star->picture();
    const QRectF rect = star->labelRect();
    EXPECT_LE(rect.height(), Star3D::MAX_LABEL_HEIGHT);
    EXPECT_LT(rect.width(), 600.0) << "the rectangle starts where the right-aligned name starts";
    // A power of two has a single bit set, so clearing its lowest bit leaves nothing: 256 & 255 is
    // 0, but 300 & 299 is 296.
    for (const int side : {picture.width(), picture.height()})
        EXPECT_EQ(side & (side - 1), 0) << side;
    // The side is half the label's width rounded up to a power of two, which stays below the full
    // width. A label 300 wide needs 150 and gets 256.
    EXPECT_GE(picture.width(), rect.width() / 2.0);
    EXPECT_LT(picture.width(), rect.width());
    EXPECT_GE(picture.height(), rect.height() / 2.0);

    // The symbol (orange centre, light blue points) within its 35 pixels of the left edge.
    const Ink symbol = ink(picture, 0, 35);
    // Starts just past the symbol's strip, so the two counts do not share pixels.
    const Ink name = ink(picture, 36);
    EXPECT_GT(symbol.coloured, 50);
    EXPECT_GT(name.drawn, 50) << "the name right of the symbol in the picture, left of it on screen";
    EXPECT_GT(name.coloured, name.white) << "a star keeps the graphic's colours";
    // The drawing ends at half the label's width; the rest of the padded picture stays
    // transparent.
    EXPECT_LE(ink(picture).rightmost, static_cast<int>(std::ceil(rect.width() / 2.0)));

    for (const QString body : {"Sun", "Moon", "Mercury", "Venus", "Mars", "Jupiter", "Saturn"}) {
        // The name on the label is the same as the star's, so the white can come only from the
        // identifier.
        const auto planet = billboard(body, QStringLiteral("Beteigeuze"));
        const Ink all = ink(*planet->picture());
        EXPECT_GT(all.drawn, 100) << body.toStdString();
        // Counted over the whole picture, so the symbol has to be white as well as the name.
        EXPECT_EQ(all.coloured, 0) << body.toStdString();
    }
    EXPECT_GT(ink(*billboard(QStringLiteral("SUN"))->picture()).coloured, 0) << "exact case only";

    // The billboard hangs on its symbol: the plane's origin 17.5 from the picture's left.
    const auto* plane = dynamic_cast<const platform::scene3d::PlaneGeometry*>(star->geometry().get());
    ASSERT_NE(plane, nullptr);
    EXPECT_TRUE(plane->upright());
    // 17.5 is the middle of the symbol's 35 pixels, so the symbol's centre lands on the star's
    // position and the name extends to one side.
    EXPECT_EQ(plane->origin(), QPointF(17.5, picture.height() / 2.0));
    EXPECT_TRUE(star->pickable());
}

TEST_F(SkyViewPartsTest, ZoomInAnnouncesItsEndZoomOutReturnsDieTwiceIsHarmless)
{
    const auto star = billboard(QStringLiteral("Sirius"));
    int completions = 0;
    star->addEventListener(Star3D::ZOOM_IN_COMPLETE, [&](platform::Event&) { ++completions; });
    // Still zoomed out, so this call must neither change the state nor start a movement.
    star->zoomOut();
    EXPECT_EQ(star->zoomState(), Star3D::ZOOM_OUT) << "zoomOut only when zoomed in";
    star->zoomIn();
    EXPECT_EQ(star->zoomState(), Star3D::ZOOM_IN) << "at once";
    // A repeated call during the zoom must not start it again or add a second announcement.
    star->zoomIn();
    // The zoom takes longer than 300 ms and is over by 600 ms, so the checks fall on either side
    // of its end.
    advance(300.0);
    EXPECT_EQ(completions, 0);
    advance(300.0);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(star->position().z(), 625.0f, 0.01f);

    // Out again, and a zoom-in cut short by a zoom-out never announces its end.
    star->zoomOut();
    // Caught on the way out, so the next zoom-in starts from a place between the two ends.
    advance(100.0);
    EXPECT_GT(star->position().z(), 625.0f);
    star->zoomIn();
    advance(100.0);
    star->zoomOut();
    // Long enough for the cancelled zoom-in to have ended as well, had it kept running; the count
    // staying at 1 shows it did not.
    advance(1000.0);
    EXPECT_EQ(completions, 1);
    EXPECT_NEAR(star->position().z(), 1250.0f, 0.01f);

    star->die();
    star->die();
    EXPECT_TRUE(star->dead());
    EXPECT_FALSE(star->pickable());
    EXPECT_FALSE(star->picture());
    EXPECT_TRUE(star->identifier().isEmpty());
    // A dead star ignores the call, although its listener is still registered and would count an
    // announcement.
    star->zoomIn();
    advance(600.0);
    EXPECT_EQ(completions, 1);
}

TEST_F(SkyViewPartsTest, DisplayTexts)
{
    // Angles round to whole degrees, with 89.5 going up to 90. The slightly negative -0.4 must
    // read "0°", without the minus sign that a rounded negative zero can carry.
    const std::vector<std::pair<double, QString>> degrees {
        {0.0, "0°"}, {89.5, "90°"}, {90.0, "90°"}, {135.0, "135°"}, {179.6, "180°"}, {180.0, "180°"}, {-0.4, "0°"}};
    for (const auto& [angle, text] : degrees)
        EXPECT_EQ(StarViewFakeUI::degreeText(angle), text) << angle;
    // An unknown angle gives an empty text rather than "nan°".
    EXPECT_TRUE(StarViewFakeUI::degreeText(std::nan("")).isEmpty());

    // The viewing angle from the camera's forward axis: down 0, horizon 90, up 180.
    const auto angle = [](double altitude) {
        // The heading stays the same throughout; the viewing angle is the altitude plus 90, so
        // 58.3 gives 148.3.
        const auto reading = platform::MotionReading::fromRearCamera(158.0, altitude);
        return StarViewFakeUI::viewingAngle(DeviceDirection::matrixOf(*reading));
    };
    EXPECT_NEAR(angle(-90.0), 0.0, 0.01);
    EXPECT_NEAR(angle(0.0), 90.0, 0.01);
    EXPECT_NEAR(angle(58.3), 148.3, 0.01);
    EXPECT_NEAR(angle(90.0), 180.0, 0.05) << "single-precision matrix near the pole";
    QMatrix4x4 beyond;
    // In single precision this is the next number beyond -1, for which an arc cosine would return
    // NaN. A forward axis pointing straight down has to give 0 instead.
    beyond.setColumn(2, QVector4D(0.0f, -1.0000001f, 0.0f, 0.0f));
    EXPECT_EQ(StarViewFakeUI::viewingAngle(beyond), 0.0) << "held within the arc cosine's domain";

    const double december = localMs(2012, 12, 20, 9, 5, 7, 42);
    EXPECT_EQ(StarViewFakeUI::dayMonthText(december), QStringLiteral("20. DEZEMBER"));
    EXPECT_EQ(StarViewFakeUI::timeText(december), QStringLiteral("09:05:07:042"));
    // The day has no leading zero, unlike the parts of the time, and the umlaut is kept in
    // capitals.
    EXPECT_EQ(StarViewFakeUI::dayMonthText(localMs(2013, 3, 3, 0, 0, 0, 0)), QStringLiteral("3. MÄRZ"));
    EXPECT_EQ(StarViewFakeUI::timeText(localMs(2013, 3, 3, 23, 59, 59, 999)), QStringLiteral("23:59:59:999"));

    StarViewFakeUI display(platform::NamedGraphics::create(QStringLiteral("StarViewUIAsset")));
    display.setDate(december);
    display.setTime(december);
    display.setDegree(135.0);
    display.setLatLng(51.3090209, -9.4762981);
    // The fields are looked up in the graphic, so a missing one stops the test here before it is
    // dereferenced below.
    ASSERT_TRUE(display.dayMonthTxt() && display.yearTxt() && display.timeTxt());
    ASSERT_TRUE(display.degreeTxt() && display.latTxt() && display.lngTxt());
    EXPECT_EQ(display.dayMonthTxt()->text(), QStringLiteral("20. DEZEMBER"));
    EXPECT_EQ(display.yearTxt()->text(), QStringLiteral("2012"));
    EXPECT_EQ(display.timeTxt()->text(), QStringLiteral("09:05:07:042"));
    EXPECT_EQ(display.degreeTxt()->text(), QStringLiteral("135°"));
    // Further digits are cut off, not rounded: rounding 51.3090209 to six decimals would give
    // 51.309021.
    EXPECT_EQ(display.latTxt()->text(), QStringLiteral("LAT: 51.309020"));
    EXPECT_EQ(display.lngTxt()->text(), QStringLiteral("LNG: -9.476298"));
}

// The frame fills the page with its corners in their drawn proportions; a later width or
// height stretches it at the same scale.
TEST_F(SkyViewPartsTest, DisplayFrameStretchesToThePage)
{
    StarViewFakeUI display(platform::NamedGraphics::create(QStringLiteral("StarViewUIAsset")));
    const double aw = display.assetWidth();
    const double ah = display.assetHeight();
    // Taken before the fit, as the reference for the corner's size afterwards.
    const double tlWidth = display.part("tl")->width();
    display.fitToContainer(480.0, 722.0);
    // The smaller ratio fits the whole graphic in, and the parts between the corners stretch to
    // fill the rest. A graphic of 960 by 1000 would get min(0.5, 0.722) = 0.5 and an inner height
    // of 1444.
    const double s = std::min(480.0 / aw, 722.0 / ah);
    EXPECT_DOUBLE_EQ(display.fitScale(), s);
    EXPECT_DOUBLE_EQ(display.scaleX(), s);
    EXPECT_NEAR(display.width(), 480.0, 0.5);
    EXPECT_NEAR(display.height(), 722.0, 0.5);
    EXPECT_DOUBLE_EQ(display.part("tl")->width(), tlWidth) << "corners keep their size";
    // Parts are placed in the display's own unscaled coordinates, so the page size is divided by
    // the scale.
    EXPECT_NEAR(display.part("tr")->x() + display.part("tr")->width(), 480.0 / s, 0.01);
    EXPECT_NEAR(display.part("br")->y() + display.part("br")->height(), 722.0 / s, 0.01);
    // The centre begins where the left corner ends, with no gap or overlap.
    EXPECT_NEAR(display.part("mc")->x(), tlWidth, 0.01);

    display.setWidth(400.0);
    // Setting a scale from outside must have no effect: the fitted scale stays and the width just
    // set is kept.
    display.setScaleX(3.0);
    EXPECT_DOUBLE_EQ(display.scaleX(), s);
    EXPECT_NEAR(display.width(), 400.0, 0.5);
    EXPECT_NEAR(display.height(), 722.0, 0.5);
}

} // namespace
