#include "platform/display/Graphics.h"

#include "platform/Runtime.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"

#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPen>

#include <cmath>

namespace platform {

namespace {
QColor toColor(std::uint32_t rgb, double alpha)
{
    QColor c(static_cast<QRgb>(rgb & 0xFFFFFFu));
    c.setAlphaF(static_cast<float>(std::clamp(alpha, 0.0, 1.0)));
    return c;
}
} // namespace

struct Graphics::Item {
    enum class Fill { None, Color, Bitmap };
    Fill fill = Fill::None;
    QColor fillColor;
    std::shared_ptr<const BitmapData> bitmap;
    QTransform bitmapMatrix;
    bool repeat = true;
    bool smooth = false;
    bool line = false;
    double thickness = 0;
    QColor lineColor;
    Qt::PenCapStyle caps = Qt::RoundCap;
    QPainterPath path;

    bool hasGeometry() const { return !path.isEmpty(); }
};

Graphics::Graphics(DisplayObject* owner) : owner_(owner) {}
Graphics::~Graphics() = default;

void Graphics::touched()
{
    if (owner_)
        owner_->changed();
    else if (Runtime* rt = Runtime::current())
        rt->markDirty();
}

Graphics::Item& Graphics::current()
{
    if (!open_)
        open_ = std::make_unique<Item>();
    return *open_;
}

void Graphics::flush()
{
    if (open_ && open_->hasGeometry()) {
        auto next = std::make_unique<Item>(*open_);
        next->path = QPainterPath();
        next->path.moveTo(pen_);
        items_.push_back(std::move(open_));
        open_ = std::move(next);
    }
}

void Graphics::clear()
{
    items_.clear();
    open_.reset();
    pen_ = {};
    touched();
}

void Graphics::beginFill(std::uint32_t color, double alpha)
{
    flush();
    Item& it = current();
    it.fill = Item::Fill::Color;
    it.fillColor = toColor(color, alpha);
    it.bitmap.reset();
}

void Graphics::beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, bool repeat, bool smooth)
{
    beginBitmapFill(std::move(bitmap), Matrix2D {}, repeat, smooth);
}

void Graphics::beginBitmapFill(std::shared_ptr<const BitmapData> bitmap, const Matrix2D& m, bool repeat, bool smooth)
{
    flush();
    Item& it = current();
    it.fill = bitmap ? Item::Fill::Bitmap : Item::Fill::None;
    it.bitmap = std::move(bitmap);
    it.bitmapMatrix = QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
    it.repeat = repeat;
    it.smooth = smooth;
}

void Graphics::endFill()
{
    flush();
    Item& it = current();
    it.fill = Item::Fill::None;
    it.bitmap.reset();
}

void Graphics::lineStyle(double thickness, std::uint32_t color, double alpha, CapsStyle caps)
{
    flush();
    Item& it = current();
    it.line = !(std::isnan(thickness) || thickness < 0);
    it.thickness = it.line ? thickness : 0;
    it.lineColor = toColor(color, alpha);
    it.caps = caps == CapsStyle::Square ? Qt::SquareCap : caps == CapsStyle::None ? Qt::FlatCap : Qt::RoundCap;
}

void Graphics::moveTo(double x, double y)
{
    pen_ = {x, y};
    current().path.moveTo(pen_);
}

void Graphics::lineTo(double x, double y)
{
    Item& it = current();
    if (it.path.elementCount() == 0)
        it.path.moveTo(pen_);
    pen_ = {x, y};
    it.path.lineTo(pen_);
    touched();
}

void Graphics::curveTo(double cx, double cy, double ax, double ay)
{
    Item& it = current();
    if (it.path.elementCount() == 0)
        it.path.moveTo(pen_);
    pen_ = {ax, ay};
    it.path.quadTo(QPointF(cx, cy), pen_);
    touched();
}

void Graphics::drawRect(double x, double y, double w, double h)
{
    current().path.addRect(QRectF(x, y, w, h));
    touched();
}

void Graphics::drawRoundRect(double x, double y, double w, double h, double ew, double eh)
{
    if (eh < 0)
        eh = ew;
    current().path.addRoundedRect(QRectF(x, y, w, h), ew / 2.0, eh / 2.0);
    touched();
}

void Graphics::drawCircle(double x, double y, double r)
{
    current().path.addEllipse(QPointF(x, y), r, r);
    touched();
}

void Graphics::drawEllipse(double x, double y, double w, double h)
{
    current().path.addEllipse(QRectF(x, y, w, h));
    touched();
}

bool Graphics::empty() const
{
    return items_.empty() && !(open_ && open_->hasGeometry());
}

