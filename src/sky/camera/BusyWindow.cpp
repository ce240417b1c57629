#include "sky/camera/BusyWindow.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/FrameClip.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

namespace sky {

using namespace platform::literals;

BusyWindow::BusyWindow() : LayoutItem(QStringLiteral("100%"), QStringLiteral("100%")) {}

BusyWindow::~BusyWindow() = default;

void BusyWindow::postConstruct()
{
    LayoutItem::postConstruct();
    const double p = app::StyleDefinition::PADDING();
    left = right = p;
    updateLayout();

    auto panel = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 2.0 * p);
    panel->left = panel->right = panel->top = panel->bottom = 2.0 * p;
    panel->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));
    panel->setAlignH(QStringLiteral("CENTER"));
    panel->setAlignV(QStringLiteral("MIDDLE"));
    addLayoutChild(panel);
    panel->updateLayout();
    const double innerWidth = panel->width() - panel->spacingH();

    text_ = platform::create<app::TextItem>(TEXT, QStringLiteral(".popup"), QStringLiteral("100%"));
    animation_ = platform::NamedGraphics::createClip("BusyAnimAsset"_graphic);
    if (animation_->width() > 0.0) {
        const double scale = innerWidth / animation_->width();
        animation_->setScaleX(scale);
        animation_->setScaleY(scale);
    }
    animation_->gotoAndPlay(1);
    auto animationBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), animation_->height());
    animationBox->replaceSimpleDisplay(animation_);
    panel->setItems({text_, animationBox});
    updateLayout();
}

void BusyWindow::die()
{
    if (animation_)
        animation_->stop();
    text_.reset();
    animation_.reset();
    LayoutItem::die();
}

} // namespace sky
