#pragma once

#include "platform/display/DisplayObject.h"

#include <QPointF>

#include <memory>

class QSvgRenderer;

namespace platform {

// Unnamed drawing of a named graphic: one svg piece, painted in vectors at
// any scale. It takes no presses itself (its container does).
class GraphicArt : public DisplayObject {
public:
    // `origin`: the graphic coordinates that the object's (0, 0) shows.
    GraphicArt(std::shared_ptr<QSvgRenderer> renderer, QRectF graphicBounds, QPointF origin, QSizeF graphicSize);

    QRectF contentBounds() const override { return bounds_; }
    bool hitContent(QPointF local) const override { return bounds_.contains(local); }
    void paintContent(QPainter& painter) const override;

private:
    std::shared_ptr<QSvgRenderer> renderer_;
    QRectF bounds_;
    QPointF origin_;
    QSizeF graphicSize_;
};

} // namespace platform
