#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// A display object that shows vector drawing and has no children.
class Shape : public DisplayObject {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    QRectF contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(QPointF local) const override { return graphics_.hit(local); }
    void paintContent(QPainter& painter) const override { graphics_.paint(painter); }

private:
    Graphics graphics_ {this};
};

} // namespace platform
