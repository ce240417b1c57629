/*
 * Shows one star record as a column of rows. StarFactRows makes the rows, ContentBoxColumn stacks
 * them and sets the height, and this class keeps the text boxes for its accessors until die drops
 * them.
 */
#include "sky/skyview/StarContentBox.h"

#include "app/widgets/TextItem.h"
#include "sky/skyview/ContentBoxColumn.h"
#include "sky/skyview/StarFactRows.h"

namespace sky {

StarContentBox::StarContentBox(app::StarVO star, const toolkit::SizeInput& width, const toolkit::SizeInput& height)
    : LayoutItem(width, height),
      star_(std::move(star))
{
    // The margins are set here because build, called from initDisplayList, subtracts them when it
    // measures the width for the column.
    ContentBoxColumn::prepare(*this);
}

StarContentBox::~StarContentBox() = default;

void StarContentBox::initDisplayList()
{
    LayoutItem::initDisplayList();
    const StarFactRows::StarRows rows = StarFactRows::starRows(star_);
    rankField_ = rows.rank.text;
    distanceField_ = rows.distance.text;
    sizeField_ = rows.size.text;
    descriptionField_ = rows.notes.text;
    constellationField_ = rows.constellation.text;
    column_ = ContentBoxColumn::build(
        *this, {rows.rank.box, rows.distance.box, rows.size.box, rows.notes.box, rows.constellation.box});
}

void StarContentBox::die()
{
    if (destroyed())
        return;
    rankField_.reset();
    distanceField_.reset();
    sizeField_.reset();
    descriptionField_.reset();
    constellationField_.reset();
    column_.reset();
    LayoutItem::die();
}

} // namespace sky
