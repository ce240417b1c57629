#pragma once

#include "toolkit/stack/TweenTransition.h"

namespace toolkit {

// A fade: in from opacity 0 (made visible) to 1, out from the current opacity
// to 0. The object is not hidden at the end of tOut; the stack item does that.
class AlphaTransition : public TweenTransition {
public:
    explicit AlphaTransition(double seconds = 1.0) : TweenTransition(seconds) {}

    void tIn(std::function<void()> callback, double seconds = -1.0) override;
    void tOut(std::function<void()> callback, double seconds = -1.0) override;
};

} // namespace toolkit
