#include "toolkit/utils/DisplayObjectUtils.h"

#include "platform/display/DisplayObjectContainer.h"

namespace toolkit {

void DisplayObjectUtils::removeChildren(platform::DisplayObjectContainer& container)
{
    while (container.numChildren() > 0)
        container.removeChildAt(0);
}

QRectF DisplayObjectUtils::getBounds(const platform::DisplayObject& object)
{
    const QRectF bounds = object.localBounds();
    if (bounds.isNull())
        return {};
    return QRectF(bounds.toAlignedRect());
}

} // namespace toolkit
