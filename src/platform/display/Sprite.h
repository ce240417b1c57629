#pragma once

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with vector drawing of its own, drawn beneath its children.
class Sprite : public DisplayObjectContainer {
public:
    Graphics& graphics() { return graphics_; }
    const Graphics& graphics() const { return graphics_; }

    // The hand-cursor mode of a pressable sprite (a desktop shows the cursor).
    bool buttonMode() const { return buttonMode_; }
    void setButtonMode(bool v) { buttonMode_ = v; }

    QRectF contentBounds() const override { return graphics_.bounds(); }
    bool hitContent(QPointF local) const override { return graphics_.hit(local); }
    void paintContent(QPainter& painter) const override { graphics_.paint(painter); }

private:
    Graphics graphics_ {this};
    bool buttonMode_ = false;
};

using SpritePtr = std::shared_ptr<Sprite>;

} // namespace platform
