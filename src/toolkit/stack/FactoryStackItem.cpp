#include "toolkit/stack/FactoryStackItem.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "toolkit/stack/StackItemEvent.h"

namespace toolkit {

FactoryStackItem::FactoryStackItem(ViewFactory childClass)
    : StackItem(platform::create<platform::Sprite>()), _childClass(std::move(childClass))
{
    childContainer_ = std::static_pointer_cast<platform::Sprite>(_displayObject);
}

FactoryStackItem::~FactoryStackItem() = default;

void FactoryStackItem::construct(const InitObject& initObject)
{
    constructChild(initObject);
}

void FactoryStackItem::destruct()
{
    destructChild();
}

void FactoryStackItem::constructChild(const InitObject&)
{
    platform::DisplayObjectPtr view = _childClass ? _childClass() : nullptr;
    if (!view)
        throw platform::Error(QStringLiteral("[FactoryStackItem] The view factory made no view."));
    _child = std::move(view);
    childContainer_->addChild(_child);
    if (_transition)
        _transition->setTObj(_displayObject);
    onCreationComplete();
}

void FactoryStackItem::onCreationComplete()
{
    StackItemEvent e(StackItemEvent::CREATION_COMPLETE);
    dispatchEvent(e);
}

void FactoryStackItem::destructChild()
{
    if (_displayObject)
        platform::Runtime::instance().tweens().killTweensOf(*_displayObject);
    onDestructionComplete();
    if (_child) {
        childContainer_->removeChild(_child.get());
        _child.reset();
    }
}

void FactoryStackItem::onDestructionComplete()
{
    StackItemEvent e(StackItemEvent::DESTRUCTION_COMPLETE);
    dispatchEvent(e);
}

} // namespace toolkit
