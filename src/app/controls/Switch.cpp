#include "app/controls/Switch.h"

#include "app/style/StyleDefinition.h"

#include "platform/Runtime.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/scroll/MouseSwipeArea.h"
#include "toolkit/scroll/MouseSwipeEvent.h"
#include "toolkit/scroll/ScrollContainer.h"
#include "toolkit/skins/ThreePartFill.h"

#include <algorithm>

namespace app {

using namespace platform::literals;

Switch::Switch(bool value) : value_(value) {}

Switch::~Switch() = default;

void Switch::initDisplayList()
{
    LayoutItem::initDisplayList();
    clip_ = platform::NamedGraphics::create("SwitchAsset"_graphic);
    auto* container = dynamic_cast<platform::DisplayObjectContainer*>(clip_.get());
    thumb_ = container ? container->getChildByName(QStringLiteral("thumb")) : nullptr;
    fill_ = container ? container->getChildByName(QStringLiteral("fondOn")) : nullptr;
    // A fill drawn in three parts keeps its rounded ends at any width.
    if (auto threePart = toolkit::ThreePartFill::replace(fill_))
        fill_ = threePart;
    if (!thumb_ || !fill_)
        throw platform::Error(QStringLiteral("[Switch] SwitchAsset needs the parts 'thumb' and 'fondOn'."));

    const QRectF own = clip_->localBounds();
    knobWidth_ = thumb_->width();
    trackSpace_ = own.width() - knobWidth_ - 2.0 * BORDER;

    const double width = 6.0 * StyleDefinition::PADDING();
    defineOuterWidth(width);
    defineOuterHeight(own.width() > 0.0 ? width * own.height() / own.width() : 0.0);
    replaceSimpleDisplay(clip_);

    swipe_ = platform::create<toolkit::MouseSwipeArea>(0.0, 0.0);
    displayContainer()->addChild(swipe_);

    platform::ListenerOptions options;
    options.owner = lifeRef();
    swipe_->addEventListener(
        toolkit::MouseSwipeEvent::START, [this](platform::Event&) { onDragStart(); }, options);
    swipe_->addEventListener(
        toolkit::MouseSwipeEvent::MOVE,
        [this](platform::Event& event) {
            if (const auto* swipe = event.as<toolkit::MouseSwipeEvent>())
                onDragMove(*swipe);
        },
        options);
    swipe_->addEventListener(
        toolkit::MouseSwipeEvent::STOP,
        [this](platform::Event& event) {
            const auto* swipe = event.as<toolkit::MouseSwipeEvent>();
            onDragStop(swipe && swipe->wasDragDetected);
        },
        options);
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, options);

    setValue(value_);
}

void Switch::updateLayout()
{
    LayoutItem::updateLayout();
    if (swipe_ && !destroyed()) {
        swipe_->setW(outerRect().width());
        swipe_->setH(outerRect().height());
    }
}

double Switch::knobX() const
{
    return thumb_ ? thumb_->x() : 0.0;
}

void Switch::setValue(bool value)
{
    value_ = value;
    if (thumb_ && fill_) {
        const double knob = value_ ? BORDER + trackSpace_ : BORDER;
        platform::Tweens& tweens = platform::Runtime::instance().tweens();
        tweens.killTweensOf(*thumb_);
        tweens.killTweensOf(*fill_);
        tweens.to(*thumb_, MOVE_SECONDS, {{QStringLiteral("x"), knob}});
        tweens.to(*fill_, MOVE_SECONDS, {{QStringLiteral("width"), knob + knobWidth_ - 2.0 * BORDER}});
    }
    platform::Event change(CHANGE);
    dispatchEvent(change);
}

void Switch::setScrollParent(const std::shared_ptr<toolkit::ScrollContainer>& scrollParent)
{
    scrollParent_ = scrollParent;
}

void Switch::lockScrolling(bool locked)
{
    if (const auto scroll = scrollParent_.lock())
        scroll->scrollingLocked = locked;
}

void Switch::onPress()
{
    // Locked already at the press: the scroll box's own detector may decide
    // on its drag before this switch's detector reports. The release ends it
    // wherever it happens.
    if (destroyed())
        return;
    lockScrolling(true);
    release_.watch(lifeRef(), [this] { lockScrolling(false); });
}

void Switch::onDragStart()
{
    lockScrolling(true);
    following_ = true;
    resend(toolkit::MouseSwipeEvent::START);
}

void Switch::onDragMove(const toolkit::MouseSwipeEvent& event)
{
    if (!following_ || !thumb_)
        return;
    // A clip shrunk to nothing has no units to convert into.
    const double clipScale = clip_->scaleX();
    if (clipScale == 0.0)
        return;
    const double delta = event.deltaDrag.x() * swipe_->scaleX() / clipScale;
    const double knob = std::clamp(thumb_->x() + delta, BORDER, BORDER + trackSpace_);
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    tweens.killTweensOf(*thumb_);
    tweens.killTweensOf(*fill_);
    thumb_->setX(knob);
    placeFill(knob);
}

void Switch::placeFill(double knob)
{
    fill_->setWidth(knob + knobWidth_ - 2.0 * BORDER);
}

void Switch::onDragStop(bool wasDragDetected)
{
    lockScrolling(false);
    resend(toolkit::MouseSwipeEvent::STOP);
    following_ = false;
    if (destroyed())
        return;
    if (wasDragDetected)
        setValue(knobX() > trackSpace_ / 2.0);
    else
        setValue(!value_);
}

void Switch::resend(const QString& type)
{
    toolkit::MouseSwipeEvent again(type);
    dispatchEvent(again);
}

void Switch::die()
{
    if (destroyed())
        return;
    release_.cancel();
    lockScrolling(false);
    scrollParent_.reset();
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    if (thumb_)
        tweens.killTweensOf(*thumb_);
    if (fill_)
        tweens.killTweensOf(*fill_);
    if (swipe_)
        swipe_->die();
    swipe_.reset();
    thumb_.reset();
    fill_.reset();
    clip_.reset();
    following_ = false;
    LayoutItem::die();
}

} // namespace app
