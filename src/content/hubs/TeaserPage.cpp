/*
 * One constant table of hubs drives both the building of the page and the answer to a tap.
 * createPageContent looks up the hub for the owner, builds its tiles row by row and stores each
 * tile's pointer with its key. A click finds the key by that pointer, tileTarget turns owner and
 * key into a page id with data, and the result leaves as a NAV_TO_PAGE event. The tile list and
 * the listener list run in parallel, and destructPageContent relies on that to detach them in
 * pairs.
 */
#include "content/hubs/TeaserPage.h"

#include "app/controls/LayoutUtils.h"
#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/TextItem.h"
#include "content/hubs/HubSubBar.h"
#include "platform/core/Error.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"

#include <vector>

namespace content {

namespace {

const QString IMAGES = QStringLiteral("app:/assets/images/");

// One tile of a hub: its title as passed to the tile builder, a picture or a text, its key.
struct TileSpec {
    // Handed to createTeaser unchanged, so it may carry the markup that small() adds.
    QString title;
    // When this is set the tile shows the picture and the text is not looked at.
    QString picture;
    QString text;
    // Unique only within one hub: "1" occurs in all three, so a key means nothing without its
    // owner id.
    QString key;
};

// A row: one tile over the whole width, or two columns.
struct RowSpec {
    TileSpec first;
    // Without a value the first tile fills the row alone.
    std::optional<TileSpec> second;
};

// The owner id is compared exactly, including case. The title goes to the action bar, the heading
// to the sub-bar, and the rows appear from top to bottom in vector order.
struct HubSpec {
    QString ownerId;
    QString title;
    QString heading;
    std::vector<RowSpec> rows;
};

// The table uses this for the titles in rows of two, while full-width tiles carry plain titles.
// The title is inserted as markup without escaping, so a literal "<" or "&" would have to be
// written as an entity.
QString small(const char* title)
{
    return QStringLiteral("<span class='small'>") + QString::fromUtf8(title) + QStringLiteral("</span>");
}

// Leaves the text empty and prefixes the bare file name with the image folder; the non-empty path
// is what makes tileContent build an image.
TileSpec picture(QString title, const char* file, const char* key)
{
    return {std::move(title), IMAGES + QString::fromUtf8(file), QString(), QString::fromUtf8(key)};
}

// Leaves the picture empty, which makes tileContent build a text body instead.
TileSpec text(QString title, const char* body, const char* key)
{
    return {std::move(title), QString(), QString::fromUtf8(body), QString::fromUtf8(key)};
}

const std::vector<HubSpec>& hubs()
{
    // Built on the first call and kept for the life of the program, so the pointers hubOf returns
    // stay valid. A tile added here also needs its branch in tileTarget, or it ends up at the last
    // return of its hub.
    static const std::vector<HubSpec> table = {
        {TeaserPage::TAVREL,
         QStringLiteral("Tavrel"),
         QStringLiteral("Tavrel-Forschung"),
         {{picture(QStringLiteral("Das Tavrel im Überblick"), "Verteilerseite_Tavrel_Tavrel_Infos.png", "36182"),
           std::nullopt},
          {picture(small("Raumfahrt"), "Verteilerseite_Tavrel_Raumfahrt.png", "2"),
           picture(small("Luftfahrt"), "Verteilerseite_Tavrel_Luftfahrt.png", "1")},
          {picture(small("Energie"), "Verteilerseite_Tavrel_Energie.png", "4"),
           picture(small("Verkehr"), "Verteilerseite_Tavrel_Verkehr.png", "3")}}},
        {TeaserPage::ISS,
         QStringLiteral("ISS"),
         QStringLiteral("Die Internationale Raumstation"),
         {{picture(QStringLiteral("ISS Infos"), "Verteilerseite_ISS_ISS_Infos.png", "1"), std::nullopt},
          {text(small("ISS Position"), "Liveansicht der aktuellen ISS-Position mit Hilfe der Smartphone-Kamera.", "3"),
           text(small("ISS Next View"), "Vorschau des nächsten sichtbaren ISS-Überflugs an deinem Standort.", "4")},
          {text(small("ISS Sichtungen"), "Tabelle mit den nächsten ISS-Überflügen.", "5"),
           picture(small("ISS Livemap"), "Verteilerseite_ISS_ISS_Livemap_in_3D.png", "6")}}},
        {TeaserPage::STERNENHIMMEL,
         QStringLiteral("Star View"),
         QStringLiteral("Der Blick ins Weltall"),
         {{picture(QStringLiteral("Der Sternenhimmel"), "Verteilerseite_Sternenhimmel_Sternenhimmel_Infos.png", "1"),
           std::nullopt},
          {text(small("Nutzungshinweise"),
                "Einige Live-Features dieser App erfordern eine Kompass-Funktion in deinem Smartphone.", "37994"),
           picture(small("Die 100 hellsten Sterne"), "Verteilerseite_Sternenhimmel_100_hellsten_Sterne.png", "3")},
          {picture(QStringLiteral("Sternenhimmel Live"), "Verteilerseite_Sternenhimmel_StarView.png", "4"),
           std::nullopt}}},
    };
    return table;
}

// Gives null for an unknown owner; createPageContent and tileTarget both test for that. The
// pointer refers into the static table and is not to be deleted.
const HubSpec* hubOf(const QString& ownerId)
{
    for (const HubSpec& hub : hubs())
        if (hub.ownerId == ownerId)
            return &hub;
    return nullptr;
}

// The second tile is looked at only when the row has one, since reading an empty optional is
// undefined.
bool hubHasKey(const HubSpec& hub, const QString& key)
{
    for (const RowSpec& row : hub.rows)
        if (row.first.key == key || (row.second && row.second->key == key))
            return true;
    return false;
}

// The uid is either an article number such as "36182" or the path of a bundled XML page.
QVariantMap uidData(const QString& uid)
{
    return QVariantMap {{QStringLiteral("uid"), uid}};
}

QVariantMap areaInfo(const char* imageFile, const char* description)
{
    return QVariantMap {{QStringLiteral("imagePath"), IMAGES + QString::fromUtf8(imageFile)},
                        {QStringLiteral("imageDescription"), QString::fromUtf8(description)}};
}

// The picture decides the kind: a tile with a path gets an image filling its box, one without gets
// a small text, centred vertically.
toolkit::LayoutItemPtr tileContent(const TileSpec& spec)
{
    if (!spec.picture.isEmpty())
        return platform::create<app::ImageItem>(spec.picture, QStringLiteral("100%"), QStringLiteral("100%"));
    const double p = app::StyleDefinition::PADDING();
    auto body = platform::create<app::TextItem>(QStringLiteral("<span class='small'>") + spec.text, QString(),
                                                QStringLiteral("100%"));
    // Keeps the text one PADDING away from both sides of the tile.
    body->left = body->right = p;
    body->setAlignV(toolkit::Align::MIDDLE);
    return body;
}

} // namespace

TeaserPage::TeaserPage() = default;

TeaserPage::~TeaserPage() = default;

// The keys "1" to "4" equal the category keys of the hub's area tiles, so the `catId` sent along
// picks its own record: "2" leads to the Saturn picture. The overview tile "36182" opens an
// article and has no record here.
QVariantMap TeaserPage::buildListPageInfos()
{
    return QVariantMap {
        {QStringLiteral("titleText"), QStringLiteral("Tavrel")},
        {QStringLiteral("1"),
         areaInfo("Verteilerseite_Tavrel_Luftfahrt_Gross.png",
                  "Mit seinem Forschungsflugzeug erkundet das Tavrel die Atmosphäre in bis zu 15 Kilometern Höhe. "
                  "Bild: Lumesta (Illustration)")},
        {QStringLiteral("2"),
         areaInfo("Verteilerseite_Tavrel_Raumfahrt_Gross.png",
                  "Der Saturn mit seinen Ringen und eine Raumsonde auf dem Weg zu ihm. Bild: Lumesta (Illustration)")},
        {QStringLiteral("3"),
         areaInfo("Verteilerseite_Tavrel_Verkehr_Gross.png",
                  "Ob wie hier auf den Straßen, ob auf den Schienen oder in der Luft: Der Verkehr wird überall "
                  "immer dichter. Bild: Lumesta (Illustration)")},
        {QStringLiteral("4"),
         areaInfo("Verteilerseite_Tavrel_Energie_Gross.png",
                  "In Dish-Stirling-Anlagen wird die Sonnenstrahlung durch einen Spiegel auf einen Punkt "
                  "konzentriert. Bild: Lumesta (Illustration)")},
    };
}

// Unknown owners and keys are turned away first, so the last return of each hub stands for the one
// kind of key still left. For example, "ISS" with "6" passes the check, matches no comparison and
// gives ISS_LIVE, while "ISS" with "2" gives no target at all.
std::optional<TeaserPage::Target> TeaserPage::tileTarget(const QString& ownerId, const QString& key)
{
    const HubSpec* hub = hubOf(ownerId);
    if (!hub || !hubHasKey(*hub, key))
        return std::nullopt;
    if (ownerId == TAVREL) {
        if (key == QLatin1String("36182"))
            return Target {QStringLiteral("CONTENT"), uidData(key)};
        // Here the key is one of "1" to "4". "3" gives the page LIST with `catId` "3" and the
        // records of all four areas.
        return Target {QStringLiteral("LIST"),
                       QVariantMap {{QStringLiteral("catId"), key}, {QStringLiteral("infos"), buildListPageInfos()}}};
    }
    if (ownerId == ISS) {
        if (key == QLatin1String("1"))
            return Target {QStringLiteral("CONTENT"), uidData(QStringLiteral("assets/contents/pageISSInfos.xml"))};
        if (key == QLatin1String("3"))
            return Target {QStringLiteral("ISS_POS"), std::nullopt};
        if (key == QLatin1String("4"))
            return Target {QStringLiteral("ISS_VIEW"), std::nullopt};
        if (key == QLatin1String("5"))
            return Target {QStringLiteral("ISS_PASSES"), std::nullopt};
        // Only "6" gets this far.
        return Target {QStringLiteral("ISS_LIVE"), std::nullopt};
    }
    // The starry-sky hub.
    if (key == QLatin1String("1"))
        return Target {QStringLiteral("CONTENT"),
                       uidData(QStringLiteral("assets/contents/pageSternenhimmelInfos.xml"))};
    if (key == QLatin1String("37994"))
        return Target {QStringLiteral("CONTENT"), uidData(key)};
    if (key == QLatin1String("3"))
        return Target {QStringLiteral("SUN_SLIDER"), std::nullopt};
    // Only "4" gets this far.
    return Target {QStringLiteral("STARS_VIEW"), std::nullopt};
}

// Builds in a fixed order: the sub-bar, the tiles inside their rows, the column, the listeners and
// last the scroll pane. The listeners need the filled tile list, and the scroll box can be moved
// down only once the bar has its height.
void TeaserPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    // Thrown before any member is changed. An owner id that is present but unknown is no error and
    // ends in the early return below.
    if (!navData || !navData->contains(QStringLiteral("ownerId")))
        throw platform::Error(QStringLiteral("TeaserPage requires an init Object with the property 'ownerId'"));
    ownerId_ = navData->value(QStringLiteral("ownerId")).toString();
    teaserCategoryId_.clear();

