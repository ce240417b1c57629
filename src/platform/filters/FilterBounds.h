#pragma once

#include <QMarginsF>
#include <QRect>
#include <QRectF>

namespace platform {

class DisplayObject;

// Bounds of what an object draws once its filters (and those of its
// descendants) are counted.
class FilterBounds {
public:
    // The drawn rectangle in the object's own space, the object's own and
    // its ancestors' transforms ignored, filters included, widened to whole
    // pixels (the pixel bounds).
    static QRect pixelBounds(const DisplayObject& object);
    // The same rectangle before rounding.
    static QRectF drawnBounds(const DisplayObject& object);
    // How far the filters of the object's descendants draw beyond the
    // object's plain bounds, in stage pixels per side.
    static QMarginsF childOutsets(const DisplayObject& object);
};

} // namespace platform
