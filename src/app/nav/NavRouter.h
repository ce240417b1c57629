#pragma once

#include "app/nav/NavEvent.h"
#include "platform/core/Lifetime.h"
#include "platform/events/EventDispatcher.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace app {

class ActionBar;
class PageVO;
class PageStack;
class PopupStack;

// An operation handed to a popup in its navigation data (the confirmation's
// funcToCall, the connection failure's two buttons), as a QVariant of this type.
using NavAction = std::function<void()>;

// The one way to change what the screen shows. Pages are asked for with
// navToPage: the side menu closes (and the request waits 0.5 s for it), the
// page's needs are checked (a usable GPS fix, the motion sensor, the camera:
// a refusal opens an alert and changes nothing), a page with an
// introduction opens the introduction first until the user has hidden it,
// the history records the page, and the page stack switches. Popups open in
// the popup stack above the pages and block the back request, the menu
// toggle and the action bar while they are open; page requests are never
// blocked. Web addresses open in the system browser (http and https only).
//
// The router belongs to the running runtime (getInstance makes it on first
// use, and a new one for a new runtime). It holds the shell's parts only
// while the shell lives.
class NavRouter {
public:
    inline static const QString HOME_PAGE = QStringLiteral("PLANET_NAVI");
    inline static const QString MENU_TOGGLE_REQUEST = QStringLiteral("menuToggleRequest");
    inline static const QString POPUP_CLOSE_REQUEST = QStringLiteral("popupCloseRequest");
    inline static const QString PAGE_BACK_REQUEST = QStringLiteral("pageBackRequest");

    static NavRouter& getInstance();
    // The router of the running runtime if one was made, else null.
    static NavRouter* current();

    NavRouter();
    ~NavRouter();
    NavRouter(const NavRouter&) = delete;
    NavRouter& operator=(const NavRouter&) = delete;

    // The shell's parts, set before the first request.
    void setPageStack(const std::shared_ptr<PageStack>& stack);
    void setPopupStack(const std::shared_ptr<PopupStack>& stack);
    void setActionBar(const std::shared_ptr<ActionBar>& bar);
    void setMenuMethods(std::function<void()> show, std::function<void()> hide);
    std::shared_ptr<PageStack> pageStack() const { return pageStack_.lock(); }
    std::shared_ptr<PopupStack> popupStack() const { return popupStack_.lock(); }
    std::shared_ptr<ActionBar> actionBar() const { return actionBar_.lock(); }

    // By type: NAV_TO_INTERNAL to navToInternal, NAV_TO_POPUP to navToPopup,
    // NAV_TO_PAGE to navToPage, NAV_TO_URL opens the data's `request` or
    // `url` in the system browser in its `window`.
    void handleNavEvent(const NavEvent& event);

    void navToPage(const QString& id, const std::optional<QVariantMap>& data = std::nullopt, bool backwards = false);
    // The alert texts a request of the page would raise now for its missing
    // needs (GPS fix, device-motion sensor, camera), in the order checked;
    // empty when the page may open (or the id is not a page).
    QStringList missingNeeds(const QString& id) const;
    void navToPopup(const QString& id, const std::optional<QVariantMap>& data = std::nullopt);
    // "popupCloseRequest", "pageBackRequest", "menuToggleRequest"; anything else does nothing.
    void navToInternal(const QString& request, const std::optional<QVariantMap>& data = std::nullopt);

    // The popups "ALERT", "CONFIRM" and "NO_CONNECTION" with their data.
    void alert(const QString& message, const QString& targetId = QString());
    void confirm(const QString& message, const QString& targetId = QString(), NavAction funcToCall = {},
                 bool autoClose = false);
    void noConnection(const QString& message, NavAction funcToCall1, NavAction funcToCall2);

    void showMenu();
    // Also when the menu is hidden already.
    void hideMenu();
    bool isMenuVisible() const { return menuVisible_; }

    void clearHistory();
    const QStringList& historyIds() const { return historyIds_; }
    const std::vector<std::optional<QVariantMap>>& historyData() const { return historyData_; }

    // A popup is shown (the popup stack's current id is not empty).
    bool isPopupVisible() const;
    // A popup blocks, the page stack switches, or a page request waits to be handled.
    bool isNavBlocked() const;
    void addNavBlocker(const QString& id);
    // Removes the last occurrence, if any.
    void removeNavBlocker(const QString& id);

    // Whether the device's back key steps back (else it quits the app): the
    // history holds more than one entry, or one while the page shown is
    // hidden from history.
    bool backKeyStepsBack() const;

    // Tests replace the system browser (only http and https reach it).
    static void setUrlOpenerForTesting(std::function<bool(const QString& url, const QString& window)> opener);

private:
    static QStringList missingNeedsOf(const PageVO& record);
    struct HistoryEntry {
        QString id;
        std::optional<QVariantMap> data;
    };

    void requestPage(const QString& id, const std::optional<QVariantMap>& data, bool backwards,
                     std::vector<HistoryEntry> restoreOnRefusal);
    void handlePageRequest(QString id, std::optional<QVariantMap> data, bool backwards,
                           const std::vector<HistoryEntry>& restoreOnRefusal);
    void restoreHistory(const std::vector<HistoryEntry>& entries);
    void pageBack();
    void openUrl(const std::optional<QVariantMap>& data);
    void updateBar();
    // After a failed switch (the stack is idle again only once the error has
    // left it).
    void updateBarSoon();
    void listenForEnter();
    void stopListeningForEnter();
    void onPageEntered();
    HistoryEntry takeLastEntry();
    void listenToStackFailures();

    std::weak_ptr<PageStack> pageStack_;
    std::weak_ptr<PopupStack> popupStack_;
    std::weak_ptr<ActionBar> actionBar_;
    std::function<void()> showMenu_;
    std::function<void()> hideMenu_;
    bool menuVisible_ = false;
    QStringList historyIds_;
    std::vector<std::optional<QVariantMap>> historyData_;
    QStringList blockers_;
    // Page requests waiting for their handling.
    int pendingRequests_ = 0;
    platform::ListenerId enterListener_ = 0;
    platform::ListenerId pageFailListener_ = 0;
    platform::ListenerId popupFailListener_ = 0;
    // Owns the router's delayed calls and listeners.
    platform::Lifetime life_;
};

} // namespace app

Q_DECLARE_METATYPE(app::NavAction)
