#pragma once

#include "platform/core/Lifetime.h"
#include "platform/events/EventDispatcher.h"

#include <functional>
#include <initializer_list>
#include <memory>

namespace platform {
class DisplayObject;
class FrameClip;
} // namespace platform

namespace toolkit {
class LayoutSkin;
}

namespace app {

// Waits for the pointer's next release anywhere on the stage: the pressed
// look of a button lasts from a press on it until the finger is lifted,
// wherever that happens.
class PressWatch {
public:
    PressWatch() = default;
    PressWatch(const PressWatch&) = delete;
    PressWatch& operator=(const PressWatch&) = delete;
    ~PressWatch();

    // Calls onRelease once at the next release; the call is skipped once the
    // owner's lifetime has ended. A second watch replaces the first.
    void watch(const platform::LifeRef& owner, std::function<void()> onRelease);
    void cancel();
    bool watching() const { return listener_ != 0; }

    // The skin's pressed look from now until the next release; a skin gone by then is left alone.
    void showPressedLook(const platform::LifeRef& owner, const std::shared_ptr<toolkit::LayoutSkin>& skin);
    // The watch cancelled and the skin's normal look back at once (a row or button disabled).
    void endPressedLook(const std::shared_ptr<toolkit::LayoutSkin>& skin);
    // A row's or button's enabled look: its parts (none skipped) at full
    // opacity, or disabled at disabledAlpha with the pressed look ended.
    void showEnabledLook(bool enabled, double disabledAlpha, const std::shared_ptr<toolkit::LayoutSkin>& skin,
                         std::initializer_list<platform::DisplayObject*> parts);
    // The clip's last (pressed) frame from now until the next release, then
    // frame 1; a clip gone by then is left alone.
    void showPressedFrame(const platform::LifeRef& owner, const std::shared_ptr<platform::FrameClip>& clip);

private:
    std::weak_ptr<platform::EventDispatcher> stage_;
    platform::ListenerId listener_ = 0;
};

} // namespace app
