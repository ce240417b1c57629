#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace content {

// The news hub, page NEWS: the blue sub-bar "Aktuelles aus dem Tavrel" fixed
// at the top, then in the scroll box a dark intro box and two tiles. The left
// tile (the portal's short address over its logo) opens the stream page
// "News Feed" for TAVREL; the right one (Facebook) opens the organisation's
// social-network page in the system browser and the app stays here. A tap
// that ended a drag of the scroll box opens nothing.
class NewsPage : public app::PageBase {
public:
    inline static const QString SUB_BAR_TEXT = QStringLiteral("Aktuelles aus dem Tavrel");
    inline static const QString INTRO_TEXT = QStringLiteral(
        "Immer aktuell informiert. Hier findest du unsere News aus Facebook und dem Portal von <b>Lumesta</b>");

    NewsPage();
    ~NewsPage() override;

    // The two tiles, portal first.
    const std::vector<toolkit::LayoutItemPtr>& tiles() const { return tiles_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    // What a tile opens, as the navigation event it sends: the stream page with the
    // stream id for the portal tile, the browser with the address for Facebook.
    struct TileTarget {
        toolkit::LayoutItemPtr tile;
        QString type;
        QString navId;
        QVariantMap navData;
        platform::ListenerId listener = 0;
    };

    void onTileTap(const toolkit::LayoutItem* tile);

    toolkit::LayoutItemPtr subBar_;
    std::vector<toolkit::LayoutItemPtr> tiles_;
    std::vector<TileTarget> targets_;
};

} // namespace content
