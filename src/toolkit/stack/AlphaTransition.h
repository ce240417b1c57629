#pragma once

#include "platform/core/Lifetime.h"
#include "toolkit/stack/IStackTransition.h"

namespace toolkit {

// A fade: in from opacity 0 (made visible) to 1, out from the current opacity
// to 0. The object is not hidden at the end of tOut; the stack item does that.
class AlphaTransition : public IStackTransition {
public:
    explicit AlphaTransition(double seconds = 1.0) : defaultTweenTime_(seconds) {}
    ~AlphaTransition() override;

    void tIn(std::function<void()> callback, double seconds = -1.0) override;
    void tOut(std::function<void()> callback, double seconds = -1.0) override;
    void setTObj(platform::DisplayObjectPtr object) override { tObj_ = std::move(object); }
    platform::DisplayObjectPtr tObj() const { return tObj_; }
    double defaultTweenTime() const override { return defaultTweenTime_; }
    void setDefaultTweenTime(double seconds) override { defaultTweenTime_ = seconds; }
    void die() override;

private:
    double duration(double seconds) const { return seconds < 0.0 ? defaultTweenTime_ : seconds; }

    platform::DisplayObjectPtr tObj_;
    double defaultTweenTime_;
    // Owns the completion callbacks of the tweens started here.
    platform::Lifetime life_;
};

} // namespace toolkit
