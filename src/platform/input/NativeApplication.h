#pragma once

#include "platform/events/EventDispatcher.h"

#include <functional>

namespace platform {

// The application as the device sees it: receives the device keys
// ("keyDown") and can be asked to quit.
class NativeApplication : public EventDispatcher {
public:
    // Sends the key; the back key quits unless a listener prevented it.
    // Answers whether the default action ran.
    bool deliverKey(int keyCode);

    // Asks the host to end the app.
    void exit();
    bool exitRequested() const { return exitRequested_; }
    void setExitHandler(std::function<void()> handler) { exitHandler_ = std::move(handler); }

private:
    bool exitRequested_ = false;
    std::function<void()> exitHandler_;
};

} // namespace platform
