#include "toolkit/layout/LayoutItem.h"

#include "toolkit/ToolkitSettings.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/ColorSkin.h"
#include "toolkit/utils/DisplayObjectUtils.h"
#include "toolkit/utils/NumUtils.h"

#include "platform/Runtime.h"
#include "platform/display/Create.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {
bool isListed(const std::array<QString, 3>& list, const QString& word)
{
    return std::find(list.begin(), list.end(), word) != list.end();
}

std::uint32_t randomColour(double maxColour)
{
    return static_cast<std::uint32_t>(NumUtils::randRange(0.0, maxColour, 0));
}

// A wrap size that is missing: null, 0 or the empty text.
bool missing(const SizeInput& size)
{
    const auto& v = size.value();
    if (std::holds_alternative<std::monostate>(v))
        return true;
    if (const double* pixels = std::get_if<double>(&v))
        return *pixels == 0.0;
    if (const QString* text = std::get_if<QString>(&v))
        return text->isEmpty();
    return false;
}
} // namespace

LayoutItem::LayoutItem(const SizeInput& width, const SizeInput& height) : alignH_(Align::LEFT), alignV_(Align::TOP)
{
    // No layout parent yet: nothing to derive the secondary unit against.
    defineOuterWidth(width);
    defineOuterHeight(height);
}

LayoutItem::~LayoutItem() = default;

void LayoutItem::postConstruct()
{
    initDisplayList();
    updateLayout();
}

LayoutItemPtr LayoutItem::self()
{
    return std::static_pointer_cast<LayoutItem>(shared_from_this());
}

void LayoutItem::initDisplayList()
{
    // A second run replaces the layers: the old ones leave the box and are
    // released with whatever they hold that nobody else keeps.
    for (platform::SpritePtr* layer : {&backgroundContainer_, &debugContainer_, &childContainer_, &displayContainer_}) {
        if (*layer)
            removeChild(layer->get());
        layer->reset();
    }
    layoutChildren_.clear();

    backgroundContainer_ = platform::create<platform::Sprite>();
    debugContainer_ = platform::create<platform::Sprite>();
    debugContainer_->setMouseEnabled(false);
    debugContainer_->setMouseChildren(false);
    childContainer_ = platform::create<platform::Sprite>();
    displayContainer_ = platform::create<platform::Sprite>();
    addChild(backgroundContainer_);
    addChild(debugContainer_);
    addChild(childContainer_);
    addChild(displayContainer_);

    backgroundSkin_.reset();
    setBackgroundSkin(platform::create<ColorSkin>(randomColour(0xFFFFFF), 0.0));
    debugColor = randomColour(0xFFFFFE);
}

void LayoutItem::defineOuterWidth(const SizeInput& value)
{
    hasWidthDef_ = !value.isNull();
    if (value.isNull()) {
        desiredWidth_.liquify();
        return;
    }
    desiredWidth_.setValue(value);
    if (const LayoutItemPtr parent = layoutParent())
        desiredWidth_.calcSecondary(parent->innerRect_.width());
}

void LayoutItem::defineOuterHeight(const SizeInput& value)
{
    hasHeightDef_ = !value.isNull();
    if (value.isNull()) {
        desiredHeight_.liquify();
        return;
    }
    desiredHeight_.setValue(value);
    if (const LayoutItemPtr parent = layoutParent())
        desiredHeight_.calcSecondary(parent->innerRect_.height());
}

void LayoutItem::defineOuterSize(const SizeInput& width, const SizeInput& height)
{
    defineOuterWidth(width);
    defineOuterHeight(height);
    updateLayout();
}

double LayoutItem::resolveDesired(bool horizontal) const
{
    // r(box) = r(its layout parent) × factor(box) − spacing(box), ending at
    // the first pixel-mode box (or the top box, with its own pixel value);
    // the spacing of the box asked is not subtracted.
    const auto desired = [horizontal](const LayoutItem& box) -> const SizeValue& {
        return horizontal ? box.desiredWidth_ : box.desiredHeight_;
    };
    const auto spacing = [horizontal](const LayoutItem& box) { return horizontal ? box.spacingH() : box.spacingV(); };
    const auto resolve = [&](const auto& recurse, const LayoutItem& box, bool first) -> double {
        const SizeValue& size = desired(box);
        const double ownSpacing = first ? 0.0 : spacing(box);
        if (size.pixelMode())
            return size.pixelValue() - ownSpacing;
        const double factor = size.percentValue() / 100.0;
        const LayoutItemPtr parent = box.layoutParent();
        const double base = parent ? recurse(recurse, *parent, false) : size.pixelValue();
        return base * factor - ownSpacing;
    };
    return resolve(resolve, *this, true);
}

