#pragma once

#include <cstdint>
#include <memory>

namespace platform {
class BitmapData;
class DisplayObject;
} // namespace platform

namespace toolkit {

// Rendering a display object into a bitmap.
class ImgUtils {
public:
    // A new bitmap of width × height whole pixels (fractions cut), transparent
    // or opaque and filled with `fill` (0xAARRGGBB; 0 is transparent black),
    // holding the source drawn with smoothing and stretched by width / source
    // width and height / source height (not uniformly). A width or height of
    // 0 or less stands for the source's own displayed one. Null when a side
    // comes to less than one pixel (a source of size 0).
    static std::shared_ptr<platform::BitmapData> drawToBmd(const platform::DisplayObject& source, double width = 0.0,
                                                           double height = 0.0, bool transparent = true,
                                                           std::uint32_t fill = 0);
};

} // namespace toolkit