    const HubSpec* hub = hubOf(ownerId_);
    // The sub-bar stays null and the tile lists stay empty, which destructPageContent copes with.
    if (!hub)
        return; // an empty page under the registry title
    const double p = app::StyleDefinition::PADDING();
    actionBarState.titleText = hub->title;

    subBar_ = platform::create<HubSubBar>(hub->heading);
    addLayoutChild(subBar_);

    // Enters the tile in both the key map and the tile list. The map holds bare pointers, and the
    // list's shared pointers keep the tiles alive for as long as those are used as keys.
    const auto tileOf = [this](const TileSpec& spec) {
        toolkit::LayoutItemPtr tile = app::LayoutUtils::createTeaser(spec.title, tileContent(spec));
        teaserCategoryId_[tile.get()] = spec.key;
        tiles_.push_back(tile);
        return tile;
    };
    std::vector<toolkit::LayoutItemPtr> rows;
    for (const RowSpec& spec : hub->rows) {
        if (spec.second) {
            // Left and right are built in separate statements because C++ leaves the order of
            // evaluation of function arguments open. This way tiles_ follows the table.
            toolkit::LayoutItemPtr left = tileOf(spec.first);
            toolkit::LayoutItemPtr right = tileOf(*spec.second);
            rows.push_back(app::LayoutUtils::createColumns(left, right));
        } else {
            // The tile sits in a row box of its own, which supplies the side margins and the fixed
            // teaser height.
            auto row = platform::create<toolkit::LayoutItem>(QStringLiteral("100%"), app::LayoutUtils::TEASER_HEIGHT());
            row->left = row->right = p;
            row->addLayoutChild(tileOf(spec.first));
            rows.push_back(row);
        }
    }
    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), p);
    column->top = column->bottom = p;
    column->setItems(rows);
    column->updateLayout();

    // The tiles scroll beneath the sub-bar, which stays in place above the scroll box.
    subBar_->updateLayout();
    // Reads the bar's height, hence the layout call just before. Without this offset the tiles
    // would start underneath the bar.
    if (scrollContainer())
        scrollContainer()->top = subBar_->height();

    platform::ListenerOptions options;
    options.owner = lifeRef();
    for (const toolkit::LayoutItemPtr& tile : tiles_) {
        // The listener captures the bare pointer. A captured shared pointer would let the tile own
        // itself through its own listener and never be freed.
        toolkit::LayoutItem* raw = tile.get();
        // Ids are appended in the order of tiles_, so index i in both lists means the same tile.
        tileListeners_.push_back(tile->addEventListener(
            platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onTileClick(raw); }, options));
    }
    setScrollPane(column);

    // Kept in the page so that onTileClick can pass on this record with a LIST request.
    if (ownerId_ == TAVREL)
        listPageInfos_ = buildListPageInfos();
    if (ownerId_ == ISS)
        model->setSetLocationBy(app::Model::EXTERNAL);
}

