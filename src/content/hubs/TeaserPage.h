#pragma once

#include "app/pages/PageBase.h"

#include <QString>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>

namespace content {

class HubSubBar;

// The page "TEASER": the hub of one of the app's three sections, named by the navigation
// data's `ownerId` ("TAVREL", "ISS", "STERNENHIMMEL"). Under the action bar a blue sub-bar
// with the hub's heading stays in place; below it the tiles scroll in one column (full rows
// and rows of two). A tap on a tile opens an article, an article list or one of the ISS and
// sky features by the hub's table (tileTarget). A press that the scroll box turned into a
// drag opens nothing, as on the list rows.
//
// The research hub (TAVREL) hands the list page its infos record: the title "Tavrel" and,
// per research area "1" to "4", the header picture and its caption. The ISS hub sets the
// model's `setLocationBy` to "EXTERNAL". Any other owner gives an empty page titled "Tavrel".
// The tiles' listeners are owned by the page.
class TeaserPage : public app::PageBase {
public:
    inline static const QString TAVREL = QStringLiteral("TAVREL");
    inline static const QString ISS = QStringLiteral("ISS");
    inline static const QString STERNENHIMMEL = QStringLiteral("STERNENHIMMEL");

    TeaserPage();
    ~TeaserPage() override;

    // Where a tile of the owner's hub leads: the page id and its navigation data.
    struct Target {
        QString pageId;
        std::optional<QVariantMap> data;
    };
    // The tile with the key on the owner's hub; none for a key the hub does not have.
    static std::optional<Target> tileTarget(const QString& ownerId, const QString& key);
    // The research hub's infos record for the list page ({titleText, "1".."4"}).
    static QVariantMap buildListPageInfos();

    const QString& ownerId() const { return ownerId_; }
    const std::shared_ptr<HubSubBar>& subBar() const { return subBar_; }
    // The tiles in table order with their keys.
    const std::map<toolkit::LayoutItem*, QString>& teaserCategoryId() const { return teaserCategoryId_; }
    const QVariantMap& listPageInfos() const { return listPageInfos_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void onTileClick(toolkit::LayoutItem* tile);

    QString ownerId_;
    std::map<toolkit::LayoutItem*, QString> teaserCategoryId_;
    std::vector<toolkit::LayoutItemPtr> tiles_;
    std::vector<platform::ListenerId> tileListeners_;
    QVariantMap listPageInfos_;
    std::shared_ptr<HubSubBar> subBar_;
};

} // namespace content
