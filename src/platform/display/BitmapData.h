#pragma once

#include <QImage>
#include <QRectF>

#include <cstdint>

namespace platform {

// Pixels: a width × height raster, transparent (ARGB) or opaque (RGB).
// Colours are 0xAARRGGBB, not premultiplied.
class BitmapData {
public:
    BitmapData(int width, int height, bool transparent = true, std::uint32_t fillColor = 0xFFFFFFFFu);
    explicit BitmapData(QImage image);

    int width() const { return image_.width(); }
    int height() const { return image_.height(); }
    bool transparent() const { return transparent_; }
    QRectF rect() const { return QRectF(0, 0, width(), height()); }

    std::uint32_t getPixel32(int x, int y) const;
    // 0xRRGGBB of the pixel, alpha dropped.
    std::uint32_t getPixel(int x, int y) const { return getPixel32(x, y) & 0xFFFFFFu; }
    void setPixel32(int x, int y, std::uint32_t argb);
    void fillRect(const QRectF& rect, std::uint32_t argb);
    // Frees the pixels; the bitmap is 0 × 0 afterwards.
    void dispose();

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

private:
    QImage image_;
    bool transparent_;
};

} // namespace platform
