#pragma once

#include <functional>

namespace toolkit {

// The app's values that the toolkit reads: the scaling factor (read when a
// display object is wrapped into a box), the padding unit (each scroll box's
// size tolerance) and whether a popup is shown (asked at each drag start of a
// scroll box). The app sets them at start, before it builds any view.
class ToolkitSettings {
public:
    static double scalingFactor();
    static void setScalingFactor(double factor);

    static double paddingUnit();
    static void setPaddingUnit(double pixels);

    static bool isPopupVisible();
    static void setPopupVisibleQuery(std::function<bool()> query);

    // Back to the values before the app set any (1, 0, no popup).
    static void reset();
};

} // namespace toolkit
