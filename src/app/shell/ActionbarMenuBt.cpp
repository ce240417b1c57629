#include "app/shell/ActionbarMenuBt.h"

#include "app/style/StyleDefinition.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/display/Sprite.h"
#include "platform/filters/GlowFilter.h"
#include "platform/filters/GlowTween.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"

namespace app {

namespace {
constexpr double FADE_SECONDS = 0.3;
constexpr double DISABLED_ALPHA = 0.3;

platform::GlowFilter glowFor(bool enabled)
{
    platform::GlowFilter glow;
    glow.color = enabled ? StyleDefinition::LIGHT_BLUE : StyleDefinition::DARK_GREY;
    glow.alpha = 1.0;
    glow.blurX = glow.blurY = 4.0 * StyleDefinition::SCALING();
    glow.strength = 20.0;
    glow.quality = 1;
    return glow;
}
} // namespace

ActionbarMenuBt::ActionbarMenuBt() = default;

ActionbarMenuBt::~ActionbarMenuBt() = default;

void ActionbarMenuBt::initDisplayList()
{
    LayoutItem::initDisplayList();
    clip_ = platform::NamedGraphics::createClip(QStringLiteral("ActionbarMenuBtAsset"));
    // The holder puts the drawing's top left at its origin, so the box fits
    // what the clip draws, not where in its graphic it draws it.
    auto holder = platform::create<platform::Sprite>();
    const QRectF drawn = clip_->getBounds();
    clip_->setX(-drawn.x());
    clip_->setY(-drawn.y());
    holder->addChild(clip_);
    const double scaling = StyleDefinition::SCALING();
    defineOuterWidth(drawn.width() * scaling);
    defineOuterHeight(drawn.height() * scaling);
    replaceSimpleDisplay(holder);
    // Disabled at start.
    clip_->setAlpha(DISABLED_ALPHA);
    clip_->setFilters({glowFor(false)});

    platform::ListenerOptions options;
    options.owner = lifeRef();
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, options);
}

void ActionbarMenuBt::setEnabled(bool enabled)
{
    enabled_ = enabled;
    if (!clip_)
        return;
    platform::Runtime& runtime = platform::Runtime::instance();
    platform::GlowTween::to(runtime.tweens(), *clip_, FADE_SECONDS, glowFor(enabled),
                            {{QStringLiteral("alpha"), enabled ? 1.0 : DISABLED_ALPHA}});
}

void ActionbarMenuBt::onPress()
{
    if (enabled_)
        press_.showPressedFrame(lifeRef(), clip_);
}

void ActionbarMenuBt::die()
{
    press_.cancel();
    if (clip_)
        if (platform::Runtime* runtime = platform::Runtime::current())
            runtime->tweens().killTweensOf(*clip_);
    clip_.reset();
    LayoutItem::die();
}

} // namespace app
