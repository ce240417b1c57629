#pragma once

#include "platform/filters/BlurFilter.h"
#include "platform/filters/DropShadowFilter.h"
#include "platform/filters/GlowFilter.h"

#include <QMarginsF>

#include <variant>
#include <vector>

namespace platform {

// One filter of a display object's filter list (a value: an object keeps
// its own copies; to change a filter, set the list again).
using BitmapFilter = std::variant<GlowFilter, DropShadowFilter, BlurFilter>;
using FilterList = std::vector<BitmapFilter>;

// How far the filters draw outside the object's pixels, in stage pixels per
// side. Inner glows and shadows draw nothing outside.
QMarginsF filterOutsets(const FilterList& filters);

// Half the box width of one blur pass, in whole pixels (a blur of 4 spreads
// each pixel 2 pixels to either side per pass).
int blurRadius(double blur);
int blurPasses(int quality);

} // namespace platform
