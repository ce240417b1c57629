#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// The place of a text field in a named graphic: an invisible rectangle whose
// position and size the code reads to put its text there.
class GraphicPlaceholder : public DisplayObject {
public:
    explicit GraphicPlaceholder(QSizeF size) : size_(size) {}

    QRectF contentBounds() const override { return QRectF(QPointF(0, 0), size_); }

private:
    QSizeF size_;
};

} // namespace platform
