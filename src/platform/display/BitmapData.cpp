#include "platform/display/BitmapData.h"

#include <QPainter>

namespace platform {

BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillColor)
    : image_(std::max(0, width), std::max(0, height),
             transparent ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32),
      transparent_(transparent)
{
    image_.fill(QColor::fromRgba(transparent ? fillColor : (fillColor | 0xFF000000u)));
}

BitmapData::BitmapData(QImage image)
    : image_(image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                           : QImage::Format_RGB32)),
      transparent_(image.hasAlphaChannel())
{
}

std::uint32_t BitmapData::getPixel32(int x, int y) const
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return 0;
    return image_.pixel(x, y);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb)
{
    if (x < 0 || y < 0 || x >= width() || y >= height())
        return;
    image_.setPixelColor(x, y, QColor::fromRgba(transparent_ ? argb : (argb | 0xFF000000u)));
}

void BitmapData::fillRect(const QRectF& rect, std::uint32_t argb)
{
    QPainter p(&image_);
    p.setCompositionMode(QPainter::CompositionMode_Source);
    p.fillRect(rect, QColor::fromRgba(transparent_ ? argb : (argb | 0xFF000000u)));
}

void BitmapData::dispose()
{
    image_ = QImage();
}

} // namespace platform
