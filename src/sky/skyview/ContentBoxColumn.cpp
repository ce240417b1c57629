/*
 * Sets up an info box in two steps: prepare gives it margins, and build later measures the width,
 * lays out the rows and fixes the height from them.
 */
#include "sky/skyview/ContentBoxColumn.h"

#include "app/style/StyleDefinition.h"
#include "platform/display/Create.h"

namespace sky {

void ContentBoxColumn::prepare(toolkit::LayoutItem& box)
{
    const double margin = 2.0 * app::StyleDefinition::PADDING();
    box.left = box.top = box.right = box.bottom = margin;
}

std::shared_ptr<toolkit::LayoutGroup> ContentBoxColumn::build(toolkit::LayoutItem& box,
                                                              const std::vector<toolkit::LayoutItemPtr>& rows)
{
    // The margins must be set before this pass, because the inner width is read from its result; a
    // negative width counts as 0.
    box.updateLayout();
    const double innerWidth = std::max(0.0, box.innerRect().width());
    auto column = platform::create<toolkit::LayoutGroup>(innerWidth, nullptr, QStringLiteral("v"),
                                                         0.5 * app::StyleDefinition::PADDING());
    column->setItems(rows);
    box.addLayoutChild(column);
    column->updateLayout();
    box.defineOuterHeight(column->calcHeight() + box.spacingV());
    box.updateLayout();
    return column;
}

} // namespace sky
