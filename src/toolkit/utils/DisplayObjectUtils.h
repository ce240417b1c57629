#pragma once

#include <QRectF>

namespace platform {
class DisplayObject;
class DisplayObjectContainer;
} // namespace platform

namespace toolkit {

// Display-tree helpers.
class DisplayObjectUtils {
public:
    // Takes the container's children out, always the first, until none is left.
    static void removeChildren(platform::DisplayObjectContainer& container);
    // The rectangle that the object's drawing (children included) covers in
    // its own coordinates, rounded out to whole pixels; its own transform, its
    // clipping window and its ancestors' transforms play no part.
    static QRectF getBounds(const platform::DisplayObject& object);
};

} // namespace toolkit
