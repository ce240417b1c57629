#include "app/shell/SidemenuItem.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"

namespace app {

namespace {
constexpr double DISABLED_ALPHA = 0.5;
constexpr double ROW_HEIGHT_PADDINGS = 5.0;
} // namespace

SidemenuItem::SidemenuItem(QString ico, QString caption, QString link, std::optional<QVariantMap> data)
    : SkinButton(QStringLiteral("100%"), ROW_HEIGHT_PADDINGS * StyleDefinition::PADDING(), std::move(caption),
                 DISABLED_ALPHA),
      ico_(ico.isEmpty() ? DEFAULT_ICON : std::move(ico)),
      link_(std::move(link)),
      data_(std::move(data))
{
}

SidemenuItem::~SidemenuItem() = default;

QString SidemenuItem::captionHtml(const QString& caption) const
{
    return QStringLiteral("<b>") + caption + QStringLiteral("</b>");
}

void SidemenuItem::initDisplayList()
{
    SkinButton::initDisplayList();
    initSkin(QStringLiteral("ListItemBgAsset"));

    const double padding = StyleDefinition::PADDING();
    auto iconBox = platform::create<LayoutItem>(5.0 * padding, QStringLiteral("100%"));
    iconBox->left = 3.0 * padding;
    auto icon = LayoutItem::wrapDisplayObject(platform::NamedGraphics::create(ico_));
    icon->setAlignH(QStringLiteral("LEFT"));
    icon->setAlignV(QStringLiteral("MIDDLE"));
    iconBox->addLayoutChild(icon);
    addLayoutChild(iconBox);

    auto captionItem =
        platform::create<TextItem>(captionHtml(caption()), QString(), QStringLiteral("100%"), QStringLiteral("LEFT"));
    captionItem->setSingleLine(true);
    captionItem->left = 5.0 * padding;
    captionItem->setAlignV(QStringLiteral("MIDDLE"));
    captionItem->setTextMouseEnabled(false);
    addLayoutChild(captionItem);
    setParts(captionItem, iconBox);
}

} // namespace app
