#include "app/nav/NavRouter.h"

#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/Pages.h"
#include "app/pages/PageStack.h"
#include "app/pages/PopupStack.h"
#include "app/records/PageVO.h"
#include "app/shell/ActionBar.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/device/CameraFeed.h"
#include "platform/device/MotionSensor.h"
#include "platform/io/Browser.h"
#include "platform/io/HttpRequest.h"
#include "toolkit/ToolkitSettings.h"
#include "toolkit/stack/ViewStackEvent.h"
#include "toolkit/utils/ObjectUtils.h"

namespace app {

namespace {
constexpr double MENU_CLOSE_DELAY_SECONDS = 0.5;

const QString GPS_MISSING = QStringLiteral("Kein Zugriff auf die GPS Position.");
const QString COMPASS_MISSING = QStringLiteral("Gerätekompass nicht verfügbar.");
const QString CAMERA_MISSING = QStringLiteral("Gerätekamera nicht verfügbar.");
const QString INTRO_PAGE = QStringLiteral("H_SLIDE");
const QString HOME_PROMPT_PAGE = QStringLiteral("HOME_PROMPT");
const QString MAP_PAGE = QStringLiteral("MAP");

// The router of the running runtime, which keeps it for its lifetime.
std::weak_ptr<NavRouter>& instance()
{
    static std::weak_ptr<NavRouter> router;
    return router;
}

std::function<bool(const QString&, const QString&)>& urlOpener()
{
    static std::function<bool(const QString&, const QString&)> opener;
    return opener;
}

QString key(const char* name)
{
    return QString::fromLatin1(name);
}
} // namespace

NavRouter& NavRouter::getInstance()
{
    if (const std::shared_ptr<NavRouter> router = instance().lock())
        return *router;
    platform::Runtime& runtime = platform::Runtime::instance();
    auto router = std::make_shared<NavRouter>();
    runtime.attach(router);
    instance() = router;
    return *router;
}

NavRouter* NavRouter::current()
{
    return instance().lock().get();
}

NavRouter::NavRouter()
{
    toolkit::ToolkitSettings::setPopupVisibleQuery([] {
        const NavRouter* router = NavRouter::current();
        return router && router->isPopupVisible();
    });
}

NavRouter::~NavRouter()
{
    stopListeningForEnter();
    if (const auto stack = pageStack())
        stack->removeEventListener(pageFailListener_);
    if (const auto stack = popupStack())
        stack->removeEventListener(popupFailListener_);
}

void NavRouter::setUrlOpenerForTesting(std::function<bool(const QString&, const QString&)> opener)
{
    urlOpener() = std::move(opener);
}

void NavRouter::setPageStack(const std::shared_ptr<PageStack>& stack)
{
    stopListeningForEnter();
    if (const auto old = pageStack())
        old->removeEventListener(pageFailListener_);
    pageStack_ = stack;
    pageFailListener_ = 0;
    if (!stack)
        return;
    platform::ListenerOptions options;
    options.owner = life_.ref();
    pageFailListener_ = stack->addEventListener(
        PageStack::SWITCH_FAILED,
        [this](platform::Event&) {
            // The switch ended with no page: nobody will announce one.
            stopListeningForEnter();
            updateBarSoon();
        },
        options);
}

void NavRouter::setPopupStack(const std::shared_ptr<PopupStack>& stack)
{
    if (const auto old = popupStack())
        old->removeEventListener(popupFailListener_);
    popupStack_ = stack;
    popupFailListener_ = 0;
    if (!stack)
        return;
    platform::ListenerOptions options;
    options.owner = life_.ref();
    popupFailListener_ = stack->addEventListener(
        PopupStack::SWITCH_FAILED,
        [this](platform::Event& event) {
            // A popup that could not be built blocks nothing.
            if (const auto* failed = event.as<toolkit::ViewStackEvent>())
                removeNavBlocker(failed->viewId);
            updateBarSoon();
        },
        options);
}

void NavRouter::setActionBar(const std::shared_ptr<ActionBar>& bar)
{
    actionBar_ = bar;
}

void NavRouter::setMenuMethods(std::function<void()> show, std::function<void()> hide)
{
    showMenu_ = std::move(show);
    hideMenu_ = std::move(hide);
}

void NavRouter::handleNavEvent(const NavEvent& event)
{
    if (event.type() == NavEvent::NAV_TO_INTERNAL)
        navToInternal(event.navId, event.navData);
    else if (event.type() == NavEvent::NAV_TO_POPUP)
        navToPopup(event.navId, event.navData);
    else if (event.type() == NavEvent::NAV_TO_PAGE)
        navToPage(event.navId, event.navData);
    else if (event.type() == NavEvent::NAV_TO_URL)
        openUrl(event.navData);
}

void NavRouter::openUrl(const std::optional<QVariantMap>& data)
{
    if (!data)
        return;
    QString url;
    const QVariant request = data->value(key("request"));
    if (request.metaType() == QMetaType::fromType<platform::HttpRequest>())
        url = request.value<platform::HttpRequest>().url;
    else if (request.metaType() == QMetaType::fromType<QString>())
        url = request.toString();
    if (url.isEmpty())
        url = data->value(key("url")).toString();
    const QString window = data->value(key("window")).toString();

    const QString scheme = url.section(QLatin1Char(':'), 0, 0).toLower();
    const bool web = scheme == QLatin1String("http") || scheme == QLatin1String("https");
    if (web && urlOpener())
        urlOpener()(url, window);
    else
        platform::Browser::openUrl(url, window);
}

void NavRouter::navToPage(const QString& id, const std::optional<QVariantMap>& data, bool backwards)
{
    requestPage(id, data, backwards, {});
}

void NavRouter::requestPage(const QString& id, const std::optional<QVariantMap>& data, bool backwards,
                            std::vector<HistoryEntry> restoreOnRefusal)
{
    double delay = 0.0;
    if (menuVisible_) {
        hideMenu();
        delay = MENU_CLOSE_DELAY_SECONDS;
    }
    ++pendingRequests_;
    platform::Runtime::instance().tweens().delayedCall(
        delay,
        [this, id, data, backwards, restore = std::move(restoreOnRefusal)] {
            handlePageRequest(id, data, backwards, restore);
        },
        life_.ref());
    updateBar();
}

void NavRouter::handlePageRequest(QString id, std::optional<QVariantMap> data, bool backwards,
                                  const std::vector<HistoryEntry>& restoreOnRefusal)
{
    const auto refuse = [&] {
        pendingRequests_ = std::max(0, pendingRequests_ - 1);
        restoreHistory(restoreOnRefusal);
        updateBar();
    };

    const std::shared_ptr<PageStack> stack = pageStack();
    if (!stack) {
        refuse();
        return;
    }
    const QString shownId = stack->currentId();
    const PageStackItemPtr shownItem = stack->pageItem(shownId);
    PageStackItemPtr item = stack->pageItem(id);
    if (!item) {
        refuse();
        throw platform::Error(QStringLiteral("[NavRouter] unknown page id '%1'").arg(id));
    }

    // Needs: each check on its own; the alert of the last failing one stays.
    const PageVO& record = item->pageVo();
    const QStringList missing = missingNeedsOf(record);
    const bool refused = !missing.isEmpty();
    for (const QString& message : missing)
        alert(message);
    // A switch under way would drop the request: the history must not record it.
    if (refused || stack->isTransitioning()) {
        refuse();
        return;
    }

    // The introduction (or the home prompt) leads to the page asked for.
    const bool fromIntroOrPrompt = shownId == INTRO_PAGE || shownId == HOME_PROMPT_PAGE || shownId == MAP_PAGE;
    if (record._hasIntro() && !fromIntroOrPrompt && !backwards &&
        !Model::getInstance().userData().isContentHidden(id)) {
        QVariantMap withOwner = data.value_or(QVariantMap());
        withOwner.insert(key("ownerId"), id);
        data = withOwner;
        id = INTRO_PAGE;
    } else if (record._needsLocalisation() && shownId != HOME_PROMPT_PAGE && shownId != MAP_PAGE) {
        QVariantMap withOwner = data.value_or(QVariantMap());
        withOwner.insert(key("ownerId"), id);
        data = withOwner;
        id = HOME_PROMPT_PAGE;
    }
    item = stack->pageItem(id);
    if (!item) {
        refuse();
        throw platform::Error(QStringLiteral("[NavRouter] unknown page id '%1'").arg(id));
    }

    pendingRequests_ = std::max(0, pendingRequests_ - 1);

    if (item->pageVo()._appearsInHistory() && (historyIds_.isEmpty() || historyIds_.last() != id ||
                                               !toolkit::ObjectUtils::compareObject(data, historyData_.back()))) {
        historyIds_.append(id);
        historyData_.push_back(data);
    }

    if (shownItem)
        shownItem->setAnimateBackwards(backwards);
    item->setAnimateBackwards(backwards);
    listenForEnter();
    try {
        stack->navToId(id, data ? toolkit::InitObject(*data) : toolkit::InitObject());
    } catch (...) {
        stopListeningForEnter();
        updateBar();
        throw;
    }
}

QStringList NavRouter::missingNeeds(const QString& id) const
{
    if (const std::shared_ptr<PageStack> stack = pageStack()) {
        if (const PageStackItemPtr item = stack->pageItem(id))
            return missingNeedsOf(item->pageVo());
        return {};
    }
    for (const PageVO& record : Pages::all())
        if (record.id() == id)
            return missingNeedsOf(record);
    return {};
}

QStringList NavRouter::missingNeedsOf(const PageVO& record)
{
    QStringList missing;
    if (record._needsGPS()) {
        const GpsData& gps = Model::getInstance().gpsData();
        if (!gps.canAppUseGPS() || !gps.currentCoords())
            missing.append(GPS_MISSING);
    }
    if (record._needsOrientation() && !platform::MotionSensor::isSupported())
        missing.append(COMPASS_MISSING);
    if (record._needsCamera() && !platform::CameraFeed::isSupported())
        missing.append(CAMERA_MISSING);
    return missing;
}

void NavRouter::restoreHistory(const std::vector<HistoryEntry>& entries)
{
    for (const HistoryEntry& entry : entries) {
        historyIds_.append(entry.id);
        historyData_.push_back(entry.data);
    }
}

void NavRouter::listenForEnter()
{
    stopListeningForEnter();
    const std::shared_ptr<PageStack> stack = pageStack();
    if (!stack)
        return;
    platform::ListenerOptions options;
    options.owner = life_.ref();
    enterListener_ = stack->addEventListener(
        toolkit::ViewStackEvent::ENTER_VIEW, [this](platform::Event&) { onPageEntered(); }, options);
}

void NavRouter::stopListeningForEnter()
{
    if (enterListener_ != 0)
        if (const auto stack = pageStack())
            stack->removeEventListener(enterListener_);
    enterListener_ = 0;
}

void NavRouter::onPageEntered()
{
    stopListeningForEnter();
    const std::shared_ptr<PageStack> stack = pageStack();
    const std::shared_ptr<ActionBar> bar = actionBar();
    if (stack && bar)
        if (const PageBasePtr page = stack->currentPage())
            bar->setState(page->actionBarState);
    updateBar();
}

void NavRouter::updateBar()
{
    if (const std::shared_ptr<ActionBar> bar = actionBar())
        bar->setEnabled(!isNavBlocked());
}

void NavRouter::updateBarSoon()
{
    platform::Runtime::instance().scheduler().callLater(
        0.0, [this] { updateBar(); }, life_.ref());
}

void NavRouter::navToPopup(const QString& id, const std::optional<QVariantMap>& data)
{
    hideMenu();
    const std::shared_ptr<PopupStack> stack = popupStack();
    if (!stack || !stack->knowsId(id))
        return;
    const QString shown = stack->currentId();
    if (!shown.isEmpty())
        removeNavBlocker(shown);
    stack->immediatelyHideCurrent();
    stack->navToId(id, data ? toolkit::InitObject(*data) : toolkit::InitObject());
    addNavBlocker(id);
    updateBar();
}

void NavRouter::navToInternal(const QString& request, const std::optional<QVariantMap>& data)
{
    if (request == POPUP_CLOSE_REQUEST) {
        if (const std::shared_ptr<PopupStack> stack = popupStack()) {
            const QString shown = stack->currentId();
            if (!shown.isEmpty())
                removeNavBlocker(shown);
            // A popup still fading in closes as well (the stack would drop the request).
            if (stack->isTransitioning())
                stack->settle();
            // With no popup shown there is nothing to close (an empty stack would raise).
            if (!stack->currentId().isEmpty())
                stack->navToId(QString(), data ? toolkit::InitObject(*data) : toolkit::InitObject());
        }
        updateBar();
    } else if (request == PAGE_BACK_REQUEST) {
        if (!isNavBlocked() && !isPopupVisible())
            pageBack();
    } else if (request == MENU_TOGGLE_REQUEST) {
        if (!isNavBlocked() && !isPopupVisible()) {
            if (menuVisible_)
                hideMenu();
            else
                showMenu();
        }
    }
}

NavRouter::HistoryEntry NavRouter::takeLastEntry()
{
    HistoryEntry entry {historyIds_.takeLast(), historyData_.back()};
    historyData_.pop_back();
    return entry;
}

void NavRouter::pageBack()
{
    const std::shared_ptr<PageStack> stack = pageStack();
    const PageStackItemPtr shown = stack ? stack->pageItem(stack->currentId()) : nullptr;
    // A page hidden from history is not the last entry: back reopens that entry.
    const bool shownIsRecorded = !shown || shown->pageVo()._appearsInHistory();
    const qsizetype needed = shownIsRecorded ? 2 : 1;
    if (historyIds_.size() >= needed) {
        std::vector<HistoryEntry> taken;
        if (shownIsRecorded)
            taken.push_back(takeLastEntry());
        const HistoryEntry target = takeLastEntry();
        taken.insert(taken.begin(), target);
        requestPage(target.id, target.data, true, std::move(taken));
        return;
    }
    clearHistory();
    navToPage(HOME_PAGE, std::nullopt, true);
}

bool NavRouter::backKeyStepsBack() const
{
    if (historyIds_.size() > 1)
        return true;
    if (historyIds_.isEmpty())
        return false;
    const std::shared_ptr<PageStack> stack = pageStack();
    const PageStackItemPtr shown = stack ? stack->pageItem(stack->currentId()) : nullptr;
    return shown && !shown->pageVo()._appearsInHistory();
}

void NavRouter::alert(const QString& message, const QString& targetId)
{
    navToPopup(QStringLiteral("ALERT"), QVariantMap {{key("msg"), message}, {key("targetId"), targetId}});
}

void NavRouter::confirm(const QString& message, const QString& targetId, NavAction funcToCall, bool autoClose)
{
    navToPopup(QStringLiteral("CONFIRM"), QVariantMap {{key("msg"), message},
                                                       {key("targetId"), targetId},
                                                       {key("funcToCall"), QVariant::fromValue(std::move(funcToCall))},
                                                       {key("autoClose"), autoClose}});
}

void NavRouter::noConnection(const QString& message, NavAction funcToCall1, NavAction funcToCall2)
{
    navToPopup(QStringLiteral("NO_CONNECTION"),
               QVariantMap {{key("msg"), message},
                            {key("funcToCall1"), QVariant::fromValue(std::move(funcToCall1))},
                            {key("funcToCall2"), QVariant::fromValue(std::move(funcToCall2))}});
}

void NavRouter::showMenu()
{
    if (showMenu_)
        showMenu_();
    menuVisible_ = true;
}

void NavRouter::hideMenu()
{
    if (hideMenu_)
        hideMenu_();
    menuVisible_ = false;
}

void NavRouter::clearHistory()
{
    historyIds_.clear();
    historyData_.clear();
}

bool NavRouter::isPopupVisible() const
{
    const std::shared_ptr<PopupStack> stack = popupStack();
    return stack && !stack->currentId().isEmpty();
}

bool NavRouter::isNavBlocked() const
{
    const std::shared_ptr<PageStack> stack = pageStack();
    return !blockers_.isEmpty() || (stack && stack->isTransitioning()) || pendingRequests_ > 0;
}

void NavRouter::addNavBlocker(const QString& id)
{
    blockers_.append(id);
}

void NavRouter::removeNavBlocker(const QString& id)
{
    const qsizetype at = blockers_.lastIndexOf(id);
    if (at >= 0)
        blockers_.removeAt(at);
}

} // namespace app
