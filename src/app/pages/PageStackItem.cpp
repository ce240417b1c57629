#include "app/pages/PageStackItem.h"

#include "app/records/PageVO.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "toolkit/stack/StackItemEvent.h"
#include "toolkit/stack/SwipeTransition.h"

namespace app {

namespace {
constexpr double REPORT_DELAY_SECONDS = 0.05;

// Listens once for the type on the page; the listener is the item's.
void listenOnce(platform::EventDispatcher& target, const QString& type, const platform::LifeRef& owner,
                std::function<void()> then)
{
    auto id = std::make_shared<platform::ListenerId>(0);
    platform::ListenerOptions options;
    options.owner = owner;
    *id = target.addEventListener(
        type,
        [&target, id, then = std::move(then)](platform::Event&) {
            target.removeEventListener(*id);
            then();
        },
        options);
}
} // namespace

PageStackItem::PageStackItem(const PageVO& pageVo, toolkit::LayoutItemPtr pageContainer,
                             std::function<void()> onConstructFailed)
    : FactoryStackItem(nullptr),
      pageVo_(&pageVo),
      pageContainer_(pageContainer),
      onConstructFailed_(std::move(onConstructFailed)),
      direction_(toolkit::SwipeTransition::RIGHT_TO_LEFT)
{
}

PageStackItem::~PageStackItem() = default;

std::optional<QVariantMap> PageStackItem::navDataOf(const toolkit::InitObject& initObject)
{
    if (const auto* data = std::any_cast<QVariantMap>(&initObject))
        return *data;
    if (const auto* data = std::any_cast<std::optional<QVariantMap>>(&initObject))
        return *data;
    return std::nullopt;
}

PageStackItem::UnboundPageFactory& PageStackItem::unboundPageFactory()
{
    static UnboundPageFactory factory;
    return factory;
}

void PageStackItem::setUnboundPageFactory(UnboundPageFactory factory)
{
    unboundPageFactory() = std::move(factory);
}

PageBasePtr PageStackItem::makePage() const
{
    if (!pageVo_->pageClass().isBound() && unboundPageFactory())
        return unboundPageFactory()(*pageVo_);
    PageBasePtr page = std::dynamic_pointer_cast<PageBase>(pageVo_->pageClass().make());
    if (!page)
        throw platform::Error(
            QStringLiteral("[PageStackItem] The class of page '%1' makes no page.").arg(pageVo_->id()));
    return page;
}

void PageStackItem::cancelReports()
{
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        runtime->tweens().kill(creationReport_);
        runtime->tweens().kill(destructionReport_);
    }
    creationReport_ = destructionReport_ = 0;
}

void PageStackItem::constructChild(const toolkit::InitObject& initObject)
{
    const std::optional<QVariantMap> data = navDataOf(initObject);
    PageBasePtr page = makePage();
    page->setLayoutParent(pageContainer_.lock());
    page_ = page;
    child_ = page;
    childContainer()->addChild(page);

    listenOnce(*page, toolkit::StackItemEvent::CREATION_COMPLETE, lifeRef(), [this] {
        creationReport_ = platform::Runtime::instance().tweens().delayedCall(
            REPORT_DELAY_SECONDS,
            [this] {
                creationReport_ = 0;
                onCreationComplete();
            },
            lifeRef());
    });
    try {
        page->construct(data);
    } catch (...) {
        // The half-built page goes; the stack ends the switch with no page.
        cancelReports();
        childContainer()->removeChild(page.get());
        page->die();
        page_.reset();
        child_.reset();
        if (onConstructFailed_)
            onConstructFailed_();
        throw;
    }

    toolkit::StackTransitionPtr transition = page->getTransition();
    if (auto* swipe = dynamic_cast<toolkit::SwipeTransition*>(transition.get()))
        swipe->direction = direction_;
    setTransition(std::move(transition));
}

void PageStackItem::destructChild()
{
    if (displayObject_)
        platform::Runtime::instance().tweens().killTweensOf(*displayObject_);
    cancelReports();

    const PageBasePtr page = std::move(page_);
    page_.reset();
    child_.reset();
    const auto reportDestruction = [this] {
        destructionReport_ = platform::Runtime::instance().tweens().delayedCall(
            REPORT_DELAY_SECONDS,
            [this] {
                destructionReport_ = 0;
                onDestructionComplete();
            },
            lifeRef());
    };
    if (!page) {
        reportDestruction();
        return;
    }
    if (page->parent() == childContainer().get())
        childContainer()->removeChild(page.get());
    listenOnce(*page, toolkit::StackItemEvent::DESTRUCTION_COMPLETE, lifeRef(), reportDestruction);
    page->destruct();
    page->die();
}

void PageStackItem::setAnimateBackwards(bool backwards)
{
    direction_ = backwards ? toolkit::SwipeTransition::LEFT_TO_RIGHT : toolkit::SwipeTransition::RIGHT_TO_LEFT;
    if (page_)
        if (auto* swipe = dynamic_cast<toolkit::SwipeTransition*>(transition_.get()))
            swipe->direction = direction_;
}

void PageStackItem::transitionIn()
{
    if (page_)
        page_->onFadeInStart();
    FactoryStackItem::transitionIn();
}

void PageStackItem::onTransitionInComplete()
{
    if (page_)
        page_->onFadeInComplete();
    FactoryStackItem::onTransitionInComplete();
}

void PageStackItem::transitionOut()
{
    if (page_)
        page_->onFadeOutStart();
    FactoryStackItem::transitionOut();
}

void PageStackItem::onTransitionOutComplete()
{
    if (page_)
        page_->onFadeOutComplete();
    FactoryStackItem::onTransitionOutComplete();
}

} // namespace app
