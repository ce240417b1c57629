#include "toolkit/utils/ImgUtils.h"

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

#include <cmath>

namespace toolkit {

std::shared_ptr<platform::BitmapData> ImgUtils::drawToBmd(const platform::DisplayObject& source, double width,
                                                          double height, bool transparent, std::uint32_t fill)
{
    const double sourceWidth = source.width();
    const double sourceHeight = source.height();
    if (width <= 0.0)
        width = sourceWidth;
    if (height <= 0.0)
        height = sourceHeight;
    const double pixelsWide = std::trunc(width);
    const double pixelsHigh = std::trunc(height);
    if (!(pixelsWide >= 1.0) || !(pixelsHigh >= 1.0) || sourceWidth == 0.0 || sourceHeight == 0.0)
        return nullptr;
    auto bitmap = std::make_shared<platform::BitmapData>(static_cast<int>(pixelsWide), static_cast<int>(pixelsHigh),
                                                         transparent, fill);
    bitmap->draw(source, platform::Matrix2D::scaling(width / sourceWidth, height / sourceHeight), std::nullopt,
                 std::nullopt, true);
    return bitmap;
}

} // namespace toolkit
