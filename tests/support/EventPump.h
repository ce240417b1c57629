#pragma once

#include <functional>

namespace testsupport {

// Network replies arrive through the Qt event loop, while the runtime's
// clock stays under the test's hand. These run the Qt loop and the
// scheduler's tasks that are due now (without moving the clock) until the
// condition holds or the real-time deadline passes.
bool pumpUntil(const std::function<bool()>& condition, int realMs = 5000);
// Runs both for the given real time.
void pumpFor(int realMs);

} // namespace testsupport
