#include "app/controls/BusyBox.h"

#include "app/controls/LayoutUtils.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"

#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/LayoutGroup.h"

namespace app {

using namespace platform::literals;

BusyBox::BusyBox(const toolkit::LayoutItemPtr& layoutParent, QString text)
    : LayoutItem(QStringLiteral("100%"), {}),
      initialText_(text.isEmpty() ? DEFAULT_TEXT : std::move(text))
{
    if (layoutParent)
        setLayoutParent(layoutParent);
}

BusyBox::~BusyBox() = default;

void BusyBox::postConstruct()
{
    // The first pass builds the content when the width is known already.
    LayoutItem::postConstruct();
}

double BusyBox::calcHeight()
{
    // A group asks for the height before it lays the box out: the content is
    // built then, at the width the group gave (or the box resolves).
    if (!built_ && !destroyed()) {
        const double width = outerRect_.width() > 0.0 ? outerRect_.width() : calcWidth();
        if (width > 0.0)
            build(width);
    }
    return LayoutItem::calcHeight();
}

void BusyBox::updateLayout()
{
    if (destroyed())
        return;
    LayoutItem::updateLayout();
    if (!built_ && !destroyed() && outerRect_.width() > 0.0)
        build(outerRect_.width());
}

void BusyBox::build(double boxWidth)
{
    built_ = true;
    const double p = StyleDefinition::PADDING();
    const double innerWidth = boxWidth - spacingH();

    text_ = platform::create<TextItem>(QStringLiteral("<b>") + initialText_ + QStringLiteral("</b>"));

    bar_ = platform::NamedGraphics::createClip("BusyAnimAsset"_graphic);
    if (bar_->width() > 0.0) {
        const double scale = innerWidth / bar_->width();
        bar_->setScaleX(scale);
        bar_->setScaleY(scale);
    }
    bar_->gotoAndStop(1);
    bar_->setAlpha(IDLE_ALPHA);
    auto barBox = platform::create<toolkit::LayoutItem>(bar_->width(), bar_->height());
    barBox->replaceSimpleDisplay(bar_);

    auto column = platform::create<toolkit::LayoutGroup>(innerWidth - 2.0 * LayoutUtils::BOX_PADDING_H(), nullptr,
                                                         QStringLiteral("v"), 2.0 * p);
    column->setItems({text_, barBox});

    auto dark = LayoutUtils::createBlackBox(boxWidth, column);
    defineOuterHeight(dark->height());
    addLayoutChild(dark);
    updateLayout();
    setBarEnabled(true);
}

QString BusyBox::busyText() const
{
    return text_ ? text_->text() : QString();
}

void BusyBox::setBusyText(const QString& text)
{
    if (text_)
        text_->setText(text);
}

void BusyBox::setBarEnabled(bool enabled)
{
    barEnabled_ = enabled;
    if (!bar_)
        return;
    if (enabled) {
        bar_->gotoAndPlay(1);
        bar_->setAlpha(1.0);
    } else {
        bar_->gotoAndStop(1);
        bar_->setAlpha(IDLE_ALPHA);
    }
}

void BusyBox::die()
{
    if (destroyed())
        return;
    if (bar_)
        bar_->stop();
    bar_.reset();
    text_.reset();
    LayoutItem::die();
}

} // namespace app
