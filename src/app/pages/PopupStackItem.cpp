#include "app/pages/PopupStackItem.h"

#include "app/pages/PageStackItem.h"
#include "app/records/PopupVO.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "toolkit/stack/StackItemEvent.h"

namespace app {

PopupStackItem::PopupStackItem(const PopupVO& popupVo, toolkit::LayoutItemPtr popupContainer,
                               std::function<void()> onConstructFailed)
    : FactoryStackItem(nullptr),
      popupVo_(&popupVo),
      popupContainer_(popupContainer),
      onConstructFailed_(std::move(onConstructFailed))
{
}

PopupStackItem::~PopupStackItem() = default;

PopupBasePtr PopupStackItem::makePopup() const
{
    if (!popupVo_->popupClass.isBound())
        return platform::create<PopupBase>();
    PopupBasePtr popup = std::dynamic_pointer_cast<PopupBase>(popupVo_->popupClass.make());
    if (!popup)
        throw platform::Error(
            QStringLiteral("[PopupStackItem] The class of popup '%1' makes no popup.").arg(popupVo_->id));
    return popup;
}

void PopupStackItem::constructChild(const toolkit::InitObject& initObject)
{
    PopupBasePtr popup = makePopup();
    popup->setLayoutParent(popupContainer_.lock());
    popup_ = popup;
    child_ = popup;
    childContainer()->addChild(popup);

    bool created = false;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    const platform::ListenerId listener = popup->addEventListener(
        toolkit::StackItemEvent::CREATION_COMPLETE, [&created](platform::Event&) { created = true; }, options);
    try {
        popup->construct(PageStackItem::navDataOf(initObject));
    } catch (...) {
        popup->removeEventListener(listener);
        childContainer()->removeChild(popup.get());
        popup->die();
        popup_.reset();
        child_.reset();
        if (onConstructFailed_)
            onConstructFailed_();
        throw;
    }
    popup->removeEventListener(listener);

    setTransition(popup->getTransition());
    popup->updateLayout();
    if (created)
        onCreationComplete();
}

void PopupStackItem::tearDown(bool report)
{
    if (!popup_) {
        if (report)
            onDestructionComplete();
        return;
    }
    const PopupBasePtr popup = popup_;
    popup->setMouseChildren(false);
    if (popup->parent() == childContainer().get())
        childContainer()->removeChild(popup.get());
    platform::ListenerId listener = 0;
    if (report) {
        platform::ListenerOptions options;
        options.owner = lifeRef();
        listener = popup->addEventListener(
            toolkit::StackItemEvent::DESTRUCTION_COMPLETE,
            [this, &popup, &listener](platform::Event&) {
                popup->removeEventListener(listener);
                listener = 0;
                onDestructionComplete();
            },
            options);
    }
    const bool first = !popup->isDestructed();
    popup->destruct();
    if (listener != 0)
        popup->removeEventListener(listener);
    if (first)
        popup->die();
}

void PopupStackItem::destructChild()
{
    if (displayObject_)
        platform::Runtime::instance().tweens().killTweensOf(*displayObject_);
    tearDown(true);
}

void PopupStackItem::destroyPopupNow()
{
    if (displayObject_)
        platform::Runtime::instance().tweens().killTweensOf(*displayObject_);
    tearDown(false);
}

void PopupStackItem::transitionIn()
{
    if (popup_ && !popup_->isDestructed())
        popup_->onFadeInStart();
    FactoryStackItem::transitionIn();
}

void PopupStackItem::onTransitionInComplete()
{
    if (popup_ && !popup_->isDestructed())
        popup_->onFadeInComplete();
    FactoryStackItem::onTransitionInComplete();
}

void PopupStackItem::transitionOut()
{
    // A popup on its way out takes no more taps: a second tap of a hurried
    // thumb on another of its buttons must not run that button's action too.
    // The popup itself still catches the taps, so nothing beneath it gets them.
    if (popup_)
        popup_->setMouseChildren(false);
    if (popup_ && !popup_->isDestructed())
        popup_->onFadeOutStart();
    FactoryStackItem::transitionOut();
}

void PopupStackItem::onTransitionOutComplete()
{
    if (popup_ && !popup_->isDestructed())
        popup_->onFadeOutComplete();
    FactoryStackItem::onTransitionOutComplete();
}

} // namespace app
