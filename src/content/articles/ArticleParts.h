#pragma once

#include "toolkit/layout/LayoutItem.h"

namespace content {

// Pieces the reading pages share.
class ArticleParts {
public:
    static constexpr double LINE_HEIGHT = 2.0; // px
    // The light separator line: SeperatorLightAsset fitted to a box 100 % wide and 2 px high,
    // with the given margins.
    static toolkit::LayoutItemPtr separator(double left, double right, double top, double bottom);
};

} // namespace content
