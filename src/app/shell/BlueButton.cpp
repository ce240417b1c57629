#include "app/shell/BlueButton.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/graphics/NamedGraphics.h"

namespace app {

namespace {
constexpr double HEIGHT_PADDINGS = 4.0;
constexpr double DISABLED_ALPHA = 0.4;
} // namespace

BlueButton::BlueButton(const toolkit::SizeInput& width, QString caption, QString icon)
    : SkinButton(width, HEIGHT_PADDINGS * StyleDefinition::PADDING(), std::move(caption), DISABLED_ALPHA),
      icon_(std::move(icon))
{
}

BlueButton::~BlueButton() = default;

void BlueButton::initDisplayList()
{
    SkinButton::initDisplayList();
    initSkin(QStringLiteral("BlueButtonFondAsset"));

    if (!icon_.isEmpty()) {
        auto holder = platform::create<platform::Sprite>();
        holder->addChild(platform::NamedGraphics::create(icon_));
        platform::DropShadowFilter shadow;
        shadow.distance = 1.0;
        shadow.angle = 45.0;
        shadow.color = 0x000000;
        shadow.alpha = 1.0;
        shadow.blurX = shadow.blurY = 1.0;
        shadow.strength = 0.7;
        shadow.quality = 1;
        holder->setFilters({shadow});
        const toolkit::LayoutItemPtr iconItem = LayoutItem::wrapDisplayObject(holder);
        addLayoutChild(iconItem);
        setParts(nullptr, iconItem);
    } else {
        auto captionItem = platform::create<TextItem>(caption(), QStringLiteral(".blueBt"));
        captionItem->setSingleLine(true);
        captionItem->setAlignV(QStringLiteral("MIDDLE"));
        captionItem->setTextMouseEnabled(false);
        addLayoutChild(captionItem);
        setParts(captionItem, nullptr);
    }
}

} // namespace app
