#include "app/shell/PressWatch.h"

#include "platform/Runtime.h"
#include "platform/display/DisplayObject.h"
#include "platform/graphics/FrameClip.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

PressWatch::~PressWatch()
{
    cancel();
}

void PressWatch::watch(const platform::LifeRef& owner, std::function<void()> onRelease)
{
    cancel();
    platform::Stage& stage = platform::Runtime::instance().stage();
    stage_ = stage.shared_from_this();
    platform::ListenerOptions options;
    options.owner = owner;
    // The stage hears every release last, in the bubbling phase.
    listener_ = stage.addEventListener(
        platform::MouseEvent::MOUSE_UP,
        [this, onRelease = std::move(onRelease)](platform::Event&) {
            const auto callback = onRelease;
            cancel();
            callback();
        },
        options);
}

void PressWatch::cancel()
{
    if (listener_ != 0)
        if (const auto stage = stage_.lock())
            stage->removeEventListener(listener_);
    listener_ = 0;
    stage_.reset();
}

void PressWatch::showPressedLook(const platform::LifeRef& owner, const std::shared_ptr<toolkit::LayoutSkin>& skin)
{
    if (!skin)
        return;
    skin->setHover(true);
    watch(owner, [weak = std::weak_ptr<toolkit::LayoutSkin>(skin)] {
        if (const auto shown = weak.lock())
            shown->setHover(false);
    });
}

void PressWatch::endPressedLook(const std::shared_ptr<toolkit::LayoutSkin>& skin)
{
    cancel();
    if (skin)
        skin->setHover(false);
}

void PressWatch::showEnabledLook(bool enabled, double disabledAlpha, const std::shared_ptr<toolkit::LayoutSkin>& skin,
                                 std::initializer_list<platform::DisplayObject*> parts)
{
    const double alpha = enabled ? 1.0 : disabledAlpha;
    for (platform::DisplayObject* part : parts)
        if (part)
            part->setAlpha(alpha);
    if (!enabled)
        endPressedLook(skin);
}

void PressWatch::showPressedFrame(const platform::LifeRef& owner, const std::shared_ptr<platform::FrameClip>& clip)
{
    if (!clip)
        return;
    clip->gotoAndStop(clip->totalFrames());
    watch(owner, [weak = std::weak_ptr<platform::FrameClip>(clip)] {
        if (const auto shown = weak.lock())
            shown->gotoAndStop(1);
    });
}

} // namespace app
