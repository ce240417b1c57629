#include "platform/display/Bitmap.h"

#include <QPainter>

namespace platform {

Bitmap::Bitmap(std::shared_ptr<BitmapData> data, bool smoothing) : data_(std::move(data)), smoothing_(smoothing) {}

void Bitmap::setBitmapData(std::shared_ptr<BitmapData> data)
{
    data_ = std::move(data);
    changed();
}

void Bitmap::setSmoothing(bool v)
{
    smoothing_ = v;
    changed();
}

QRectF Bitmap::contentBounds() const
{
    return data_ ? data_->rect() : QRectF();
}

bool Bitmap::hitContent(QPointF local) const
{
    return contentBounds().contains(local);
}

void Bitmap::paintContent(QPainter& painter) const
{
    if (!data_ || data_->image().isNull())
        return;
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smoothing_);
    painter.drawImage(QPointF(0, 0), data_->image());
}

} // namespace platform
