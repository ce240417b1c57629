/*
 * Shows one bold message in either of two places. Given a box, postConstruct builds a container
 * with a dark window inside that box; without one, createPopupContent puts the text into the
 * popup's own window. Both ways share message_ and text_, so updateText serves either, and die
 * takes the box variant apart again.
 */
#include "sky/camera/SensorAdjustmentPopup.h"

#include "app/popups/PopupArgs.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/skins/LayoutSkin.h"

namespace sky {

using namespace platform::literals;

SensorAdjustmentPopup::SensorAdjustmentPopup(toolkit::LayoutItemPtr box, QString message)
    : box_(std::move(box)),
      message_(std::move(message))
{
}

SensorAdjustmentPopup::~SensorAdjustmentPopup() = default;

QString SensorAdjustmentPopup::bold(const QString& message)
{
    return QStringLiteral("<b>") + message + QStringLiteral("</b>");
}

void SensorAdjustmentPopup::postConstruct()
{
    // The base class is set up in both cases; without a box nothing more is built here.
    PopupBase::postConstruct();
    if (!box_)
        return;
    const double p = app::StyleDefinition::PADDING();
    container_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    container_->left = container_->right = p;
    box_->addLayoutChild(container_);
    container_->updateLayout();

    windowGroup_ =
        platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), QStringLiteral("30%"), QStringLiteral("v"), p);
    windowGroup_->left = windowGroup_->right = windowGroup_->top = windowGroup_->bottom = 2.0 * p;
    windowGroup_->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("DarkFondAsset"_graphic));
    windowGroup_->setAlignH(QStringLiteral("CENTER"));
    windowGroup_->setAlignV(QStringLiteral("MIDDLE"));
    container_->addLayoutChild(windowGroup_);
    text_ = platform::create<app::TextItem>(bold(message_), QStringLiteral(".h2"), QStringLiteral("100%"));
    windowGroup_->setItems({text_});
    container_->updateLayout();
}

void SensorAdjustmentPopup::updateText(const QString& message)
{
    message_ = message;
    if (text_ && !text_->destroyed())
        text_->setText(bold(message_));
    // container_ exists only in the box variant, so it tells which layout has to make room for the
    // new text.
    if (container_)
        container_->updateLayout();
    else if (window())
        window()->updateLayout();
}

void SensorAdjustmentPopup::createPopupContent(const std::optional<QVariantMap>& navData)
{
    // The current message_ is the fallback, so a text set earlier stays when the navigation data
    // brings none.
    message_ = app::PopupArgs::text(navData, QStringLiteral("msg"), message_);
    text_ = platform::create<app::TextItem>(bold(message_), QStringLiteral(".h2"), QStringLiteral("100%"));
    window()->setItems({text_});
}

void SensorAdjustmentPopup::destructPopupContent()
{
    text_.reset();
    PopupBase::destructPopupContent();
}

void SensorAdjustmentPopup::die()
{
    // Children go first, then the container leaves the box, which is why box_ is released only
    // after that. The null checks let this run when nothing was built, and a second call finds
    // nothing left to remove.
    if (windowGroup_)
        windowGroup_->removeAllLayoutChildren();
    if (box_ && container_)
        box_->removeLayoutChild(container_);
    windowGroup_.reset();
    container_.reset();
    text_.reset();
    box_.reset();
    PopupBase::die();
}

} // namespace sky
