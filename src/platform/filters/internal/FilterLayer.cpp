#include "platform/filters/internal/FilterLayer.h"

#include "platform/filters/internal/FilterRenderer.h"

#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <map>
#include <type_traits>

namespace platform {

namespace {
std::uint64_t renderedLayers = 0;

// Kept layers are at most this many device pixels (16 MB of pixels).
constexpr qint64 MAX_CACHED_PIXELS = 2048 * 2048;

// A taller layer (a long text) is kept in bands of this many device rows,
// only those near the screen; wider ones are not kept.
constexpr int BAND_ROWS = 256;
constexpr int MAX_BANDED_WIDTH = 2048;

struct CachedLayer {
    std::uint64_t signature = 0;
    double m11 = 0, m12 = 0, m21 = 0, m22 = 0;
    double scale = 0;
    QRect rect; // relative to the whole device pixel of the object's origin
    QImage image;
    // Banded: band number -> the rendered run holding its rows of `rect`
    // (rect.top() + n * BAND_ROWS on) and the run's first row in `rect`.
    struct Band {
        std::shared_ptr<const QImage> run;
        int runTop = 0;
    };
    bool banded = false;
    std::map<int, Band> bands;
};

// How far (device pixels) the effects carry a pixel's influence: a filter's
// blur passes and offset, added up over the list. Inner effects count too
// (they reach inward as far as outer ones reach outward).
int filterReach(const FilterList& filters, double scale)
{
    double reach = 0;
    for (const BitmapFilter& f : filters) {
        std::visit(
            [&](const auto& x) {
                const double blur = std::max(blurRadius(x.blurX * scale), blurRadius(x.blurY * scale));
                reach += blur * blurPasses(x.quality);
                if constexpr (std::is_same_v<std::decay_t<decltype(x)>, DropShadowFilter>)
                    reach += std::abs(x.distance) * scale;
            },
            f);
    }
    return static_cast<int>(std::ceil(reach)) + 2;
}

QRect outerPixels(const QRectF& r)
{
    return QRect(QPoint(static_cast<int>(std::floor(r.left())), static_cast<int>(std::floor(r.top()))),
                 QPoint(static_cast<int>(std::ceil(r.right())) - 1, static_cast<int>(std::ceil(r.bottom())) - 1));
}

// Renders the body into a layer covering `area` (device pixels, with the
// painter's transform shifted by `shift`), then applies the effects.
QImage renderLayer(const QPainter& painter, const QTransform& world, const QRect& area, QPointF shift,
                   const FilterList& filters, const ColorTransform& colorTransform, double scale,
                   const FilterLayer::Body& body)
{
    ++renderedLayers;
    QImage layer(area.size(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    {
        QPainter lp(&layer);
        lp.setRenderHints(painter.renderHints());
        lp.setTransform(world * QTransform::fromTranslate(-area.left() - shift.x(), -area.top() - shift.y()));
        body(lp);
    }
    FilterRenderer::applyColorTransform(layer, colorTransform);
    FilterRenderer::applyFilters(layer, filters, scale);
    return layer;
}
// Draws a banded layer: the bands that reach the device, each rendered on its
// first need from the rows it shows and the rows around it that the effects
// carry into it, so a band's pixels are those of the whole layer. Bands far
// from the device are dropped.
void paintBands(QPainter& painter, CachedLayer& kept, const QTransform& world, QPointF whole, const FilterList& filters,
                const ColorTransform& colorTransform, double scale, const FilterLayer::Body& body)
{
    const QPaintDevice* dev = painter.device();
    const double ratio = std::max(1.0, dev->devicePixelRatioF());
    const int deviceHeight = static_cast<int>(std::ceil(dev->height() * ratio));
    const int wholeY = static_cast<int>(whole.y());
    const QRect& area = kept.rect;
    // The device's rows in the layer's space, and the band numbers they cover.
    const int top = std::max(area.top(), -wholeY), bottom = std::min(area.bottom(), deviceHeight - 1 - wholeY);
    if (top > bottom)
        return;
    const int first = (top - area.top()) / BAND_ROWS, last = (bottom - area.top()) / BAND_ROWS;
    // Kept: the bands within a screen's height of the device (the next ones a scroll shows).
    const int margin = (deviceHeight + BAND_ROWS - 1) / BAND_ROWS;
    for (auto it = kept.bands.begin(); it != kept.bands.end();)
        it = it->first < first - margin || it->first > last + margin ? kept.bands.erase(it) : std::next(it);

    const int reach = filterReach(filters, scale);
    painter.save();
    painter.resetTransform();
    const auto bandRect = [&](int n) {
        return QRect(area.left(), area.top() + n * BAND_ROWS, area.width(), BAND_ROWS).intersected(area);
    };
    // The missing bands are rendered together, one layer for each run of them.
    for (int n = first; n <= last;) {
        if (kept.bands.count(n)) {
            ++n;
            continue;
        }
        int end = n;
        while (end + 1 <= last && !kept.bands.count(end + 1))
            ++end;
        const QRect run = bandRect(n).united(bandRect(end));
        const QRect rendered = run.adjusted(0, -reach, 0, reach).intersected(area);
        const auto layer = std::make_shared<const QImage>(
            renderLayer(painter, world, rendered, whole, filters, colorTransform, scale, body));
        for (int k = n; k <= end; ++k)
            kept.bands.emplace(k, CachedLayer::Band {layer, rendered.top()});
        n = end + 1;
    }
    for (int n = first; n <= last; ++n) {
        const QRect band = bandRect(n);
        const CachedLayer::Band& b = kept.bands.at(n);
        painter.drawImage(QPoint(static_cast<int>(whole.x()), wholeY) + band.topLeft(), *b.run,
                          QRect(0, band.top() - b.runTop, band.width(), band.height()));
    }
    painter.restore();
}
} // namespace

std::uint64_t FilterLayer::layersRendered()
{
    return renderedLayers;
}

bool FilterLayer::paintCached(QPainter& painter, const QRectF& local, const QMarginsF& childOutsets,
                              const FilterList& filters, const ColorTransform& colorTransform, double scale,
                              std::uint64_t signature, std::shared_ptr<void>& cache, const Body& body)
{
    if (local.isEmpty())
        return true;
    const QTransform world = painter.worldTransform();
    const QPointF origin = world.map(QPointF(0, 0));
    const QPointF whole(std::floor(origin.x()), std::floor(origin.y()));
    const QMarginsF own = filterOutsets(filters) * scale;
    const QRect area = outerPixels((world.mapRect(local) + childOutsets * scale + own).translated(-whole));
    if (area.isEmpty())
        return true;
    // A layer that reaches nothing of the device is neither rendered nor drawn; a kept one stays
    // for when the object comes into view (the text boxes below the fold of a page).
    if (const QPaintDevice* dev = painter.device()) {
        const double ratio = std::max(1.0, dev->devicePixelRatioF());
        const QRect device(0, 0, static_cast<int>(std::ceil(dev->width() * ratio)),
                           static_cast<int>(std::ceil(dev->height() * ratio)));
        if (!area.translated(static_cast<int>(whole.x()), static_cast<int>(whole.y())).intersects(device))
            return true;
    }
    const bool banded = static_cast<qint64>(area.width()) * area.height() > MAX_CACHED_PIXELS;
    if (banded && (area.width() > MAX_BANDED_WIDTH || !painter.device())) {
        cache.reset();
        return false;
    }
    auto kept = std::static_pointer_cast<CachedLayer>(cache);
    const bool reusable = kept && kept->signature == signature && kept->scale == scale && kept->m11 == world.m11() &&
                          kept->m12 == world.m12() && kept->m21 == world.m21() && kept->m22 == world.m22() &&
                          kept->banded == banded && (!banded || kept->rect == area);
    if (!reusable) {
        kept = std::make_shared<CachedLayer>();
        kept->signature = signature;
        kept->scale = scale;
        kept->m11 = world.m11();
        kept->m12 = world.m12();
        kept->m21 = world.m21();
        kept->m22 = world.m22();
        kept->rect = area;
        kept->banded = banded;
        if (!banded)
            kept->image = renderLayer(painter, world, area, whole, filters, colorTransform, scale, body);
        cache = kept;
    }
    if (banded) {
        paintBands(painter, *kept, world, whole, filters, colorTransform, scale, body);
        return true;
    }
    painter.save();
    painter.resetTransform();
    painter.drawImage(QPoint(static_cast<int>(whole.x()), static_cast<int>(whole.y())) + kept->rect.topLeft(),
                      kept->image);
    painter.restore();
    return true;
}

void FilterLayer::paint(QPainter& painter, const QRectF& local, const QMarginsF& childOutsets,
                        const FilterList& filters, const ColorTransform& colorTransform, double scale, const Body& body)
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
    const QRect area = outerPixels(device);
    if (area.isEmpty())
        return;
    const QImage layer = renderLayer(painter, world, area, QPointF(0, 0), filters, colorTransform, scale, body);

    painter.save();
    painter.resetTransform();
    painter.drawImage(area.topLeft(), layer);
    painter.restore();
}

} // namespace platform
