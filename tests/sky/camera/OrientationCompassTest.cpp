/*
 * Checks which edge arrow a direction lights, how the arrows fade as the direction changes, and
 * where they stand in a given area. The choice of sector is tested as a static function of the
 * angle. The fades need a live compass, fed through setRotation and stepped by frames, with the
 * arrows' alpha and the number of running tweens read back. Placement needs the area size set
 * before arrangeAssets.
 */
#include "sky/camera/OrientationCompass.h"

#include "platform/display/Create.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using sky::OrientationCompass;

class OrientationCompassTest : public testsupport::RuntimeTest {};

TEST_F(OrientationCompassTest, DirectionsChooseTheArrowOfTheirSector)
{
    struct Case {
        double degrees;
        const char* arrow;
    };
    // Angles wrap by whole turns: 190 acts as -170 and gives bc, 270 acts as -90 and gives ml. The
    // edge between two sectors belongs to neither, so 22.5, between tc and tr, gives an empty
    // name, as does a NaN.
    const Case cases[] = {
        {0, "tc"},    {22.5, ""},  {45, "tr"},
        {90, "mr"},   {135, "br"}, {170, "bc"},
        {180, ""},    {-180, ""},  {-170, "bc"},
        {-135, "bl"}, {-90, "ml"}, {-45, "tl"},
        {190, "bc"},  {270, "ml"}, {-270, "mr"},
        {-22.5, ""},  {157.5, ""}, {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrientationCompass::arrowFor(c.degrees), QString::fromLatin1(c.arrow)) << c.degrees;
}

TEST_F(OrientationCompassTest, TheChosenArrowFadesInAndTheOthersOut)
{
    auto compass = platform::create<OrientationCompass>();
    for (const QString& name : OrientationCompass::arrowNames()) {
        EXPECT_FALSE(compass->arrow(name)->visible());
        EXPECT_EQ(compass->arrow(name)->alpha(), 0.0);
    }
    for (int i = 0; i < 20; ++i) {
        compass->setRotation(45);
        frames(1);
    }
    EXPECT_EQ(compass->rotation(), 45);
    // The cast reaches the base class's rotation, which the compass's own rotation() hides.
    EXPECT_EQ(static_cast<platform::DisplayObject&>(*compass).rotation(), 0.0); // the clip never turns
    EXPECT_TRUE(compass->arrow(QStringLiteral("tr"))->visible());
    // Set every frame, the fade still arrives in 0.25 s.
    EXPECT_EQ(compass->arrow(QStringLiteral("tr"))->alpha(), 1.0);
    EXPECT_EQ(tweens().activeCount(), 0u);

    compass->setRotation(-90);
    frames(1);
    // One fade per arrow: tr out, ml in.
    EXPECT_EQ(tweens().activeCount(), 2u);
    for (int i = 0; i < 20; ++i) {
        compass->setRotation(-90);
        frames(1);
    }
    EXPECT_FALSE(compass->arrow(QStringLiteral("tr"))->visible());
    EXPECT_EQ(compass->arrow(QStringLiteral("ml"))->alpha(), 1.0);
    // Halfway through a fade in, the other way: it turns back from where it stands.
    compass->setRotation(45);
    frames(7);
    const double half = compass->arrow(QStringLiteral("tr"))->alpha();
    EXPECT_GT(half, 0.2);
    EXPECT_LT(half, 0.8);
    compass->setRotation(-90);
    frames(1);
    EXPECT_LT(compass->arrow(QStringLiteral("tr"))->alpha(), half);
    // Between sectors none shows.
    for (int i = 0; i < 20; ++i) {
        // 22.5 is a sector edge, so no arrow is chosen and the one still showing fades out.
        compass->setRotation(22.5);
        frames(1);
    }
    for (const QString& name : OrientationCompass::arrowNames())
        EXPECT_FALSE(compass->arrow(name)->visible()) << name.toStdString();
}

TEST_F(OrientationCompassTest, ArrowsStandTenPixelsInFromTheAreaEdges)
{
    auto compass = platform::create<OrientationCompass>();
    compass->setAreaWidth(640);
    compass->setAreaHeight(800);
    compass->arrangeAssets();
    const auto& tl = compass->arrow(QStringLiteral("tl"));
    const auto& br = compass->arrow(QStringLiteral("br"));
    const auto& mr = compass->arrow(QStringLiteral("mr"));
    const auto& bc = compass->arrow(QStringLiteral("bc"));
    EXPECT_EQ(tl->x(), 10);
    EXPECT_EQ(tl->y(), 10);
    // x and y are the left and top edges, so the right and bottom gaps are measured by adding the
    // arrow's size: 640 - 10 = 630 and 800 - 10 = 790.
    EXPECT_DOUBLE_EQ(br->x() + br->width(), 630);
    EXPECT_DOUBLE_EQ(br->y() + br->height(), 790);
    EXPECT_DOUBLE_EQ(mr->y() + mr->height() / 2, 400);
    EXPECT_DOUBLE_EQ(bc->x() + bc->width() / 2, 320);
}

} // namespace
