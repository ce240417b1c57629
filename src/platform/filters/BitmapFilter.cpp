#include "platform/filters/BitmapFilter.h"

#include <algorithm>
#include <cmath>

namespace platform {

int blurRadius(double blur)
{
    if (!(blur > 0.0))
        return 0;
    return static_cast<int>(std::floor(std::min(blur, 255.0) / 2.0));
}

int blurPasses(int quality)
{
    return std::clamp(quality, 1, 3);
}

namespace {
QMarginsF outsets(const GlowFilter& f)
{
    if (f.inner)
        return {};
    const double x = blurRadius(f.blurX) * blurPasses(f.quality);
    const double y = blurRadius(f.blurY) * blurPasses(f.quality);
    return {x, y, x, y};
}

QMarginsF outsets(const DropShadowFilter& f)
{
    if (f.inner)
        return {};
    const double rad = f.angle * M_PI / 180.0;
    const double dx = std::cos(rad) * f.distance, dy = std::sin(rad) * f.distance;
    const double bx = blurRadius(f.blurX) * blurPasses(f.quality);
    const double by = blurRadius(f.blurY) * blurPasses(f.quality);
    return {std::max(0.0, bx - dx), std::max(0.0, by - dy), std::max(0.0, bx + dx), std::max(0.0, by + dy)};
}

QMarginsF outsets(const BlurFilter& f)
{
    const double x = blurRadius(f.blurX) * blurPasses(f.quality);
    const double y = blurRadius(f.blurY) * blurPasses(f.quality);
    return {x, y, x, y};
}
} // namespace

QMarginsF filterOutsets(const FilterList& filters)
{
    // Each filter works on the output of the one before, so the outsets add up.
    QMarginsF total;
    for (const BitmapFilter& f : filters)
        total += std::visit([](const auto& x) { return outsets(x); }, f);
    return total;
}

} // namespace platform
