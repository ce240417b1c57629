#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <vector>

namespace app {
class ListItem;
}

namespace sky {

// The page "SUN_LIST": the bright-star records of the list positions from
// `startValue` up to `endValue` (both whole numbers in the navigation data),
// under the list title bar "Die 100 hellsten Sterne: <from>-<to>" and the
// header picture; one row per star, "<position>." and its name, opening the
// star's detail page. Bounds are held within the list: positions outside it
// or a reversed range give no rows. Without both keys the page shows only an
// orange note.
class SunListPage : public app::PageBase {
public:
    inline static const QString NO_DATA_TEXT =
        QStringLiteral("Initial wurden keine Daten angegeben die angezeigt werden sollen.");
    inline static const QString PICTURE_URL = QStringLiteral("app:/assets/images/Contentbild_100_hellste_objekte.png");

    SunListPage();
    ~SunListPage() override;

    // The position text of a 1-based list position: the number, a point and
    // five, three or one blank for one, two or three digits; nothing more for longer numbers.
    static QString positionText(int position);

    const std::vector<std::shared_ptr<app::ListItem>>& rows() const { return rows_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void onRowClick(app::ListItem& row);

    std::vector<std::shared_ptr<app::ListItem>> rows_;
    std::vector<platform::ListenerId> rowListeners_;
};

} // namespace sky
