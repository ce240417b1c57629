#pragma once

#include "platform/core/Lifetime.h"

#include <QPointF>

#include <memory>

namespace platform {

class DisplayObject;
class Stage;

// Turns the host's (or a test's) pointer actions into mouse events on the
// display tree: the target is the topmost visible object under the point that
// takes pointer input, the stage when there is none. A click goes to the
// object that got both the press and the release.
class PointerInput {
public:
    explicit PointerInput(Stage& stage) : stage_(stage) {}

    void press(QPointF stagePoint);
    void move(QPointF stagePoint);
    void release(QPointF stagePoint);
    bool isDown() const { return down_; }

    // The object a press at the point would go to.
    DisplayObject* targetAt(QPointF stagePoint) const;

private:
    void send(DisplayObject& target, const QString& type, QPointF point);

    Stage& stage_;
    bool down_ = false;
    std::weak_ptr<DisplayObject> pressTarget_;
};

} // namespace platform
