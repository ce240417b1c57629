/*
 * Takes one star record from the navigation data and lays out its name and fact rows as a single
 * column. The margins come first, because the column's width is derived from the space they leave.
 */
#include "sky/stars/SunDetailPage.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "sky/skyview/StarFactRows.h"
#include "sky/stars/StarRecordData.h"
#include "sky/stars/SunListPage.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"

namespace sky {

using app::StyleDefinition;

SunDetailPage::SunDetailPage() = default;

SunDetailPage::~SunDetailPage() = default;

void SunDetailPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    const std::optional<app::StarVO> star = StarRecordData::fromNavData(navData);
    if (!star) {
        // In this branch column_ stays null, so column() returns an empty pointer.
        addLayoutChild(platform::create<app::TextItem>(SunListPage::NO_DATA_TEXT, QStringLiteral(".orange")));
        updateLayout();
        return;
    }
    const double p = StyleDefinition::PADDING();
    left = top = right = bottom = 2.0 * p;
    // innerRect() below depends on this pass: a page 600 wide with a padding of 20 has margins of
    // 40 and leaves 520 for the column.
    updateLayout();

    auto headline = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 4.0 * p);
    auto name = platform::create<app::TextItem>(star->name, QStringLiteral("h1"), QStringLiteral("100%"),
                                                toolkit::Align::LEFT, toolkit::Align::TOP);
    name->setAlignH(toolkit::Align::LEFT);
    headline->addLayoutChild(name);

    const StarFactRows::StarRows rows = StarFactRows::starRows(*star);
    column_ = platform::create<toolkit::LayoutGroup>(innerRect().width(), nullptr, QStringLiteral("v"), 0.5 * p);
    column_->setItems(
        {headline, rows.rank.box, rows.distance.box, rows.size.box, rows.notes.box, rows.constellation.box});
    // On the page itself, not in its scroll box.
    addLayoutChild(column_);
    updateLayout();
}

void SunDetailPage::destructPageContent()
{
    // Drops only this page's reference to the column.
    column_.reset();
}

} // namespace sky
