/*
 * Builds the page with a busy box in the list container, then replaces that box with rows or turns
 * it into a message once the search has run. The search starts after the fade-in, either directly
 * when the model has no element service or when the service reports its end. Two pieces of state
 * steer this: tleListeners_ is non-empty exactly while the page waits, and searched_ lets the
 * search run once per page. Leaving early drops the listeners, so a late answer finds nobody.
 */
#include "sky/passes/IssPassesPage.h"

#include "app/controls/BusyBox.h"
#include "app/controls/LayoutUtils.h"
#include "app/data/GpsData.h"
#include "app/data/Model.h"
#include "app/data/UserData.h"
#include "app/nav/NavEvent.h"
#include "app/services/TleService.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/Runtime.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "platform/input/MouseEvent.h"
#include "sky/location/LocationButton.h"
#include "sky/passes/AstroPassBridge.h"
#include "sky/passes/IssPassItem.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

namespace sky {

using namespace platform::literals;
using app::Model;
using app::StyleDefinition;

namespace {
// One slot shared by all pages, created on first use. It stays empty unless
// setPassBridgeForTesting fills it, and searchPasses reads it afresh for each search.
std::shared_ptr<PassBridge>& testBridge()
{
    static std::shared_ptr<PassBridge> bridge;
    return bridge;
}
} // namespace

IssPassesPage::IssPassesPage() = default;

IssPassesPage::~IssPassesPage() = default;

void IssPassesPage::setPassBridgeForTesting(std::shared_ptr<PassBridge> bridge)
{
    testBridge() = std::move(bridge);
}

void IssPassesPage::createPageContent(const std::optional<QVariantMap>&)
{
    const double p = StyleDefinition::PADDING();
    left = right = p;
    // The side margins must be applied before innerRect is read, since every width below derives
    // from it.
    updateLayout();
    const double w = innerRect().width();
    const double t = w - 2.0 * app::LayoutUtils::BOX_PADDING_H();

    // The intro box: title, separator, text and the location button.
    auto intro = platform::create<toolkit::LayoutGroup>(t, nullptr, QStringLiteral("v"), p);
    auto title = platform::create<app::TextItem>(QStringLiteral("<span class='blue'>Deine nächsten Sichtungen</span>"),
                                                 QStringLiteral("h2"), t, QStringLiteral("LEFT"));
    const platform::DisplayObjectPtr line = platform::NamedGraphics::create("SeperatorDarkAsset"_graphic);
    auto separator = toolkit::LayoutItem::wrapDisplayObject(line, t, line->height() * StyleDefinition::SCALING());
    auto text = platform::create<app::TextItem>(
        QStringLiteral("In der unteren <b>Tabelle</b> siehst du die <b>ISS Sichtungen</b> für deinen Standort."),
        QStringLiteral("body"), t, QStringLiteral("LEFT"));
    locationButton_ = platform::create<LocationButton>();
    intro->setItems({title, separator, text, locationButton_});
    introBox_ = app::LayoutUtils::createBlackBox(w, intro);

    // The list container: the busy box now, the rows later.
    busyBox_ =
        platform::create<app::BusyBox>(std::static_pointer_cast<toolkit::LayoutItem>(shared_from_this()), WAITING_TEXT);
    listContainer_ = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), busyBox_->height());
    listContainer_->addLayoutChild(busyBox_);

    auto pane = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    pane->top = p;
    pane->setItems({introBox_, listContainer_});
    setScrollPane(pane);

    const platform::ListenerOptions mine {lifeRef()};
    locationListener_ = locationButton_->addEventListener(
        platform::MouseEvent::CLICK, [this](platform::Event&) { onLocationButtonClick(); }, mine);
}

void IssPassesPage::onFadeInComplete()
{
    PageBase::onFadeInComplete();
    // A further fade-in neither searches again nor sends a second request while one is awaited. If
    // an earlier fade-out cut the wait short, both tests are false and a new request starts.
    if (searched_ || waitingForElements())
        return;
    app::TleService* service = Model::getInstance().tleService();
    if (!service) {
        searchPasses();
        return;
    }
    // Success or failure: the first of the two ends the wait, and the search runs on what
    // the settings hold then.
    const platform::ListenerOptions mine {lifeRef()};
    auto ended = [this](platform::Event&) {
        // Both listeners go before the search starts, so the other event can no longer reach this
        // page and waitingForElements() is already false while the rows are built.
        stopWaitingForElements();
        searchPasses();
    };
    // Both ids are stored before startRequest, so an end reported from inside that call would
    // still be heard and could be unregistered.
    tleListeners_ = {service->addEventListener(platform::Event::COMPLETE, ended, mine),
                     service->addEventListener(app::TleService::ERROR_EVENT, ended, mine)};
    service->startRequest();
}

