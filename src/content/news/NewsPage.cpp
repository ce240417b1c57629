#include "content/news/NewsPage.h"

#include "app/controls/LayoutUtils.h"
#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/TextItem.h"
#include "content/news/NewsFeedPage.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "platform/io/Config.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"
#include "toolkit/skins/LayoutSkin.h"

namespace content {

using namespace platform::literals;

namespace {

QString configValue(const QString& key)
{
    const platform::Config config = platform::Config::forRuntime();
    return config.contains(key) ? config.value(key) : QString();
}

} // namespace

NewsPage::NewsPage() = default;

NewsPage::~NewsPage() = default;

void NewsPage::createPageContent(const std::optional<QVariantMap>&)
{
    const double p = app::StyleDefinition::PADDING();

    subBar_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 5.0 * p);
    auto subBarSkin = platform::create<toolkit::LayoutSkin>("SubBarBlueBgAsset"_graphic);
    subBarSkin->setApplyNoise(true);
    subBar_->setBackgroundSkin(subBarSkin);
    auto subBarText = platform::create<app::TextItem>(SUB_BAR_TEXT, QStringLiteral("h2"), QStringLiteral("100%"),
                                                      toolkit::Align::LEFT, toolkit::Align::MIDDLE);
    subBarText->setSingleLine(true);
    subBarText->left = p;
    subBarText->setAlignV(toolkit::Align::MIDDLE);
    subBar_->addLayoutChild(subBarText);
    addLayoutChild(subBar_);
    subBar_->updateLayout();
    if (scrollContainer()) {
        scrollContainer()->top = 5.0 * p;
        scrollContainer()->updateLayout();
    }

    const double pageWidth = width() > 0.0 ? width() : model->deviceInfo().width();
    auto intro = platform::create<app::TextItem>(INTRO_TEXT, QStringLiteral("body"));
    auto introBox = app::LayoutUtils::createBlackBox(pageWidth, intro, p);

    auto portalTile = app::LayoutUtils::createTeaser(
        QStringLiteral("<span class='small'>") + configValue(platform::Config::PORTAL_SHORT_ADDRESS).toHtmlEscaped() +
            QStringLiteral("</span>"),
        platform::create<app::ImageItem>(QStringLiteral("app:/assets/images/feedLogoTavrel.png"),
                                         QStringLiteral("100%"), QStringLiteral("100%")));
    auto facebookTile = app::LayoutUtils::createTeaser(
        QStringLiteral("<span class='small'>Facebook</span>"),
        platform::create<app::ImageItem>(QStringLiteral("app:/assets/images/feedLogoFb.png"), QStringLiteral("100%"),
                                         QStringLiteral("100%")));
    tiles_ = {portalTile, facebookTile};
    auto columns = app::LayoutUtils::createColumns(portalTile, facebookTile);

    auto pane = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    pane->setItems({introBox, columns});
    setScrollPane(pane);

    const QString facebookPage = configValue(platform::Config::SOCIAL_PAGE_URL);
    targets_.push_back({portalTile, app::NavEvent::NAV_TO_PAGE, QStringLiteral("News Feed"),
                        QVariantMap {{QStringLiteral("targetId"), NewsFeedPage::TAVREL}}});
    targets_.push_back({facebookTile, app::NavEvent::NAV_TO_URL, QStringLiteral("News Feed"),
                        QVariantMap {{QStringLiteral("url"), facebookPage}}});
    platform::ListenerOptions options;
    options.owner = lifeRef();
    for (TileTarget& target : targets_) {
        const toolkit::LayoutItem* tile = target.tile.get();
        target.tile->setButtonMode(true);
        target.listener = target.tile->addEventListener(
            platform::MouseEvent::CLICK, [this, tile](platform::Event&) { onTileTap(tile); }, options);
    }
}

void NewsPage::onTileTap(const toolkit::LayoutItem* tile)
{
    if (scrollContainer() && scrollContainer()->mouseSwipe && scrollContainer()->mouseSwipe->wasDragDetected())
        return;
    for (const TileTarget& target : targets_) {
        if (target.tile.get() != tile)
            continue;
        app::NavEvent event(target.type, target.navId, target.navData);
        // Last act: the router may replace this page.
        dispatchEvent(event);
        return;
    }
}

void NewsPage::destructPageContent()
{
    for (TileTarget& target : targets_)
        target.tile->removeEventListener(target.listener);
    targets_.clear();
    tiles_.clear();
    if (subBar_) {
        removeLayoutChild(subBar_);
        subBar_.reset();
    }
}

} // namespace content