double LayoutItem::calcWidth()
{
    return resolveDesired(true);
}

double LayoutItem::calcHeight()
{
    return resolveDesired(false);
}

void LayoutItem::updateLayout()
{
    if (destroyed_)
        return;
    if (!isGroupItem()) {
        outerRect_.setWidth(calcWidth());
        outerRect_.setHeight(calcHeight());
    }
    innerRect_ = QRectF(left, top, outerRect_.width() - spacingH(), outerRect_.height() - spacingV());

    // By index, holding each child: a child's pass may change this list.
    for (std::size_t i = 0; i < layoutChildren_.size(); ++i) {
        const LayoutItemPtr child = layoutChildren_[i];
        child->updateLayout();
        Align::toRect(*child, innerRect_, child->alignH_, child->alignV_, child->outerRect_.width(),
                      child->outerRect_.height());
    }

    if (simpleDisplay_) {
        platform::DisplayObject& object = *simpleDisplay_;
        object.setWidth(innerRect_.width());
        object.setHeight(innerRect_.height());
        const double scale = std::min(object.scaleX(), object.scaleY());
        object.setScaleX(scale);
        object.setScaleY(scale);
        Align::toRect(object, innerRect_, childAlignH.value_or(Align::CENTER), childAlignV.value_or(Align::MIDDLE),
                      object.width(), object.height());
    }

    if (backgroundSkin_)
        backgroundSkin_->resizeTo(outerRect_.width(), outerRect_.height());
    debugDraw();
}

void LayoutItem::debugDraw()
{
    if (!debugContainer_)
        return;
    platform::Graphics& g = debugContainer_->graphics();
    g.clear();
    if (debugAlpha == 0.0)
        return;
    g.beginFill(debugColor, debugAlpha);
    g.drawRect(0.0, 0.0, outerRect_.width(), outerRect_.height());
    g.endFill();
    if (!debugOutline)
        return;
    g.lineStyle(2.0, debugColor, std::min(1.0, 2.0 * debugAlpha));
    g.drawRect(innerRect_.x(), innerRect_.y(), innerRect_.width(), innerRect_.height());
    g.lineStyle();
}

void LayoutItem::addLayoutChild(const LayoutItemPtr& child)
{
    if (!child || destroyed_)
        return;
    layoutChildren_.push_back(child);
    childContainer_->addChild(child);
    child->layoutParent_ = self();
}

void LayoutItem::removeLayoutChild(const LayoutItemPtr& child)
{
    // A copy: the argument may be an element of the list changed below, and
    // the box must stay alive through its own teardown.
    const LayoutItemPtr box = child;
    if (!box)
        return;
    const auto last = std::find(layoutChildren_.rbegin(), layoutChildren_.rend(), box);
    // A box that is not a child is not this box's to destroy.
    if (last == layoutChildren_.rend())
        return;
    layoutChildren_.erase(std::next(last).base());
    if (const auto group = box->groupOwner_.lock(); group && group.get() == this)
        group->forgetItem(box.get());
    box->layoutParent_.reset();
    if (childContainer_ && box->parent() == childContainer_.get())
        childContainer_->removeChild(box.get());
    // A box listed twice is destroyed once.
    if (!box->destroyed_)
        box->die();
}

void LayoutItem::removeAllLayoutChildren()
{
    while (!layoutChildren_.empty())
        removeLayoutChild(layoutChildren_.front());
}

void LayoutItem::setSingleChild(const LayoutItemPtr& child)
{
    singleChild_ = child;
    removeAllLayoutChildren();
    addLayoutChild(child);
}

