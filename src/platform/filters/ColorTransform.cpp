#include "platform/filters/ColorTransform.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
std::uint32_t channel(std::uint32_t v, double mul, double off)
{
    const double r = std::floor(v * mul + off + 0.5);
    return static_cast<std::uint32_t>(std::clamp(r, 0.0, 255.0));
}
} // namespace

ColorTransform ColorTransform::tint(std::uint32_t rgb)
{
    ColorTransform t;
    t.redMultiplier = t.greenMultiplier = t.blueMultiplier = 0.0;
    t.redOffset = (rgb >> 16) & 0xFF;
    t.greenOffset = (rgb >> 8) & 0xFF;
    t.blueOffset = rgb & 0xFF;
    return t;
}

ColorTransform ColorTransform::after(const ColorTransform& f) const
{
    ColorTransform r;
    r.redMultiplier = redMultiplier * f.redMultiplier;
    r.greenMultiplier = greenMultiplier * f.greenMultiplier;
    r.blueMultiplier = blueMultiplier * f.blueMultiplier;
    r.alphaMultiplier = alphaMultiplier * f.alphaMultiplier;
    r.redOffset = f.redOffset * redMultiplier + redOffset;
    r.greenOffset = f.greenOffset * greenMultiplier + greenOffset;
    r.blueOffset = f.blueOffset * blueMultiplier + blueOffset;
    r.alphaOffset = f.alphaOffset * alphaMultiplier + alphaOffset;
    return r;
}

std::uint32_t ColorTransform::apply(std::uint32_t argb) const
{
    const std::uint32_t a = channel(argb >> 24, alphaMultiplier, alphaOffset);
    const std::uint32_t r = channel((argb >> 16) & 0xFF, redMultiplier, redOffset);
    const std::uint32_t g = channel((argb >> 8) & 0xFF, greenMultiplier, greenOffset);
    const std::uint32_t b = channel(argb & 0xFF, blueMultiplier, blueOffset);
    return (a << 24) | (r << 16) | (g << 8) | b;
}

} // namespace platform
