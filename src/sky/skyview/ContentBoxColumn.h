#pragma once

#include "toolkit/layout/LayoutGroup.h"

#include <memory>
#include <vector>

namespace sky {

// The common build of the info boxes: margins of 2 × PADDING, one layout
// pass for the inner width, a column of the rows that wide with gaps of
// 0.5 × PADDING, and the box's height defined as the column's plus the
// margins.
class ContentBoxColumn {
public:
    static void prepare(toolkit::LayoutItem& box);
    static std::shared_ptr<toolkit::LayoutGroup> build(toolkit::LayoutItem& box,
                                                       const std::vector<toolkit::LayoutItemPtr>& rows);
};

} // namespace sky
