#pragma once

#include "platform/display/DisplayObject.h"

#include <vector>

namespace platform {

// A display object with ordered children, drawn bottom (index 0) to top.
class DisplayObjectContainer : public DisplayObject {
public:
    DisplayObjectContainer();
    ~DisplayObjectContainer() override;

    int numChildren() const { return static_cast<int>(children_.size()); }
    // Adds on top; a child shown elsewhere is taken out there first.
    DisplayObjectPtr addChild(DisplayObjectPtr child);
    // Index clamped into 0..numChildren.
    DisplayObjectPtr addChildAt(DisplayObjectPtr child, int index);
    // Answers the removed child, or null when it is not a child.
    DisplayObjectPtr removeChild(const DisplayObject* child);
    DisplayObjectPtr removeChildAt(int index);
    // Removes the children from begin to end (inclusive; -1 for the last).
    void removeChildren(int begin = 0, int end = -1);
    DisplayObjectPtr getChildAt(int index) const;
    DisplayObjectPtr getChildByName(const QString& name) const;
    int getChildIndex(const DisplayObject* child) const;
    void setChildIndex(const DisplayObject* child, int index);
    // True for the container itself and any descendant.
    bool contains(const DisplayObject* object) const;
    const std::vector<DisplayObjectPtr>& children() const { return children_; }

    bool mouseChildren() const { return mouseChildren_; }
    void setMouseChildren(bool v) { mouseChildren_ = v; }
    bool isInteractive() const override { return true; }

    QRectF localBounds() const override;
    bool hitTestPoint(QPointF stagePoint, bool shapeFlag = true) const override;

private:
    void attach(const DisplayObjectPtr& child, int index);
    static void sendStageEvent(DisplayObject& root, const QString& type);

    std::vector<DisplayObjectPtr> children_;
    bool mouseChildren_ = true;
};

} // namespace platform