void IssPassesPage::onFadeOutStart()
{
    PageBase::onFadeOutStart();
    stopWaitingForElements();
}

void IssPassesPage::stopWaitingForElements()
{
    // Safe to call when nothing is awaited: the list is then empty. Should the model have no
    // service any more, the ids are simply forgotten, which still ends the waiting state.
    if (app::TleService* service = Model::getInstance().tleService()) {
        for (platform::ListenerId id : tleListeners_)
            service->removeEventListener(id);
    }
    tleListeners_.clear();
}

void IssPassesPage::searchPasses()
{
    if (searched_ || destroyed() || !busyBox_)
        return;
    // Set before any of the outcomes below, so a missing place or an empty result is as final for
    // this page as a filled list.
    searched_ = true;
    Model& model = Model::getInstance();
    const app::UserData& settings = model.userData();
    const astro::LatLng home = settings.homeLatLng();
    if (!home.isValid() && !model.gpsData().canAppUseGPS()) {
        showMessage(NO_PLACE_TEXT);
        return;
    }
    std::shared_ptr<PassBridge> bridge = testBridge();
    if (!bridge)
        bridge = std::make_shared<AstroPassBridge>(model.astroLib());
    // The settings are read only now, after the wait, so an element set stored by the request just
    // finished is the one used.
    const std::vector<PassListSearch::Row> found = PassListSearch::search(
        *bridge, settings.issTle().toStdString(), home.lat, home.lng, platform::Runtime::instance().now());
    if (found.empty()) {
        showMessage(NO_PASSES_TEXT);
        return;
    }
    showRows(found);
}

void IssPassesPage::showMessage(const QString& text)
{
    // The message takes over the busy box, so this works only until showRows has released it.
    busyBox_->setBusyText(text);
    busyBox_->setBarEnabled(false);
}

void IssPassesPage::showRows(const std::vector<PassListSearch::Row>& found)
{
    const double p = StyleDefinition::PADDING();
    // The rows take the pane's width (the page's inner width), as the intro box does.
    const double rowWidth = innerRect().width();
    std::vector<toolkit::LayoutItemPtr> items;
    for (const PassListSearch::Row& row : found) {
        auto item = platform::create<IssPassItem>(rowWidth, row.pass, row.heightDeg, row.direction);
        rows_.push_back(item);
        // Separators stand only between rows: three passes give five items, with none above the
        // first or below the last.
        if (!items.empty()) {
            auto separator = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), 2.0 * p);
            separator->setBackgroundSkin(platform::create<toolkit::LayoutSkin>("ListItemSeperatorAsset"_graphic));
            items.push_back(separator);
        }
        items.push_back(item);
    }
    auto list = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    list->setItems(items);

    // The container holds either the busy box or the list. Clearing busyBox_ also makes
    // searchPasses return early from here on.
    listContainer_->removeAllLayoutChildren();
    busyBox_.reset();
    listContainer_->addLayoutChild(list);
    // The container still has the busy box's height. The list has to be laid out first so that its
    // real height can be passed on, and only then can the scroll container and the page measure
    // the new content.
    list->updateLayout();
    listContainer_->defineOuterHeight(list->height());
    if (scrollContainer()) {
        scrollContainer()->resetScrolling();
        scrollContainer()->updateLayout();
    }
    updateLayout();
}

void IssPassesPage::onLocationButtonClick()
{
    // Unregistered before the event goes out, so a second tap cannot ask for the map again. The
    // zero id tells destructPageContent that nothing is left to remove.
    locationButton_->removeEventListener(locationListener_);
    locationListener_ = 0;
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, QStringLiteral("MAP"),
                          QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS_PASSES")}});
    dispatchEvent(request);
}

void IssPassesPage::destructPageContent()
{
    stopWaitingForElements();
    if (locationButton_ && locationListener_ != 0)
        locationButton_->removeEventListener(locationListener_);
    locationListener_ = 0;
    // The members are tested because content may never have been built. Rows are taken out of the
    // container before they are destroyed, and the pointers are released last.
    if (listContainer_)
        listContainer_->removeAllLayoutChildren();
    for (const std::shared_ptr<IssPassItem>& row : rows_)
        row->die();
    rows_.clear();
    busyBox_.reset();
    locationButton_.reset();
    introBox_.reset();
    listContainer_.reset();
}

} // namespace sky