void TeaserPage::onTileClick(toolkit::LayoutItem* tile)
{
    // The drag state is read at the time of the click. With no scroll box or swipe area the click
    // counts as a plain tap.
    const toolkit::ScrollContainerPtr& scroll = scrollContainer();
    if (scroll && scroll->mouseSwipe && scroll->mouseSwipe->wasDragDetected())
        return;
    const auto found = teaserCategoryId_.find(tile);
    if (found == teaserCategoryId_.end())
        return;
    std::optional<Target> target = tileTarget(ownerId_, found->second);
    if (!target)
        return;
    // The LIST target comes with data in tileTarget, so the optional may be dereferenced here. The
    // insert replaces the `infos` entry already in the map with the page's own record.
    if (ownerId_ == TAVREL && target->pageId == QLatin1String("LIST"))
        target->data->insert(QStringLiteral("infos"), listPageInfos_);
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, target->pageId, target->data);
    dispatchEvent(request);
}

// Listeners go first, while the tiles are still held. The key map is emptied along with the tiles
// because its bare pointers would otherwise outlast them.
void TeaserPage::destructPageContent()
{
    // Bounded by both lists, so it also ends correctly if fewer listeners than tiles were
    // registered.
    for (std::size_t i = 0; i < tiles_.size() && i < tileListeners_.size(); ++i)
        tiles_[i]->removeEventListener(tileListeners_[i]);
    tileListeners_.clear();
    tiles_.clear();
    teaserCategoryId_.clear();
    subBar_.reset();
}

} // namespace content
