#pragma once

#include <QString>

namespace app {

// Binds the records of the application core to their classes: the page
// "STARTUP" (StartupPage) and the core's popups (CorePopups). The host calls
// it, with the binding of every other library, before the data model and
// the shell are made. A page record left unbound is a programming error when it is
// opened; an unbound popup record shows PopupBase.
class CoreClasses {
public:
    static void bind();

    // An error text for a start option that names no page or popup the app
    // can open (empty when both are fine): --page must be a registered page
    // other than "STARTUP", --popup one of the popups the popup stack holds.
    static QString checkStartIds(const QString& pageId, const QString& popupId);
};

} // namespace app
