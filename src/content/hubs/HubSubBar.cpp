/*
 * Shows a hub's heading on one line in a bar of fixed height and shrinks it when it is too wide.
 * initDisplayList creates the heading at its normal size; the fitting waits for updateLayout,
 * since the available width is known only after layout.
 */
#include "content/hubs/HubSubBar.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/OneLineFit.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/LayoutSkin.h"

namespace content {

using namespace platform::literals;

HubSubBar::HubSubBar(QString heading)
    : LayoutItem(QStringLiteral("100%"), 5.0 * app::StyleDefinition::PADDING()),
      heading_(std::move(heading))
{
}

HubSubBar::~HubSubBar() = default;

void HubSubBar::initDisplayList()
{
    LayoutItem::initDisplayList();
    auto skin = platform::create<toolkit::LayoutSkin>("SubBarBlueBgAsset"_graphic);
    skin->setApplyNoise(true);
    setBackgroundSkin(skin);

    headingItem_ = platform::create<app::TextItem>(heading_, QStringLiteral("h2"), QStringLiteral("100%"),
                                                   toolkit::Align::LEFT, toolkit::Align::MIDDLE);
    headingItem_->setSingleLine(true);
    headingItem_->left = app::StyleDefinition::PADDING();
    headingItem_->setAlignH(toolkit::Align::LEFT);
    headingItem_->setAlignV(toolkit::Align::MIDDLE);
    addLayoutChild(headingItem_);
}

void HubSubBar::updateLayout()
{
    LayoutItem::updateLayout();
    // A layout pass can come before the heading exists or after die() has released it.
    if (destroyed() || !headingItem_ || !headingItem_->textField())
        return;
    // A heading wider than the bar would be cut off on narrow screens: it is set a little
    // smaller, on its one line, once per width.
    const double available = headingItem_->innerRect().width() - 2.0 * app::StyleDefinition::PADDING();
    const double needed = headingItem_->textField()->textWidth();
    if (available <= 0.0 || fittedWidth_ == available)
        return;
    // Stored before the text changes, so a further pass at the same width stops at the check above
    // instead of measuring the already reduced text.
    fittedWidth_ = available;
    const QString html =
        app::fitOnOneLine(heading_, needed, available, HEADING_MASTER_SIZE * app::StyleDefinition::SCALING());
    // The markup is made from heading_, not from the shown text, so size changes do not nest. An
    // unchanged result saves a second layout.
    if (html != headingItem_->text()) {
        headingItem_->setText(html);
        headingItem_->updateLayout();
    }
}

void HubSubBar::die()
{
    headingItem_.reset();
    LayoutItem::die();
}

} // namespace content
