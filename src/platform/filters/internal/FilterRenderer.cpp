#include "platform/filters/internal/FilterRenderer.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace platform {

namespace {

// A single 8-bit plane of the layer's size.
struct Plane {
    int w = 0, h = 0;
    std::vector<std::uint8_t> v;
    std::uint8_t& at(int x, int y) { return v[static_cast<std::size_t>(y) * w + x]; }
};

// One box-blur pass along a row or column of `n` samples with stride.
void boxPass(std::uint8_t* data, int n, int stride, int r, std::vector<int>& tmp)
{
    if (r <= 0 || n <= 0)
        return;
    tmp.assign(static_cast<std::size_t>(n), 0);
    const int width = 2 * r + 1;
    int sum = 0;
    for (int i = -r; i <= r; ++i)
        if (i >= 0 && i < n)
            sum += data[static_cast<std::ptrdiff_t>(i) * stride];
    for (int i = 0; i < n; ++i) {
        tmp[static_cast<std::size_t>(i)] = sum;
        const int out = i - r, in = i + r + 1;
        if (out >= 0)
            sum -= data[static_cast<std::ptrdiff_t>(out) * stride];
        if (in < n)
            sum += data[static_cast<std::ptrdiff_t>(in) * stride];
    }
    for (int i = 0; i < n; ++i)
        data[static_cast<std::ptrdiff_t>(i) * stride] =
            static_cast<std::uint8_t>((tmp[static_cast<std::size_t>(i)] + width / 2) / width);
}

void blurPlane(Plane& p, int rx, int ry, int passes)
{
    std::vector<int> tmp;
    for (int pass = 0; pass < passes; ++pass) {
        if (rx > 0)
            for (int y = 0; y < p.h; ++y)
                boxPass(&p.at(0, y), p.w, 1, rx, tmp);
        if (ry > 0)
            for (int x = 0; x < p.w; ++x)
                boxPass(&p.at(x, 0), p.h, p.w, ry, tmp);
    }
}

int scaledRadius(double blur, double scale)
{
    return blurRadius(blur * scale);
}

std::uint8_t strengthen(int v, double strength)
{
    return static_cast<std::uint8_t>(std::clamp(static_cast<int>(v * strength + 0.5), 0, 255));
}

inline int mul255(int a, int b)
{
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

// Shared by glow and drop shadow: an offset, blurred and strengthened copy of
// the alpha (or of its inverse for inner effects) in the effect's colour,
// composited with the object in one pass over the layer.
void shadowLike(QImage& layer, std::uint32_t color, double alpha, double blurX, double blurY, double strength,
                int quality, bool inner, bool knockout, bool hideObject, double dx, double dy, double scale)
{
    const int w = layer.width(), h = layer.height();
    const int ox = static_cast<int>(std::lround(dx * scale)), oy = static_cast<int>(std::lround(dy * scale));
    const int rx = scaledRadius(blurX, scale), ry = scaledRadius(blurY, scale), passes = blurPasses(quality);
    // An inner effect grows in from the transparent surroundings, which lie
    // beyond the layer: the mask gets a border of them.
    const int px = inner ? rx * passes + std::abs(ox) : 0, py = inner ? ry * passes + std::abs(oy) : 0;
    Plane wide {w + 2 * px, h + 2 * py, {}};
    wide.v.assign(static_cast<std::size_t>(wide.w) * wide.h, inner ? 255 : 0);
    for (int y = 0; y < h; ++y) {
        const int wy = y + py + oy;
        if (wy < 0 || wy >= wide.h)
            continue;
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        std::uint8_t* out = &wide.v[static_cast<std::size_t>(wy) * wide.w];
        for (int x = 0; x < w; ++x) {
            const int wx = x + px + ox;
            if (wx >= 0 && wx < wide.w) {
                const int a = qAlpha(line[x]);
                out[wx] = static_cast<std::uint8_t>(inner ? 255 - a : a);
            }
        }
    }
    blurPlane(wide, rx, ry, passes);

    // The effect's colour, premultiplied per mask level by the table below.
    const int cr = (color >> 16) & 0xFF, cg = (color >> 8) & 0xFF, cb = color & 0xFF;
    int level[256];
    const double a = std::clamp(alpha, 0.0, 1.0);
    for (int m = 0; m < 256; ++m)
        level[m] = static_cast<int>(strengthen(m, strength) * a + 0.5);
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        const std::uint8_t* mask = &wide.v[static_cast<std::size_t>(y + py) * wide.w + px];
        for (int x = 0; x < w; ++x) {
            const QRgb s = line[x];
            const int sa = qAlpha(s);
            const int ea = level[mask[x]];
            if (inner) {
                if (knockout || hideObject) {
                    const int m = mul255(ea, sa);
                    line[x] = qRgba(mul255(cr, m), mul255(cg, m), mul255(cb, m), m);
                } else {
                    // The effect atop the object.
                    const int keep = 255 - ea, em = mul255(ea, sa);
                    line[x] = qRgba(mul255(cr, em) + mul255(qRed(s), keep), mul255(cg, em) + mul255(qGreen(s), keep),
                                    mul255(cb, em) + mul255(qBlue(s), keep), sa);
                }
            } else if (hideObject) {
                line[x] = qRgba(mul255(cr, ea), mul255(cg, ea), mul255(cb, ea), ea);
            } else {
                // The effect beneath the object; knocked out where the object is.
                // No effect here leaves the pixel as it is (most of a text's layer).
                if (ea == 0 && !knockout)
                    continue;
                const int under = mul255(ea, 255 - sa);
                const QRgb e = qRgba(mul255(cr, under), mul255(cg, under), mul255(cb, under), under);
                line[x] =
                    knockout ? e : qRgba(qRed(s) + qRed(e), qGreen(s) + qGreen(e), qBlue(s) + qBlue(e), sa + under);
            }
        }
    }
}

void blurAll(QImage& layer, const BlurFilter& f, double scale)
{
    const int rx = scaledRadius(f.blurX, scale), ry = scaledRadius(f.blurY, scale);
    if (rx <= 0 && ry <= 0)
        return;
    const int w = layer.width(), h = layer.height();
    Plane ch[4];
    for (auto& c : ch)
        c = Plane {w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h)};
    for (int y = 0; y < h; ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(layer.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            ch[0].at(x, y) = static_cast<std::uint8_t>(qAlpha(line[x]));
            ch[1].at(x, y) = static_cast<std::uint8_t>(qRed(line[x]));
            ch[2].at(x, y) = static_cast<std::uint8_t>(qGreen(line[x]));
            ch[3].at(x, y) = static_cast<std::uint8_t>(qBlue(line[x]));
        }
    }
    for (auto& c : ch)
        blurPlane(c, rx, ry, blurPasses(f.quality));
    for (int y = 0; y < h; ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // Premultiplied: no colour channel may exceed alpha.
            const int a = ch[0].at(x, y);
            line[x] = qRgba(std::min<int>(ch[1].at(x, y), a), std::min<int>(ch[2].at(x, y), a),
                            std::min<int>(ch[3].at(x, y), a), a);
        }
    }
}

} // namespace

