#pragma once

#include "platform/Runtime.h"
#include "platform/core/ErrorBoundary.h"

#include <gtest/gtest.h>

#include <memory>

namespace testsupport {

// A fresh runtime per test on the hand-driven clock, with a 640 × 920 stage.
class RuntimeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::ErrorBoundary::clear();
        runtime = std::make_unique<platform::Runtime>(options());
        runtime->stage().setSize(640, 920);
    }
    void TearDown() override { runtime.reset(); }

    virtual platform::RuntimeOptions options() const { return {}; }

    platform::Stage& stage() { return runtime->stage(); }
    platform::Scheduler& clock() { return runtime->scheduler(); }
    platform::Tweens& tweens() { return runtime->tweens(); }
    void frames(int n) { runtime->scheduler().runFrames(n); }
    void advance(double ms) { runtime->scheduler().advance(ms); }
    void press(double x, double y) { runtime->pointer().press({x, y}); }
    void move(double x, double y) { runtime->pointer().move({x, y}); }
    void release(double x, double y) { runtime->pointer().release({x, y}); }

    std::unique_ptr<platform::Runtime> runtime;
};

} // namespace testsupport
