#include "app/shell/MainView.h"

#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "toolkit/layout/Align.h"
#include "toolkit/skins/ColorSkin.h"
#include "toolkit/skins/LayoutSkin.h"

namespace app {

MainView::MainView(double width, double height) : LayoutGroup(width, height, QStringLiteral("v")) {}

MainView::~MainView() = default;

void MainView::initDisplayList()
{
    LayoutGroup::initDisplayList();
    actionBar_ = platform::create<ActionBar>();

    const QString areaHeight = QString::number(100.0 - StyleDefinition::TOP_BAR_PERCENT_HEIGHT) + QLatin1Char('%');
    pageContainer_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), areaHeight);
    pageContainer_->setName(QStringLiteral("pageContainer"));
    // The app background beneath the pages, as a page shows it: a page change
    // uncovers this, never the stage. Rasterised once per size of the area.
    auto background = platform::create<toolkit::LayoutSkin>(QStringLiteral("AppBgAsset"));
    background->setApplyNoise(true);
    pageContainer_->setBackgroundSkin(background);

    // The stacks are fitted display objects of full-size boxes: a stack keeps
    // its scale and records the box's inner size.
    auto pageStackBox = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    pageStack_ = platform::create<PageStack>(pageContainer_);
    pageStackBox->childAlignH = toolkit::Align::LEFT;
    pageStackBox->childAlignV = toolkit::Align::TOP;
    pageStackBox->replaceSimpleDisplay(pageStack_);

    popupContainer_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), QStringLiteral("100%"));
    popupContainer_->setName(QStringLiteral("popupContainer"));
    popupStack_ = platform::create<PopupStack>(popupContainer_);
    popupContainer_->childAlignH = toolkit::Align::LEFT;
    popupContainer_->childAlignV = toolkit::Align::TOP;
    popupContainer_->replaceSimpleDisplay(popupStack_);

    loadingLayer_ =
        platform::create<TextItem>(QStringLiteral("<p align='center'>") + LOADING_TEXT + QStringLiteral("</p>"));
    loadingLayer_->setSingleLine(true);
    loadingLayer_->setBackgroundSkin(platform::create<toolkit::ColorSkin>(StyleDefinition::LIGHT_BLUE, 1.0));
    loadingLayer_->setAlignV(toolkit::Align::TOP);
    loadingLayer_->setVisible(false);

    pageContainer_->addLayoutChild(pageStackBox);
    pageContainer_->addLayoutChild(popupContainer_);
    pageContainer_->addLayoutChild(loadingLayer_);
    setItems({actionBar_, pageContainer_});

    platform::ListenerOptions options;
    options.owner = lifeRef();
    addEventListener(
        SHOW_LOADING_LAYER, [this](platform::Event&) { loadingLayer_->setVisible(true); }, options);
    addEventListener(
        HIDE_LOADING_LAYER, [this](platform::Event&) { loadingLayer_->setVisible(false); }, options);
}

void MainView::die()
{
    actionBar_.reset();
    pageStack_.reset();
    popupStack_.reset();
    loadingLayer_.reset();
    pageContainer_.reset();
    popupContainer_.reset();
    LayoutGroup::die();
}

} // namespace app
