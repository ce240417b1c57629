#include "platform/filters/FilterLayer.h"

#include "platform/filters/FilterRenderer.h"

#include <QPaintDevice>
#include <QPainter>

#include <cmath>

namespace platform {

void FilterLayer::paint(QPainter& painter, const QRectF& local, const QMarginsF& childOutsets,
                        const FilterList& filters, const ColorTransform& colorTransform, double scale,
                        const Body& body)
{
    if (local.isEmpty())
        return;
    const QTransform world = painter.worldTransform();
    const QMarginsF own = filterOutsets(filters) * scale;
    QRectF device = world.mapRect(local) + childOutsets * scale + own;
    // Only what can reach the device is worth a layer: its area widened by
    // the outsets of the own filters (a glow from outside may shine in).
    if (QPaintDevice* dev = painter.device()) {
        const QRectF visible = QRectF(0, 0, dev->width(), dev->height()) + own;
        device = device.intersected(visible);
    }
    const QRect area(QPoint(static_cast<int>(std::floor(device.left())), static_cast<int>(std::floor(device.top()))),
                     QPoint(static_cast<int>(std::ceil(device.right())) - 1, static_cast<int>(std::ceil(device.bottom())) - 1));
    if (area.isEmpty())
        return;

    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.setTransform(world * QTransform::fromTranslate(-area.left(), -area.top()));
        body(lp);
    }
    FilterRenderer::applyColorTransform(layer, colorTransform);
    FilterRenderer::applyFilters(layer, filters, scale);

    painter.save();
    painter.resetTransform();
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

} // namespace platform
