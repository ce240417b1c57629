#include "app/shell/SkinButton.h"

#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

SkinButton::SkinButton(const toolkit::SizeInput& width, const toolkit::SizeInput& height, QString caption,
                       double disabledAlpha)
    : LayoutItem(width, height),
      caption_(std::move(caption)),
      disabledAlpha_(disabledAlpha)
{
}

SkinButton::~SkinButton() = default;

void SkinButton::initSkin(const QString& graphic)
{
    skin_ = platform::create<toolkit::LayoutSkin>(graphic);
    setBackgroundSkin(skin_);

    platform::ListenerOptions options;
    options.owner = lifeRef();
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, options);
}

void SkinButton::setParts(std::shared_ptr<TextItem> captionItem, toolkit::LayoutItemPtr iconItem)
{
    captionItem_ = std::move(captionItem);
    iconItem_ = std::move(iconItem);
}

QString SkinButton::captionHtml(const QString& caption) const
{
    return caption;
}

void SkinButton::setCaption(const QString& caption)
{
    caption_ = caption;
    if (captionItem_)
        captionItem_->setText(captionHtml(caption_));
    updateLayout();
}

void SkinButton::setEnabled(bool enabled)
{
    enabled_ = enabled;
    press_.showEnabledLook(enabled, disabledAlpha_, skin_, {captionItem_.get(), iconItem_.get()});
}

void SkinButton::onPress()
{
    if (enabled_)
        press_.showPressedLook(lifeRef(), skin_);
}

void SkinButton::die()
{
    press_.cancel();
    captionItem_.reset();
    iconItem_.reset();
    skin_.reset();
    LayoutItem::die();
}

} // namespace app
