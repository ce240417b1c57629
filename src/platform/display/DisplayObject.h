#pragma once

#include "platform/display/Matrix2D.h"
#include "platform/events/EventDispatcher.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/filters/ColorTransform.h"

#include <QPointF>
#include <QRectF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

class QPainter;

namespace platform {

class DisplayObjectContainer;
class Stage;

// A node of the display tree.
//
// Ownership: display objects live in shared_ptrs. A container owns its
// children (shared); a child knows its parent by a plain back-pointer that the
// parent clears when it lets the child go or is destroyed. Anyone may keep a
// shared_ptr to an object that is shown elsewhere, take it out and add it again.
// Create objects with platform::create<T>(...) (display/Create.h).
class DisplayObject : public EventDispatcher {
public:
    DisplayObject();
    ~DisplayObject() override;

    double x() const { return x_; }
    double y() const { return y_; }
    virtual void setX(double v);
    virtual void setY(double v);
    double scaleX() const { return scaleX_; }
    double scaleY() const { return scaleY_; }
    virtual void setScaleX(double v);
    virtual void setScaleY(double v);
    // Degrees, clockwise.
    double rotation() const { return rotation_; }
    void setRotation(double degrees);
    double alpha() const { return alpha_; }
    virtual void setAlpha(double v);
    bool visible() const { return visible_; }
    virtual void setVisible(bool v);
    const QString& name() const { return name_; }
    void setName(const QString& n) { name_ = n; }

    // Displayed size: the bounds in the parent's coordinates. Writing sets the
    // scale so that the displayed size becomes the value.
    virtual double width() const;
    virtual double height() const;
    virtual void setWidth(double w);
    virtual void setHeight(double h);

    // Pointer input for the object itself (containers also have mouseChildren).
    bool mouseEnabled() const { return mouseEnabled_; }
    void setMouseEnabled(bool v) { mouseEnabled_ = v; }
    // Whether a press on this object can be its own target (shapes and
    // bitmaps pass presses to their container).
    virtual bool isInteractive() const { return false; }

    // Clipping window: the part of the object's own space from (x, y) of the
    // rectangle on is shown at the origin, clipped to its size.
    const std::optional<QRectF>& scrollRect() const { return scrollRect_; }
    void setScrollRect(std::optional<QRectF> r);

    // Filters drawn over the object's rendering, in order; a filtered object
    // (or one with a colour transform) is painted through an offscreen layer.
    const FilterList& filters() const { return filters_; }
    void setFilters(FilterList filters);
    const ColorTransform& colorTransform() const { return colorTransform_; }
    void setColorTransform(const ColorTransform& transform);

    DisplayObjectContainer* parent() const { return parent_; }
    // The stage this object is shown on, or null.
    Stage* stage() const;
    bool onStage() const { return stage() != nullptr; }
    std::shared_ptr<DisplayObject> sharedSelf() { return std::static_pointer_cast<DisplayObject>(shared_from_this()); }

    // Transform from this object's space into its parent's.
    Matrix2D matrix() const;
    // Transform from the space of this object's content (its drawing and
    // children, shifted by the scroll rect) into its parent's.
    Matrix2D contentMatrix() const;
    // Transform from this object's space to the root's (the stage's).
    Matrix2D concatenatedMatrix() const;
    QPointF localToGlobal(QPointF p) const;
    QPointF globalToLocal(QPointF p) const;
    // Pointer position in this object's space.
    QPointF mousePosition() const;

    // Bounds of everything this object draws (its children included) in the
    // space of `space` (this object's own space when null or this).
    QRectF getBounds(const DisplayObject* space = nullptr) const;
    // Bounds in own space of the object's own drawing, children excluded.
    virtual QRectF contentBounds() const { return {}; }
    // Bounds in own space including children, ignoring the own scroll rect.
    virtual QRectF localBounds() const { return contentBounds(); }

    // Whether the stage point falls on what this object draws.
    virtual bool hitTestPoint(QPointF stagePoint, bool shapeFlag = true) const;
    // Own drawing only (children excluded), point in own space.
    virtual bool hitContent(QPointF local) const;

    // Paints the object's own content (not its children) in its own space.
    virtual void paintContent(QPainter& painter) const;

    bool dispatchEvent(Event& event) override;
    using EventDispatcher::dispatchEvent;

    bool tweenGet(const QString& property, double& value) const override;
    bool tweenSet(const QString& property, double value) override;

    // What this object draws changed (its drawing, clipping window, filters,
    // children): the next frame is painted and anything rendered from it
    // before is stale.
    void changed();
    // Where or how strongly it is drawn changed (position, scale, rotation,
    // opacity, visibility): the next frame is painted; a rendering of the
    // object itself stays valid, one of its parent does not.
    void placed();
    // Counts the changes of each kind (this object's own, not its descendants').
    std::uint64_t contentVersion() const { return contentVersion_; }
    std::uint64_t placementVersion() const { return placementVersion_; }
    // A cached rendering of this object the painter may keep (a filtered
    // layer); dropped with the object.
    std::shared_ptr<void>& renderCache() const { return renderCache_; }

protected:
    EventDispatcher* propagationParent() const override;

private:
    friend class DisplayObjectContainer;

    double x_ = 0, y_ = 0, scaleX_ = 1, scaleY_ = 1, rotation_ = 0, alpha_ = 1;
    bool visible_ = true;
    bool mouseEnabled_ = true;
    QString name_;
    std::optional<QRectF> scrollRect_;
    FilterList filters_;
    ColorTransform colorTransform_;
    DisplayObjectContainer* parent_ = nullptr;
    std::uint64_t contentVersion_ = 0;
    std::uint64_t placementVersion_ = 0;
    mutable std::shared_ptr<void> renderCache_;
};

using DisplayObjectPtr = std::shared_ptr<DisplayObject>;

} // namespace platform
