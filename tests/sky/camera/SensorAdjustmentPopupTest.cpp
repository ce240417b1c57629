#include "sky/camera/SensorAdjustmentPopup.h"

#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "sky/support/SkyViewTest.h"

#include <gtest/gtest.h>

namespace {

using sky::SensorAdjustmentPopup;

class SensorAdjustmentPopupTest : public skytest::SkyViewTest {};

TEST_F(SensorAdjustmentPopupTest, ShowsTheMessageInTheBoxAndLeavesItEmpty)
{
    auto box = platform::create<toolkit::LayoutItem>(640, 828);
    auto window = platform::create<SensorAdjustmentPopup>(box, QStringLiteral("Bitte kalibriere"));
    ASSERT_EQ(box->layoutChildren().size(), 1u);
    EXPECT_EQ(window->textItem()->text(), QStringLiteral("<b>Bitte kalibriere</b>"));
    EXPECT_EQ(window->textItem()->styleId(), QStringLiteral(".h2"));
    window->updateText(QStringLiteral("Danke"));
    EXPECT_EQ(window->textItem()->text(), QStringLiteral("<b>Danke</b>"));
    window->die();
    EXPECT_TRUE(box->layoutChildren().empty());
    window->die(); // once
}

TEST_F(SensorAdjustmentPopupTest, TheRecordNamesItAndItCarriesTheCalibrationText)
{
    // Not a popup of the popup stack: the record's class makes it, nothing shows it.
    EXPECT_FALSE(popupStack().knowsId(QStringLiteral("SENSOR_ADJUST")));
    const toolkit::LayoutItemPtr made = app::Popups::SENSOR_ADJUST().popupClass.make();
    auto* popup = dynamic_cast<SensorAdjustmentPopup*>(made.get());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->message(), SensorAdjustmentPopup::CALIBRATION_TEXT);
    EXPECT_FALSE(popup->container()); // no box: nothing added anywhere
    // Were the stack to show it, its window would carry the text in bold.
    popup->construct(std::nullopt);
    ASSERT_TRUE(popup->textItem());
    EXPECT_EQ(popup->textItem()->text(),
              QStringLiteral("<b>") + SensorAdjustmentPopup::CALIBRATION_TEXT + QStringLiteral("</b>"));
    popup->destruct();
}

} // namespace
