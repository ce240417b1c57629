#pragma once

#include <QString>

namespace platform {

// The system's web browser.
class Browser {
public:
    // Opens an http or https address in the system browser. The window name
    // is for platforms that address browser windows by name; a desktop
    // ignores it. Any other address is refused, logged, and answers false.
    static bool openUrl(const QString& url, const QString& windowName = {});
};

} // namespace platform