QRectF Graphics::bounds() const
{
    QRectF r;
    auto add = [&r](const Item& it) {
        if (!it.hasGeometry() || (it.fill == Item::Fill::None && !it.line))
            return;
        QRectF b = it.path.boundingRect();
        if (it.line) {
            // A square cap reaches half the thickness past the end along the line, so a
            // slanted end's corner lies up to sqrt(2) times that away.
            const double half = std::max(it.thickness, 1.0) / 2.0 * (it.caps == Qt::SquareCap ? 1.41421357 : 1.0);
            b.adjust(-half, -half, half, half);
        }
        r = r.isNull() ? b : r.united(b);
    };
    for (const auto& it : items_)
        add(*it);
    if (open_)
        add(*open_);
    return r;
}

bool Graphics::hit(QPointF p) const
{
    auto hitItem = [&p](const Item& it) {
        if (!it.hasGeometry())
            return false;
        if (it.fill != Item::Fill::None && it.path.contains(p))
            return true;
        if (it.line) {
            QPainterPathStroker stroker;
            stroker.setWidth(std::max(it.thickness, 1.0));
            stroker.setCapStyle(it.caps);
            return stroker.createStroke(it.path).contains(p);
        }
        return false;
    };
    if (open_ && hitItem(*open_))
        return true;
    for (const auto& it : items_)
        if (hitItem(*it))
            return true;
    return false;
}

namespace {
// A bitmap that does not repeat: the picture once, its edge rows and columns
// stretched outward over the rest of the path.
void paintClampedBitmap(QPainter& painter, const QPainterPath& path, const QImage& image, const QTransform& matrix)
{
    bool invertible = false;
    const QTransform inverse = matrix.inverted(&invertible);
    if (!invertible)
        return;
    painter.save();
    painter.setClipPath(path, Qt::IntersectClip);
    painter.setTransform(matrix, true);
    const double w = image.width(), h = image.height();
    QRectF area = inverse.mapRect(path.boundingRect()).united(QRectF(0, 0, w, h));
    const double l = area.left(), t = area.top(), r = area.right(), b = area.bottom();
    auto part = [&](const QRectF& to, const QRectF& from) {
        if (to.width() > 0 && to.height() > 0)
            painter.drawImage(to, image, from);
    };
    part(QRectF(0, 0, w, h), QRectF(0, 0, w, h));
    part(QRectF(l, 0, -l, h), QRectF(0, 0, 1, h));
    part(QRectF(w, 0, r - w, h), QRectF(w - 1, 0, 1, h));
    part(QRectF(0, t, w, -t), QRectF(0, 0, w, 1));
    part(QRectF(0, h, w, b - h), QRectF(0, h - 1, w, 1));
    part(QRectF(l, t, -l, -t), QRectF(0, 0, 1, 1));
    part(QRectF(w, t, r - w, -t), QRectF(w - 1, 0, 1, 1));
    part(QRectF(l, h, -l, b - h), QRectF(0, h - 1, 1, 1));
    part(QRectF(w, h, r - w, b - h), QRectF(w - 1, h - 1, 1, 1));
    painter.restore();
}
} // namespace

void Graphics::paint(QPainter& painter) const
{
    auto paintItem = [&painter](const Item& it) {
        if (!it.hasGeometry())
            return;
        QBrush brush(Qt::NoBrush);
        const bool bitmap = it.fill == Item::Fill::Bitmap && it.bitmap && !it.bitmap->image().isNull();
        if (it.fill == Item::Fill::Color && it.fillColor.alpha() > 0)
            brush = QBrush(it.fillColor);
        else if (bitmap && it.repeat) {
            brush = QBrush(it.bitmap->image());
            brush.setTransform(it.bitmapMatrix);
        }
        QPen pen(Qt::NoPen);
        if (it.line) {
            pen = QPen(it.lineColor, it.thickness <= 0 ? 1.0 : it.thickness, Qt::SolidLine, it.caps, Qt::RoundJoin);
            if (it.thickness <= 0)
                pen.setCosmetic(true);
        }
        painter.setRenderHint(QPainter::SmoothPixmapTransform, it.smooth);
        if (bitmap && !it.repeat)
            paintClampedBitmap(painter, it.path, it.bitmap->image(), it.bitmapMatrix);
        if (brush.style() == Qt::NoBrush && pen.style() == Qt::NoPen)
            return;
        painter.setBrush(brush);
        painter.setPen(pen);
        painter.drawPath(it.path);
    };
    for (const auto& it : items_)
        paintItem(*it);
    if (open_)
        paintItem(*open_);
}

} // namespace platform
