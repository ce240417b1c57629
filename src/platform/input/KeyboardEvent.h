#pragma once

#include "platform/events/Event.h"

namespace platform {

// A key press of the device: the back and menu keys on a phone (Escape or
// Backspace, F1 or Menu on a desktop). Cancelable: preventing the default of
// the back key keeps the app from quitting.
class KeyboardEvent : public Event {
public:
    inline static const QString KEY_DOWN = QStringLiteral("keyDown");

    static constexpr int BACK = 0x01000061;
    static constexpr int MENU = 0x01000055;

    KeyboardEvent(QString type, int keyCode) : Event(std::move(type), true, true), keyCode_(keyCode) {}

    int keyCode() const { return keyCode_; }

private:
    int keyCode_;
};

} // namespace platform
