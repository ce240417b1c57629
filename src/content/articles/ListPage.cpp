/*
 * Turns a category id from the navigation data into a scrolling list of links, and a click on a
 * row into a navigation event. createPageContent reads the cached articles, getCatEntries maps
 * them to link records and constructList makes a row for each record. An empty link id marks a row
 * that leads nowhere; constructList and onRowClick both test for it. Click listeners are noted in
 * rowListeners_ so that destructPageContent can take them off again.
 */
#include "content/articles/ListPage.h"

#include "app/controls/ListItem.h"
#include "app/data/Cache.h"
#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/HeaderPicture.h"
#include "app/widgets/ListTitleBar.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"

namespace content {

ListPage::ListPage() = default;

ListPage::~ListPage() = default;

std::vector<app::LinkVO> ListPage::getCatEntries(const std::vector<app::CachedContentVO>& articles)
{
    std::vector<app::LinkVO> links;
    links.reserve(articles.size());
    for (const app::CachedContentVO& article : articles)
        links.emplace_back(article.descrHeadline, QStringLiteral("CONTENT"),
                           QVariantMap {{QStringLiteral("uid"), article.uid}});
    return links;
}

void ListPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    // Only the presence of the key is tested: an empty catId still goes on to the cache lookup.
    if (!navData || !navData->contains(QStringLiteral("catId"))) {
        addLayoutChild(platform::create<app::TextItem>(NO_CATEGORY_TEXT, QStringLiteral(".orange")));
        return;
    }
    const QString catId = navData->value(QStringLiteral("catId")).toString();
    // Before the first load there is no cache: no articles.
    const app::Cache* cache = model->cache();
    const std::vector<app::CachedContentVO> articles =
        cache ? cache->getContentsByCatId(catId) : std::vector<app::CachedContentVO> {};
    std::vector<app::LinkVO> links;
    if (!articles.empty()) {
        // The name is taken from the first article, as the navigation data is only asked for the
        // id; the articles were all fetched with the same catId.
        categoryName_ = articles.front().cat;
        links = getCatEntries(articles);
    } else {
        categoryName_.clear();
        links.emplace_back(NO_ARTICLES_TEXT);
    }

    // A missing "infos" gives an empty map, so both contains() tests below fail and the title text
    // stays as it was. The map mixes a fixed key with category ids: for catId "12" the picture
    // path is infos["12"]["imagePath"].
    const QVariantMap infos = navData->value(QStringLiteral("infos")).toMap();
    if (infos.contains(QStringLiteral("titleText")))
        actionBarState.titleText = infos.value(QStringLiteral("titleText")).toString();

    const double p = app::StyleDefinition::PADDING();
    std::vector<toolkit::LayoutItemPtr> items;
    items.push_back(platform::create<app::ListTitleBar>(QStringLiteral("<span class='blue'>") + categoryName_ +
                                                        QStringLiteral("</span>")));
    if (infos.contains(catId)) {
        const QVariantMap area = infos.value(catId).toMap();
        items.push_back(platform::create<app::HeaderPicture>(area.value(QStringLiteral("imagePath")).toString(),
                                                             area.value(QStringLiteral("imageDescription")).toString(),
                                                             QStringLiteral("100%")));
    }
    items.push_back(constructList(links));

    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    column->setName(QStringLiteral("vGroup"));
    column->top = p;
    column->setItems(items);
    column->updateLayout();
    setScrollPane(column);
}

toolkit::LayoutItemPtr ListPage::constructList(const std::vector<app::LinkVO>& links)
{
    auto rows = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    rows->top = app::StyleDefinition::PADDING();
    platform::ListenerOptions options;
    options.owner = lifeRef();
    std::vector<toolkit::LayoutItemPtr> items;
    for (const app::LinkVO& link : links) {
        auto row = platform::create<app::ListItem>(link);
        // The record made from NO_ARTICLES_TEXT alone ends here: its row is shown but gets no
        // listener.
        if (link.id.isEmpty()) {
            row->setEnabled(false);
        } else {
            // The handler takes a plain pointer, because a shared one held by the row's own
            // listener would keep the row alive through itself. The row is owned by itemList_ and
            // rowListeners_.
            const app::ListItem* raw = row.get();
            rowListeners_.emplace_back(
                row, row->addEventListener(
                         platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onRowClick(*raw); }, options));
        }
        itemList_.push_back(row);
        items.push_back(row);
    }
    rows->setItems(items);
    return rows;
}

void ListPage::onRowClick(const app::ListItem& row)
{
    // Tested again at click time, since a row's state can change after its listener was added.
    // link() must be tested before it is dereferenced.
    if (!row.enabled() || !row.link() || row.link()->id.isEmpty())
        return;
    const toolkit::ScrollContainerPtr& scroll = scrollContainer();
    if (scroll && scroll->mouseSwipe && scroll->mouseSwipe->wasDragDetected())
        return;
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, row.link()->id, row.link()->data);
    dispatchEvent(request);
}

void ListPage::destructPageContent()
{
    // A listener id is removed through the row that issued it, which is why the two are stored as
    // a pair.
    for (const auto& [row, id] : rowListeners_)
        row->removeEventListener(id);
    rowListeners_.clear();
}

} // namespace content
