#include "support/RuntimeTest.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/data/LogEvent.h"

using toolkit::DeviceInfo;
using toolkit::LogEvent;

namespace {

class DeviceInfoTest : public testsupport::RuntimeTest {};

TEST_F(DeviceInfoTest, MeasuresTheStageAtEveryQuery)
{
    struct Case {
        int width, height;
        const char* orientation;
    };
    const Case cases[] = {{600, 960, "PROTRAIT"}, {960, 600, "LANDSCAPE"}, {700, 700, "PROTRAIT"}};
    stage().setDpi(320.4);
    DeviceInfo info(runtime->stagePtr());
    EXPECT_EQ(info.dpi(), 320);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation);
        stage().setSize(c.width, c.height);
        EXPECT_EQ(info.width(), c.width);
        EXPECT_EQ(info.height(), c.height);
        EXPECT_EQ(info.size(), QPoint(c.width, c.height));
        EXPECT_EQ(info.shortSide(), std::min(c.width, c.height));
        EXPECT_EQ(info.longSide(), std::max(c.width, c.height));
        EXPECT_EQ(info.orientation(), QString::fromUtf8(c.orientation));
    }
    EXPECT_EQ(DeviceInfo(nullptr).dpi(), 72);
}

TEST(LogEvent, BubblesWithAnEmptyObjectUnlessToldOtherwise)
{
    const LogEvent plain(QStringLiteral("<br>Neue Artikel: 0"));
    EXPECT_EQ(plain.type(), QStringLiteral("LOG"));
    EXPECT_EQ(plain.msg(), QStringLiteral("<br>Neue Artikel: 0"));
    EXPECT_TRUE(plain.bubbles());
    EXPECT_FALSE(plain.cancelable());
    EXPECT_TRUE(plain.data().isEmpty());

    const LogEvent told(QString(), QVariantMap {{QStringLiteral("n"), 3}}, false, true);
    EXPECT_TRUE(told.msg().isEmpty());
    EXPECT_FALSE(told.bubbles());
    EXPECT_TRUE(told.cancelable());
    EXPECT_EQ(told.data().value(QStringLiteral("n")).toInt(), 3);
}

} // namespace
