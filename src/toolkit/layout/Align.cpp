#include "toolkit/layout/Align.h"

#include "platform/display/DisplayObject.h"

namespace toolkit {

void Align::toRect(platform::DisplayObject& object, const QRectF& rect, const QString& horizontal,
                   const QString& vertical, double width, double height)
{
    const double w = width == 0.0 ? object.width() : width;
    const double h = height == 0.0 ? object.height() : height;
    if (horizontal == LEFT)
        object.setX(rect.x());
    else if (horizontal == CENTER)
        object.setX(rect.x() + rect.width() / 2.0 - w / 2.0);
    else if (horizontal == RIGHT)
        object.setX(rect.x() + rect.width() - w);
    if (vertical == TOP)
        object.setY(rect.y());
    else if (vertical == MIDDLE)
        object.setY(rect.y() + rect.height() / 2.0 - h / 2.0);
    else if (vertical == BOTTOM)
        object.setY(rect.y() + rect.height() - h);
}

} // namespace toolkit
