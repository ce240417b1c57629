#pragma once

#include <QPointF>
#include <QRectF>

namespace platform {

// A 2D affine transform: x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct Matrix2D {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
    static Matrix2D scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    // Rotation by degrees, clockwise on screen (y points down).
    static Matrix2D rotation(double degrees);

    QPointF map(QPointF p) const { return {a * p.x() + c * p.y() + tx, b * p.x() + d * p.y() + ty}; }
    // Bounding box of the mapped rectangle.
    QRectF mapRect(const QRectF& r) const;
    // This transform applied after `first`: result(p) = this(first(p)).
    Matrix2D after(const Matrix2D& first) const;
    Matrix2D inverted() const;
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }
};

} // namespace platform
