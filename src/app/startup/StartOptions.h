#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace app {

// What the app opens at the end of its start in place of the welcome or home
// page (the host's --page, --nav, --popup and --menu): that page with that
// data, as a tap would ask for it, then that popup over it with a sample
// message (and the page shown as its `ownerId`), then the side menu. Empty ids ask for nothing.
struct StartOptions {
    QString pageId;
    std::optional<QVariantMap> navData;
    QString popupId;
    bool openMenu = false;

    // The message the popup opened at start shows.
    inline static const QString SAMPLE_MESSAGE =
        QStringLiteral("Dies ist eine Beispielmeldung: so sieht ein Hinweis der App aus.");
};

} // namespace app
