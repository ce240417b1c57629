#include "content/articles/ArticleParts.h"

#include "platform/graphics/NamedGraphics.h"

namespace content {

using namespace platform::literals;

toolkit::LayoutItemPtr ArticleParts::separator(double left, double right, double top, double bottom)
{
    // Margins lie inside a box's size: the line keeps its 2 px inside them.
    auto box = toolkit::LayoutItem::wrapDisplayObject(platform::NamedGraphics::create("SeperatorLightAsset"_graphic),
                                                      QStringLiteral("100%"), LINE_HEIGHT + top + bottom);
    box->left = left;
    box->right = right;
    box->top = top;
    box->bottom = bottom;
    return box;
}

} // namespace content
