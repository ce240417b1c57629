#include "app/shell/ActionbarBackBt.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "platform/text/TextField.h"

#include <algorithm>

namespace app {

namespace {
constexpr double FADE_SECONDS = 0.3;
// Where the clip's body begins right of its arrow tip, in the clip's own pixels.
constexpr double ARROW_DEPTH = 22.0;
} // namespace

ActionbarBackBt::ActionbarBackBt() = default;

ActionbarBackBt::~ActionbarBackBt() = default;

void ActionbarBackBt::initDisplayList()
{
    LayoutItem::initDisplayList();
    clip_ = platform::NamedGraphics::createClip(QStringLiteral("ActionbarBackBtAsset"));
    const double scaling = StyleDefinition::SCALING();
    defineOuterWidth(clip_->width() * scaling);
    defineOuterHeight(clip_->height() * scaling);
    addLayoutChild(LayoutItem::wrapDisplayObject(clip_, clip_->width() * scaling, clip_->height() * scaling));

    caption_ = platform::create<TextItem>(QStringLiteral("zurück"), QStringLiteral(".barBt"));
    caption_->setSingleLine(true);
    caption_->left = ARROW_DEPTH * scaling;
    caption_->setAlignV(QStringLiteral("MIDDLE"));
    caption_->setTextMouseEnabled(false);
    // A text box is as high as its line plus the line's leading below it;
    // the same leading above centres the line itself on the drawing.
    if (const platform::TextFieldPtr& field = caption_->textField(); field && field->numLines() > 0)
        caption_->top = std::max(0.0, field->getLineMetrics(0).leading);
    addLayoutChild(caption_);

    // Disabled at start: out of sight.
    for (platform::DisplayObject* part :
         {static_cast<platform::DisplayObject*>(clip_.get()), static_cast<platform::DisplayObject*>(caption_.get())}) {
        part->setAlpha(0.0);
        part->setVisible(false);
    }

    platform::ListenerOptions options;
    options.owner = lifeRef();
    addEventListener(
        platform::MouseEvent::MOUSE_DOWN, [this](platform::Event&) { onPress(); }, options);
}

void ActionbarBackBt::setEnabled(bool enabled)
{
    enabled_ = enabled;
    platform::Tweens& tweens = platform::Runtime::instance().tweens();
    const double to = enabled ? 1.0 : 0.0;
    if (clip_)
        tweens.to(*clip_, FADE_SECONDS, {{QStringLiteral("autoAlpha"), to}});
    if (caption_)
        tweens.to(*caption_, FADE_SECONDS, {{QStringLiteral("autoAlpha"), to}});
}

void ActionbarBackBt::onPress()
{
    if (enabled_)
        press_.showPressedFrame(lifeRef(), clip_);
}

void ActionbarBackBt::die()
{
    press_.cancel();
    if (platform::Runtime* runtime = platform::Runtime::current()) {
        if (clip_)
            runtime->tweens().killTweensOf(*clip_);
        if (caption_)
            runtime->tweens().killTweensOf(*caption_);
    }
    clip_.reset();
    caption_.reset();
    LayoutItem::die();
}

} // namespace app
