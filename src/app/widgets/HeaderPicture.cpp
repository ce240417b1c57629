#include "app/widgets/HeaderPicture.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageCaptionBox.h"
#include "app/widgets/ImageItem.h"
#include "platform/display/Create.h"

namespace app {

namespace {

// The caption box's width for the picture's: master pixels scaled as the
// image box scales them, a text as it stands.
toolkit::SizeInput captionWidth(const toolkit::SizeInput& pictureWidth)
{
    if (const double* pixels = std::get_if<double>(&pictureWidth.value()))
        return *pixels * StyleDefinition::SCALING();
    return pictureWidth;
}

} // namespace

HeaderPicture::HeaderPicture(QString url, QString caption, const toolkit::SizeInput& pictureWidth, double backdropAlpha)
    : LayoutGroup(QStringLiteral("100%"), {}, QStringLiteral("v"), 0.0),
      url_(std::move(url)),
      caption_(std::move(caption)),
      pictureWidth_(pictureWidth),
      backdropAlpha_(backdropAlpha)
{
}

HeaderPicture::~HeaderPicture() = default;

void HeaderPicture::initDisplayList()
{
    LayoutGroup::initDisplayList();
    picture_ = platform::create<ImageItem>(url_, pictureWidth_, StyleDefinition::IMG_HEIGHT, backdropAlpha_);
    captionBox_ = platform::create<ImageCaptionBox>(caption_, captionWidth(pictureWidth_));
    setItems({picture_, captionBox_});
}

void HeaderPicture::die()
{
    if (destroyed())
        return;
    picture_.reset();
    captionBox_.reset();
    LayoutGroup::die();
}

} // namespace app
