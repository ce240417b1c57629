#include "app/widgets/ImageCaptionBox.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

using namespace platform::literals;

ImageCaptionBox::ImageCaptionBox(QString caption, const toolkit::SizeInput& width)
    : LayoutItem(width),
      caption_(std::move(caption))
{
    const double p = StyleDefinition::PADDING();
    left = p;
    top = p;
    right = p;
    bottom = p;
}

ImageCaptionBox::~ImageCaptionBox() = default;

void ImageCaptionBox::initDisplayList()
{
    LayoutItem::initDisplayList();
    setBackgroundSkin(platform::create<toolkit::LayoutSkin>("ImgLabelBgAsset"_graphic));
    captionItem_ = platform::create<TextItem>(caption_, QStringLiteral(".image"), QStringLiteral("100%"),
                                              toolkit::Align::LEFT, toolkit::Align::TOP);
    captionItem_->setAlignH(toolkit::Align::LEFT);
    captionItem_->setAlignV(toolkit::Align::TOP);
    addLayoutChild(captionItem_);
}

double ImageCaptionBox::calcHeight()
{
    if (!captionItem_ || destroyed())
        return LayoutItem::calcHeight();
    return captionItem_->calcHeight() + spacingV();
}

void ImageCaptionBox::die()
{
    if (destroyed())
        return;
    captionItem_.reset();
    LayoutItem::die();
}

} // namespace app
