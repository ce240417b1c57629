#include "platform/render/TreePainter.h"

#include "platform/display/DisplayObjectContainer.h"

#include <QPainter>
#include <QTransform>

namespace platform {

namespace {
QTransform toQt(const Matrix2D& m)
{
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

void paintObject(QPainter& painter, const DisplayObject& o)
{
    if (!o.visible() || o.alpha() <= 0.0)
        return;
    painter.save();
    painter.setTransform(toQt(o.matrix()), true);
    painter.setOpacity(painter.opacity() * std::min(1.0, o.alpha()));
    if (const auto& sr = o.scrollRect()) {
        painter.translate(-sr->x(), -sr->y());
        painter.setClipRect(*sr, Qt::IntersectClip);
    }
    o.paintContent(painter);
    if (auto* c = dynamic_cast<const DisplayObjectContainer*>(&o))
        for (const auto& child : c->children())
            paintObject(painter, *child);
    painter.restore();
}
} // namespace

void TreePainter::paint(QPainter& painter, const DisplayObject& root)
{
    painter.setRenderHint(QPainter::Antialiasing, true);
    paintObject(painter, root);
}

} // namespace platform