void LayoutItem::createSingleChild(const platform::DisplayObjectPtr& object, const SizeInput& width,
                                   const SizeInput& height, const QString& alignH, const QString& alignV)
{
    setSingleChild(wrapDisplayObject(object, width, height, alignH, alignV));
}

void LayoutItem::setSimpleDisplay(const platform::DisplayObjectPtr& object)
{
    if (!object)
        return;
    defineOuterSize(object->width(), object->height());
    removeAllLayoutChildren();
    replaceSimpleDisplay(object);
}

void LayoutItem::replaceSimpleDisplay(const platform::DisplayObjectPtr& object)
{
    if (simpleDisplay_ && displayContainer_ && simpleDisplay_->parent() == displayContainer_.get())
        displayContainer_->removeChild(simpleDisplay_.get());
    simpleDisplay_ = object;
    if (simpleDisplay_ && displayContainer_)
        displayContainer_->addChild(simpleDisplay_);
}

void LayoutItem::setBackgroundSkin(const std::shared_ptr<LayoutSkin>& skin)
{
    if (backgroundSkin_ && backgroundContainer_ && backgroundSkin_->parent() == backgroundContainer_.get())
        backgroundContainer_->removeChild(backgroundSkin_.get());
    backgroundSkin_ = skin;
    if (backgroundSkin_ && backgroundContainer_)
        backgroundContainer_->addChild(backgroundSkin_);
}

void LayoutItem::setAlignH(const QString& word)
{
    const QString upper = word.toUpper();
    if (isListed(Align::H_LIST, upper))
        alignH_ = upper;
}

void LayoutItem::setAlignV(const QString& word)
{
    const QString upper = word.toUpper();
    if (isListed(Align::V_LIST, upper))
        alignV_ = upper;
}

void LayoutItem::setGroupOwner(const std::shared_ptr<LayoutGroup>& group)
{
    groupOwner_ = group;
}

bool LayoutItem::isScrollPane() const
{
    const LayoutItemPtr parent = layoutParent();
    return parent && parent->scrollContainer_;
}

LayoutItemPtr LayoutItem::layoutRoot()
{
    LayoutItemPtr box = self();
    while (LayoutItemPtr parent = box->layoutParent())
        box = parent;
    return box;
}

void LayoutItem::die()
{
    if (destroyed_)
        return;
    destroyed_ = true;
    // Nothing registered on this box's behalf (listeners, timers, delayed
    // calls) may run any more, nor a tween of the box with its callbacks.
    dropRegistrations();
    if (platform::Runtime* runtime = platform::Runtime::current())
        runtime->tweens().killTweensOf(*this);

    // The single child is in the child list, so it is destroyed there, once.
    removeAllLayoutChildren();
    if (singleChild_ && !singleChild_->destroyed_)
        singleChild_->die();
    singleChild_.reset();

    if (backgroundSkin_)
        backgroundSkin_->die();
    backgroundSkin_.reset();
    layoutChildren_.clear();
    layoutParent_.reset();
    groupOwner_.reset();
    for (const platform::SpritePtr& layer : {backgroundContainer_, debugContainer_, childContainer_, displayContainer_})
        if (layer)
            DisplayObjectUtils::removeChildren(*layer);
    DisplayObjectUtils::removeChildren(*this);
    backgroundContainer_.reset();
    debugContainer_.reset();
    childContainer_.reset();
    displayContainer_.reset();
    simpleDisplay_.reset();
}

LayoutItemPtr LayoutItem::wrapDisplayObject(const platform::DisplayObjectPtr& object, SizeInput width, SizeInput height,
                                            const QString& alignH, const QString& alignV)
{
    if (missing(width)) {
        const double w = object->width() * ToolkitSettings::scalingFactor();
        width = w;
        object->setWidth(w);
    }
    if (missing(height)) {
        const double h = object->height() * ToolkitSettings::scalingFactor();
        height = h;
        object->setHeight(h);
    }
    LayoutItemPtr box = platform::create<LayoutItem>(width, height);
    box->setAlignH(alignH.isEmpty() ? Align::CENTER : alignH);
    box->setAlignV(alignV.isEmpty() ? Align::MIDDLE : alignV);
    box->replaceSimpleDisplay(object);
    return box;
}

} // namespace toolkit
