#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

#include <memory>

namespace platform {

// Shows a bitmap at its pixel size (scaled by the object's transform).
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, bool smoothing = false);

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    void setBitmapData(std::shared_ptr<BitmapData> data);
    bool smoothing() const { return smoothing_; }
    void setSmoothing(bool v);

    QRectF contentBounds() const override;
    bool hitContent(QPointF local) const override;
    void paintContent(QPainter& painter) const override;

private:
    std::shared_ptr<BitmapData> data_;
    bool smoothing_;
};

} // namespace platform
