#include "app/popups/PlanetNaviHelpPopup.h"

#include "app/shell/BlueButton.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"

#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/layout/Align.h"

#include <algorithm>

namespace app {

using namespace platform::literals;

void PlanetNaviHelpPopup::createPopupContent(const std::optional<QVariantMap>&)
{
    const double p = StyleDefinition::PADDING();
    const double gap = 4.0 * p;

    // The hint keeps at least half the window's width; the hand, at its
    // own size times SCALING, scales down first to leave it that room. The
    // hand stands centred in a box of its width and the row's height.
    const double windowInner = window()->calcWidth() - window()->spacingH();
    auto art = platform::NamedGraphics::create("PlanetNaviHelpAsset"_graphic);
    const double scaling = StyleDefinition::SCALING();
    const double ownWidth = art->width() * scaling;
    const double hintWidth = std::min(windowInner, std::max(windowInner - ownWidth - gap, window()->calcWidth() / 2.0));
    const double handScale = ownWidth > 0.0 ? std::clamp((windowInner - hintWidth - gap) / ownWidth, 0.0, 1.0) : 1.0;
    const double handHeight = art->height() * scaling * handScale;
    art->setWidth(ownWidth * handScale);
    art->setHeight(handHeight);
    auto hand = toolkit::LayoutItem::wrapDisplayObject(art, ownWidth * handScale, handHeight);
    const double handWidth = hand->width();
    auto handBox = platform::create<toolkit::LayoutItem>(handWidth, nullptr);
    handBox->setSingleChild(hand);

    auto hint = platform::create<TextItem>(HINT, QStringLiteral("h2"), std::max(1.0, hintWidth), toolkit::Align::LEFT);

    auto row =
        platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), hint->calcHeight(), QStringLiteral("h"), gap);
    row->setItems({handBox, hint});

    auto ok = platform::create<BlueButton>(QStringLiteral("100%"), QStringLiteral("OK"));
    window()->setItems({row, ok});
    setCloseButton(ok);
}

} // namespace app
