#include "platform/render/TreePainter.h"

#include "platform/display/DisplayObjectContainer.h"
#include "platform/filters/FilterBounds.h"
#include "platform/filters/FilterLayer.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace platform {

namespace {
QTransform toQt(const Matrix2D& m)
{
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

void paintObject(QPainter& painter, const DisplayObject& o, double filterScale);

// The object's clipping window, own drawing and children, in its own space.
void paintBody(QPainter& painter, const DisplayObject& o, double filterScale)
{
    if (const auto& sr = o.scrollRect()) {
        painter.translate(-sr->x(), -sr->y());
        painter.setClipRect(*sr, Qt::IntersectClip);
    }
    o.paintContent(painter);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            paintObject(painter, *child, filterScale);
}

void paintObject(QPainter& painter, const DisplayObject& o, double filterScale)
{
    if (!o.visible() || o.alpha() <= 0.0)
        return;
    painter.save();
    painter.setTransform(toQt(o.matrix()), true);
    painter.setOpacity(painter.opacity() * std::min(1.0, o.alpha()));
    if (!o.filters().empty() || !o.colorTransform().isIdentity()) {
        const QRectF local = o.scrollRect() ? QRectF(QPointF(0, 0), o.scrollRect()->size()) : o.localBounds();
        FilterLayer::paint(painter, local, FilterBounds::childOutsets(o), o.filters(), o.colorTransform(),
                           filterScale, [&](QPainter& layer) {
                               // The layer holds the object at full opacity;
                               // the painter's opacity applies when it is drawn back.
                               layer.setOpacity(1.0);
                               paintBody(layer, o, filterScale);
                           });
    } else {
        paintBody(painter, o, filterScale);
    }
    painter.restore();
}
} // namespace

void TreePainter::paint(QPainter& painter, const DisplayObject& root)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Filter sizes are stage pixels: the painter's starting transform is the
    // stage-to-device scale.
    const QTransform t = painter.worldTransform();
    const double scale = std::sqrt(std::abs(t.determinant()));
    paintObject(painter, root, scale > 0.0 ? scale : 1.0);
}

void TreePainter::paintContents(QPainter& painter, const DisplayObject& object, double filterScale)
{
    painter.save();
    paintBody(painter, object, filterScale);
    painter.restore();
}

} // namespace platform