void FilterRenderer::applyFilters(QImage& layer, const FilterList& filters, double scale)
{
    if (layer.isNull())
        return;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (const BitmapFilter& filter : filters) {
        if (const auto* g = std::get_if<GlowFilter>(&filter)) {
            shadowLike(layer, g->color, g->alpha, g->blurX, g->blurY, g->strength, g->quality, g->inner, g->knockout,
                       false, 0, 0, scale);
        } else if (const auto* d = std::get_if<DropShadowFilter>(&filter)) {
            const double rad = d->angle * M_PI / 180.0;
            shadowLike(layer, d->color, d->alpha, d->blurX, d->blurY, d->strength, d->quality, d->inner, d->knockout,
                       d->hideObject, std::cos(rad) * d->distance, std::sin(rad) * d->distance, scale);
        } else if (const auto* b = std::get_if<BlurFilter>(&filter)) {
            blurAll(layer, *b, scale);
        }
    }
}

void FilterRenderer::applyColorTransform(QImage& layer, const ColorTransform& t)
{
    if (layer.isNull() || t.isIdentity())
        return;
    if (layer.format() != QImage::Format_ARGB32_Premultiplied)
        layer = layer.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < layer.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(layer.scanLine(y));
        for (int x = 0; x < layer.width(); ++x) {
            const QRgb plain = qUnpremultiply(line[x]);
            line[x] = qPremultiply(t.apply(plain));
        }
    }
}

} // namespace platform
