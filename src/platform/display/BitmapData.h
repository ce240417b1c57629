#pragma once

#include "platform/display/Matrix2D.h"
#include "platform/filters/ColorTransform.h"

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

class DisplayObject;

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

    // A copy with its own pixels.
    std::shared_ptr<BitmapData> clone() const;
    // Copies the source's pixels in `sourceRect` (bitmap pixels) to
    // `destPoint`, replacing what is there (alpha included); parts outside
    // either bitmap are left out.
    void copyPixels(const BitmapData& source, const QRect& sourceRect, QPoint destPoint);
    // Draws an object (its drawing and children; its own transform, opacity,
    // filters and colour transform left out) over the pixels. `matrix` maps
    // the object's space to bitmap pixels; `colorTransform` tints what is
    // drawn; `clipRect` (bitmap pixels) limits it; `smoothing` filters scaled
    // bitmaps and svg pictures. Descendants' filters are counted in bitmap pixels.
    void draw(const DisplayObject& source, const Matrix2D& matrix = {},
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              const std::optional<QRectF>& clipRect = std::nullopt, bool smoothing = false);
    // The same for another bitmap's pixels.
    void draw(const BitmapData& source, const Matrix2D& matrix = {},
              const std::optional<ColorTransform>& colorTransform = std::nullopt,
              const std::optional<QRectF>& clipRect = std::nullopt, bool smoothing = false);
    // Applies a colour transform to the pixels in `rect`.
    void colorTransform(const QRect& rect, const ColorTransform& transform);

    // Channels of noise().
    enum Channel : unsigned { Red = 1, Green = 2, Blue = 4, Alpha = 8 };
    // Fills every pixel with random levels low..high from a sequence that is
    // the same for the same seed on every machine (SeededRandom), row by row,
    // the channels red, green, blue, alpha in that order. Grey: one level for
    // red, green and blue alike. Channels not chosen are 0, alpha 255 when
    // not chosen (or when the bitmap is opaque).
    void noise(std::int64_t seed, int low = 0, int high = 255, unsigned channels = Red | Green | Blue,
               bool grayScale = false);

    const QImage& image() const { return image_; }
    QImage& image() { return image_; }

private:
    QImage image_;
    bool transparent_;
};

} // namespace platform
