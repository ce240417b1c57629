#include "platform/input/NativeApplication.h"

#include "platform/input/KeyboardEvent.h"

namespace platform {

bool NativeApplication::deliverKey(int keyCode)
{
    KeyboardEvent event(KeyboardEvent::KEY_DOWN, keyCode);
    const bool proceed = dispatchEvent(event);
    if (proceed && keyCode == KeyboardEvent::BACK)
        exit();
    return proceed;
}

void NativeApplication::exit()
{
    exitRequested_ = true;
    if (exitHandler_)
        exitHandler_();
}

} // namespace platform
