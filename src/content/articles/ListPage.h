#pragma once

#include "app/pages/PageBase.h"
#include "app/records/CachedContentVO.h"
#include "app/records/LinkVO.h"

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace app {
class ListItem;
}

namespace content {

// The page "LIST": the cached articles of one category (`catId`) as rows, under the list
// title bar with the category name and the header picture with its caption from `infos`
// (the research hub's record: `titleText` and, per category id, `imagePath` and
// `imageDescription`). The rows keep cache order and open the article page; a category
// without cached articles, or no cache yet, gives one disabled row "Kein Inhalte verfügbar".
// A press that the scroll box turned into a drag opens nothing. Without `catId` the page
// shows "Keine Kategorie angegeben."; `infos` without an entry for the category shows no
// header picture and caption.
class ListPage : public app::PageBase {
public:
    inline static const QString NO_CATEGORY_TEXT = QStringLiteral("Keine Kategorie angegeben.");
    inline static const QString NO_ARTICLES_TEXT = QStringLiteral("Kein Inhalte verfügbar");

    ListPage();
    ~ListPage() override;

    const std::vector<std::shared_ptr<app::ListItem>>& itemList() const { return itemList_; }
    // The category name shown in the title bar: the first article's, or empty.
    const QString& categoryName() const { return categoryName_; }

    // One link record per article: its description headline, "CONTENT" and {uid}.
    static std::vector<app::LinkVO> getCatEntries(const std::vector<app::CachedContentVO>& articles);

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    toolkit::LayoutItemPtr constructList(const std::vector<app::LinkVO>& links);
    void onRowClick(const app::ListItem& row);

    std::vector<std::shared_ptr<app::ListItem>> itemList_;
    std::vector<std::pair<std::shared_ptr<app::ListItem>, platform::ListenerId>> rowListeners_;
    QString categoryName_;
};

} // namespace content
