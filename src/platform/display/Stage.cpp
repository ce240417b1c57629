#include "platform/display/Stage.h"

#include "platform/clock/Scheduler.h"

namespace platform {

Stage::Stage()
{
    setName(QStringLiteral("stage"));
}

double Stage::frameRate() const
{
    return Scheduler::FRAME_RATE;
}

void Stage::setSize(int width, int height)
{
    width_ = width;
    height_ = height;
    changed();
    dispatchEvent(Event(Event::RESIZE));
}

} // namespace platform
