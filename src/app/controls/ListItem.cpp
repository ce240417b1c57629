#include "app/controls/ListItem.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"

#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

using namespace platform::literals;

ListItem::ListItem(std::optional<LinkVO> link, double indent)
    : LayoutItem(QStringLiteral("100%"), 5.0 * StyleDefinition::PADDING()),
      link_(std::move(link)),
      indent_(indent == 0.0 ? 3.0 * StyleDefinition::PADDING() : indent)
{
}

ListItem::~ListItem() = default;

void ListItem::initDisplayList()
{
    LayoutItem::initDisplayList();
    const double p = StyleDefinition::PADDING();

    skin_ = platform::create<toolkit::LayoutSkin>("ListItemBgAsset"_graphic);
    setBackgroundSkin(skin_);

    arrow_ = platform::create<toolkit::LayoutItem>(4.0 * p, QStringLiteral("100%"));
    arrow_->right = 2.0 * p;
    arrow_->setAlignH(toolkit::Align::RIGHT);
    arrow_->replaceSimpleDisplay(platform::NamedGraphics::create("ArrowAsset"_graphic));
    addLayoutChild(arrow_);

    const QString title = link_ ? link_->title : QString();
    caption_ = platform::create<TextItem>(QStringLiteral("<b>") + title + QStringLiteral("</b>"), QString(),
                                          QStringLiteral("100%"), toolkit::Align::LEFT, toolkit::Align::MIDDLE);
    caption_->setSingleLine(true);
    caption_->setTextMouseEnabled(false);
    caption_->left = indent_;
    caption_->setAlignV(toolkit::Align::MIDDLE);
    addLayoutChild(caption_);

    platform::ListenerOptions options;
    options.owner = lifeRef();
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, options);

    setEnabled(link_.has_value() && enabled_);
}

void ListItem::setEnabled(bool enabled)
{
    enabled_ = enabled;
    release_.showEnabledLook(enabled_, DISABLED_ALPHA, skin_, {caption_.get(), arrow_.get()});
}

void ListItem::onPress()
{
    if (destroyed() || !enabled_ || !onStage())
        return;
    release_.showPressedLook(lifeRef(), skin_);
}

void ListItem::die()
{
    if (destroyed())
        return;
    release_.cancel();
    skin_.reset();
    caption_.reset();
    arrow_.reset();
    LayoutItem::die();
}

} // namespace app
