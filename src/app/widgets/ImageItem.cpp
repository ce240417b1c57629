#include "app/widgets/ImageItem.h"

#include "app/style/StyleDefinition.h"

#include "platform/Runtime.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Create.h"
#include "platform/io/PictureLoader.h"

#include <variant>

namespace app {

namespace {
// A number is master pixels: the box takes it times the scaling factor.
toolkit::SizeInput scaled(const toolkit::SizeInput& size)
{
    if (const double* pixels = std::get_if<double>(&size.value()))
        return *pixels * StyleDefinition::SCALING();
    return size;
}
} // namespace

ImageItem::ImageItem(QString url, const toolkit::SizeInput& width, const toolkit::SizeInput& height,
                     double backdropAlpha)
    : LayoutItem(scaled(width), scaled(height)),
      url_(std::move(url)),
      backdropAlpha_(backdropAlpha)
{
}

ImageItem::~ImageItem() = default;

void ImageItem::initDisplayList()
{
    LayoutItem::initDisplayList();
    // The backdrop is the box's own fill, black, without the debug outline.
    debugColor = 0x000000;
    debugAlpha = backdropAlpha_;
    debugOutline = false;
}

void ImageItem::postConstruct()
{
    LayoutItem::postConstruct();
    // The loader reports from the event loop, never inside start(), and not
    // at all once it is unloaded or destroyed with this box.
    loader_ = std::make_unique<platform::PictureLoader>(
        url_, [this](const platform::BitmapData& bitmap) { onLoaded(bitmap); }, [this](const QString&) { onFailed(); });
    loader_->start();
}

bool ImageItem::loading() const
{
    return loader_ && loader_->loading();
}

void ImageItem::onLoaded(const platform::BitmapData& bitmap)
{
    if (destroyed())
        return;
    auto pixels = std::make_shared<platform::BitmapData>(bitmap);
    // The loader may be destroyed from its own callback.
    loader_.reset();

    picture_ = platform::create<platform::Bitmap>(std::move(pixels), true);
    picture_->setAlpha(0.0);
    const double w = width();
    const double h = height();
    if (w > 0.0 && h > 0.0) {
        picture_->setWidth(w);
        picture_->setHeight(h);
        setSimpleDisplay(picture_);
        // Fitted at once, keeping the picture's own aspect ratio.
        updateLayout();
    } else {
        // No area yet: the picture keeps its own size until a layout gives one.
        waitingForSize_ = true;
        displayContainer()->addChild(picture_);
    }
    platform::Runtime::instance().tweens().to(*picture_, FADE_IN_SECONDS, {{QStringLiteral("alpha"), 1.0}});
}

void ImageItem::onFailed()
{
    // The backdrop stays; nothing is shown or raised.
    loader_.reset();
}

void ImageItem::adoptPicture()
{
    waitingForSize_ = false;
    if (picture_ && picture_->parent() == displayContainer().get())
        displayContainer()->removeChild(picture_.get());
    replaceSimpleDisplay(picture_);
}

void ImageItem::updateLayout()
{
    LayoutItem::updateLayout();
    if (waitingForSize_ && !destroyed() && innerRect().width() > 0.0 && innerRect().height() > 0.0) {
        adoptPicture();
        LayoutItem::updateLayout();
    }
}

void ImageItem::die()
{
    if (destroyed())
        return;
    if (loader_)
        loader_->unload();
    loader_.reset();
    if (picture_)
        platform::Runtime::instance().tweens().killTweensOf(*picture_);
    picture_.reset();
    waitingForSize_ = false;
    LayoutItem::die();
}

} // namespace app
