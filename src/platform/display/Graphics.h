#pragma once

#include "platform/display/Matrix2D.h"

#include <QImage>
#include <QPointF>
#include <QRectF>

#include <cstdint>
#include <memory>
#include <vector>

class QPainter;
class QPainterPath;

namespace platform {

class BitmapData;
class DisplayObject;

// Vector drawing of a shape or sprite: fills, line styles and paths,
// replayed by the painter in the order drawn.
class Graphics {
public:
    // The owner is told of every change to the drawing.
    explicit Graphics(DisplayObject* owner = nullptr);
    ~Graphics();
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    void clear();
    // colour 0xRRGGBB, alpha 0..1. A fill at alpha 0 draws nothing but still
    // takes pointer presses.
    void beginFill(std::uint32_t color, double alpha = 1.0);
    // A bitmap repeated from the origin (or stretched by the matrix).
    // repeat: tiles the plane; otherwise the bitmap's edge pixels extend
    // beyond it. smooth: scaled pixels are filtered (bilinear).
    void beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, bool repeat = true, bool smooth = false);
    // The same with `matrix` mapping bitmap pixels into the drawing's space.
    void beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, const Matrix2D& matrix, bool repeat = true,
                         bool smooth = false);
    void endFill();
    // How a line's open ends look: rounded, squared off half the thickness
    // beyond the end point, or cut flat at it.
    enum class CapsStyle { Round, Square, None };
    // thickness <= 0 or NaN switches lines off.
    void lineStyle(double thickness = -1.0, std::uint32_t color = 0, double alpha = 1.0,
                   CapsStyle caps = CapsStyle::Round);

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double w, double h);
    // ellipseWidth/Height: the size of the ellipse that rounds each corner.
    void drawRoundRect(double x, double y, double w, double h, double ellipseWidth, double ellipseHeight = -1.0);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double w, double h);

    bool empty() const;
    QRectF bounds() const;
    bool hit(QPointF local) const;
    void paint(QPainter& painter) const;

private:
    struct Item;
    Item& current();
    void flush();
    void touched();

    DisplayObject* owner_;
    std::vector<std::unique_ptr<Item>> items_;
    std::unique_ptr<Item> open_;
    QPointF pen_;
};

} // namespace platform
