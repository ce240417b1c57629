#include "app/startup/TavrelMobile.h"

#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/KeyboardManager.h"
#include "app/nav/NavRouter.h"
#include "app/pages/PageStack.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/events/Event.h"
#include "platform/input/KeyboardEvent.h"
#include "platform/tween/Ease.h"
#include "toolkit/stack/ViewStackEvent.h"

#include <cstdio>

namespace app {

namespace {
const QString WELCOME_PAGE = QStringLiteral("WELCOME");

std::weak_ptr<TavrelMobile>& instance()
{
    static std::weak_ptr<TavrelMobile> main;
    return main;
}
} // namespace

TavrelMobile::TavrelMobile(StartOptions options) : options_(std::move(options)) {}

TavrelMobile::~TavrelMobile() = default;

void TavrelMobile::postConstruct()
{
    auto self = std::static_pointer_cast<TavrelMobile>(shared_from_this());
    instance() = self;
    platform::Runtime::instance().attach(self);

    if (onStage()) {
        onAddedToStage();
        return;
    }
    platform::ListenerOptions options;
    options.owner = lifeRef();
    const auto id = std::make_shared<platform::ListenerId>(0);
    *id = addEventListener(
        platform::Event::ADDED_TO_STAGE,
        [this, id](platform::Event&) {
            removeEventListener(*id);
            onAddedToStage();
        },
        options);
}

std::shared_ptr<TavrelMobile> TavrelMobile::getInstance()
{
    return instance().lock();
}

void TavrelMobile::onAddedToStage()
{
    isPreview = false;
    isDebugMode = true;
    // The runtime's stage is always unscaled and aligned top left.
    platform::Stage* stage = this->stage();
    if (stage->stageWidth() > 0 && stage->stageHeight() > 0) {
        start();
        return;
    }
    platform::ListenerOptions options;
    options.owner = lifeRef();
    const auto id = std::make_shared<platform::ListenerId>(0);
    *id = stage->addEventListener(
        platform::Event::RESIZE,
        [this, id](platform::Event&) {
            if (platform::Stage* s = this->stage())
                s->removeEventListener(*id);
            start();
        },
        options);
}

void TavrelMobile::start()
{
    if (started_)
        return;
    started_ = true;
    platform::Runtime& runtime = platform::Runtime::instance();
    Model& model = Model::getInstance();
    model.init(runtime.stagePtr());
    model.setDebugMode(isDebugMode);

    const auto shortSide = static_cast<double>(model.deviceInfo().shortSide());
    const auto longSide = static_cast<double>(model.deviceInfo().longSide());
    view_ = platform::create<View>(shortSide, longSide);
    addChild(view_);
    runtime.tweens().setDefaultEase(platform::Ease::SineInOut);

    // Ahead of the shell's own key listener.
    platform::ListenerOptions options;
    options.owner = lifeRef();
    options.priority = 1;
    KeyboardManager::getInstance().addEventListener(
        platform::KeyboardEvent::KEY_DOWN, [this](platform::Event& e) { onKeyDown(e); }, options);
}

void TavrelMobile::onKeyDown(platform::Event& event)
{
    const auto* key = event.as<platform::KeyboardEvent>();
    if (key && key->keyCode() == platform::KeyboardEvent::MENU && !firstPageRequested_)
        event.stopImmediatePropagation();
}

bool TavrelMobile::startPageRefused() const
{
    return !options_.pageId.isEmpty() && !NavRouter::getInstance().missingNeeds(options_.pageId).isEmpty();
}

TavrelMobile::PageRequest TavrelMobile::firstPage() const
{
    // A start page whose needs are missing is asked for later, as a tap on
    // the first page would: the router refuses it and that page stays under
    // its alert.
    if (!options_.pageId.isEmpty() && !startPageRefused())
        return {options_.pageId, options_.navData};
    if (Model::getInstance().userData().isContentHidden(WELCOME_PAGE))
        return {NavRouter::HOME_PAGE, std::nullopt};
    return {WELCOME_PAGE, std::nullopt};
}

void TavrelMobile::onFirstPageRequested()
{
    if (firstPageRequested_)
        return;
    firstPageRequested_ = true;
    askForStartPage_ = startPageRefused();
    if ((options_.popupId.isEmpty() && !options_.openMenu && !askForStartPage_) || !view_)
        return;
    // Once the first page has entered (an introduction in its place counts; a
    // page refused for a missing GPS fix, sensor or camera never enters, and
    // then nothing opens).
    platform::ListenerOptions options;
    options.owner = lifeRef();
    const std::shared_ptr<PageStack>& stack = view_->mainView()->pageStack();
    enterListener_ = stack->addEventListener(
        toolkit::ViewStackEvent::ENTER_VIEW,
        [this](platform::Event& e) {
            const auto* entered = e.as<toolkit::ViewStackEvent>();
            if (!entered || entered->viewId == View::STARTUP_PAGE)
                return;
            view_->mainView()->pageStack()->removeEventListener(enterListener_);
            // After the router has handed the bar the page's state.
            platform::Runtime::instance().tweens().delayedCall(
                0, [this, pageId = entered->viewId] { openStartExtras(pageId); }, lifeRef());
        },
        options);
}

void TavrelMobile::openStartExtras(const QString& pageId)
{
    NavRouter& router = NavRouter::getInstance();
    if (askForStartPage_)
        router.navToPage(options_.pageId, options_.navData);
    if (!options_.popupId.isEmpty()) {
        // Every key a popup asks for: the message, buttons that do nothing, the page shown as owner.
        const QVariant nothing = QVariant::fromValue(NavAction([] {}));
        router.navToPopup(options_.popupId, QVariantMap {{QStringLiteral("msg"), StartOptions::SAMPLE_MESSAGE},
                                                         {QStringLiteral("ownerId"), pageId},
                                                         {QStringLiteral("funcToCall"), nothing},
                                                         {QStringLiteral("funcToCall1"), nothing},
                                                         {QStringLiteral("funcToCall2"), nothing}});
    }
    if (options_.openMenu)
        openMenuWhenFree();
}

void TavrelMobile::openMenuWhenFree()
{
    // As a tap on the menu button: only while no popup is shown and nothing
    // blocks the bar; until then it waits, frame by frame.
    const auto free = [] {
        const NavRouter& router = NavRouter::getInstance();
        return !router.isPopupVisible() && !router.isNavBlocked();
    };
    if (free()) {
        NavRouter::getInstance().showMenu();
        return;
    }
    std::fprintf(stderr, "lumesta: --menu waits until no popup is shown\n");
    platform::ListenerOptions options;
    options.owner = lifeRef();
    menuWaitListener_ = addEventListener(
        platform::Event::ENTER_FRAME,
        [this, free](platform::Event&) {
            if (!free())
                return;
            removeEventListener(menuWaitListener_);
            menuWaitListener_ = 0;
            NavRouter::getInstance().showMenu();
        },
        options);
}

} // namespace app
