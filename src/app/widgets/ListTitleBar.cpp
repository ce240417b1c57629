#include "app/widgets/ListTitleBar.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

using namespace platform::literals;

ListTitleBar::ListTitleBar(QString headingHtml)
    : LayoutItem(QStringLiteral("100%"), 4.0 * StyleDefinition::PADDING()),
      heading_(std::move(headingHtml))
{
}

ListTitleBar::~ListTitleBar() = default;

void ListTitleBar::initDisplayList()
{
    LayoutItem::initDisplayList();
    setBackgroundSkin(platform::create<toolkit::LayoutSkin>("ListPageTitleBgAsset"_graphic));

    headingItem_ = platform::create<TextItem>(heading_, QStringLiteral("h2"), QStringLiteral("100%"),
                                              toolkit::Align::LEFT, toolkit::Align::MIDDLE);
    headingItem_->setSingleLine(true);
    headingItem_->left = StyleDefinition::PADDING();
    headingItem_->setAlignV(toolkit::Align::MIDDLE);
    addLayoutChild(headingItem_);
}

void ListTitleBar::die()
{
    if (destroyed())
        return;
    headingItem_.reset();
    LayoutItem::die();
}

} // namespace app
