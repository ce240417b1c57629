#pragma once

#include "platform/filters/BitmapFilter.h"
#include "platform/filters/ColorTransform.h"

#include <QRectF>

#include <functional>

class QPainter;

namespace platform {

// Paints an object through an offscreen layer in device pixels: its drawing
// and children are painted into the layer, the colour transform and the
// filters are applied there, and the layer is drawn back with the painter's
// opacity and clip.
class FilterLayer {
public:
    using Body = std::function<void(QPainter&)>;

    // `local`: what `body` draws, in the painter's current space.
    // `childOutsets`: how far filtered descendants draw beyond `local`, in
    // stage pixels. `scale`: device pixels per stage pixel.
    static void paint(QPainter& painter, const QRectF& local, const QMarginsF& childOutsets,
                      const FilterList& filters, const ColorTransform& colorTransform, double scale,
                      const Body& body);
};

} // namespace platform
