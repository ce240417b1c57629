/*
 * Swaps a named placeholder in a graphic for a text field of the same name, so that later lookups
 * by that name find the field.
 */
#include "sky/skyview/GraphicTextField.h"

#include "platform/display/Create.h"
#include "platform/display/DisplayObjectContainer.h"

namespace sky {

platform::TextFieldPtr GraphicTextField::replace(platform::DisplayObjectContainer& part, const QString& name,
                                                 const platform::TextFormat& format)
{
    const platform::DisplayObjectPtr place = part.getChildByName(name);
    if (!place)
        return nullptr;
    const QRectF bounds = place->contentBounds();
    auto field = platform::create<platform::TextField>();
    field->setName(name);
    field->setEmbedFonts(true);
    field->setSelectable(false);
    field->setMouseEnabled(false);
    field->setMultiline(false);
    field->setWordWrap(false);
    field->setDefaultTextFormat(format);
    field->setX(place->x());
    field->setY(place->y());
    field->setWidth(bounds.width());
    field->setHeight(bounds.height());
    // The index is read before the removal, so the field takes the placeholder's depth and stays
    // between the same neighbours.
    const int index = part.getChildIndex(place.get());
    part.removeChild(place.get());
    part.addChildAt(field, index);
    return field;
}

} // namespace sky
