/*
 * Turns a range of star positions from the navigation data into a scrolling list of clickable rows
 * under a title and a picture. Each row's link carries its complete star record, so a click only
 * has to pass that data on in a navigation event. rows_ and rowListeners_ are filled in step and
 * must stay the same length, since teardown pairs them by index.
 */
#include "sky/stars/SunListPage.h"

#include "app/controls/ListItem.h"
#include "app/data/Model.h"
#include "app/nav/NavEvent.h"
#include "app/records/LinkVO.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/ImageCaptionBox.h"
#include "app/widgets/ImageItem.h"
#include "app/widgets/ListTitleBar.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/input/MouseEvent.h"
#include "sky/stars/StarRecordData.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/scroll/MouseSwipeArea.h"

#include <algorithm>

namespace sky {

using app::StyleDefinition;

namespace {

// Both keys must be present in the navigation data, or the page shows only its note.
const QString START = QStringLiteral("startValue");
const QString END = QStringLiteral("endValue");

} // namespace

SunListPage::SunListPage() = default;

SunListPage::~SunListPage() = default;

// Gives up two spaces for each further digit, so that the names start at about the same place: 7
// gets five spaces after its full stop, 42 three and 100 one. Longer numbers come back bare.
QString SunListPage::positionText(int position)
{
    const QString number = QString::number(position);
    switch (number.size()) {
    case 1:
        return number + QStringLiteral(".     ");
    case 2:
        return number + QStringLiteral(".   ");
    case 3:
        return number + QStringLiteral(". ");
    default:
        return number;
    }
}

void SunListPage::createPageContent(const std::optional<QVariantMap>& navData)
{
    if (!navData || !navData->contains(START) || !navData->contains(END)) {
        addLayoutChild(platform::create<app::TextItem>(NO_DATA_TEXT, QStringLiteral(".orange")));
        updateLayout();
        return;
    }
    // toInt gives 0 for a value that cannot be converted.
    const int startValue = navData->value(START).toInt();
    const int endValue = navData->value(END).toInt();
    app::Model& data = app::Model::getInstance();
    const std::vector<app::StarVO> stars = data.getStarVOArray(startValue, endValue);
    // The records start at the first position inside the list.
    const int first = std::clamp(startValue, 0, data.getStarsLength());

    const double p = StyleDefinition::PADDING();
    auto column = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    column->top = p;

    // The start counts from 0 and the heading from 1: values of 20 and 40 read as 21-40.
    const QString heading = QStringLiteral("<span class='blue'>Die 100 hellsten Sterne: ") +
                            QString::number(startValue + 1) + QLatin1Char('-') + QString::number(endValue) +
                            QStringLiteral("</span>");
    auto titleBar = platform::create<app::ListTitleBar>(heading);
    auto picture = platform::create<app::ImageItem>(PICTURE_URL, QStringLiteral("100%"), StyleDefinition::IMG_HEIGHT);

    auto rowGroup = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 0.0);
    std::vector<toolkit::LayoutItemPtr> rowItems;
    platform::ListenerOptions options;
    options.owner = lifeRef();
    for (std::size_t i = 0; i < stars.size(); ++i) {
        const app::StarVO& star = stars[i];
        // With first at 20, the row at index 0 shows position 21.
        const int position = first + 1 + static_cast<int>(i);
        app::LinkVO link(positionText(position) + star.name, QString(),
                         QVariantMap {{StarRecordData::KEY, StarRecordData::toVariant(star)}});
        auto row = platform::create<app::ListItem>(std::move(link));
        // The listener gets a raw pointer, because a shared one stored in the row's own listener
        // would keep the row alive.
        app::ListItem* raw = row.get();
        rowListeners_.push_back(row->addEventListener(
            platform::MouseEvent::CLICK, [this, raw](platform::Event&) { onRowClick(*raw); }, options));
        rows_.push_back(row);
        rowItems.push_back(row);
    }
    rowGroup->setItems(rowItems);

    // Adds only its height below the rows.
    auto spacer = platform::create<app::ImageCaptionBox>(QStringLiteral("&nbsp;"));
    spacer->setVisible(false);

    column->setItems({titleBar, picture, rowGroup, spacer});
    // The column is laid out before the scroll pane receives it, so its height already includes
    // the rows.
    column->updateLayout();
    setScrollPane(column);
}

void SunListPage::onRowClick(app::ListItem& row)
{
    if (!row.enabled())
        return;
    const auto& scroll = scrollContainer();
    // A swipe that ends over a row can also arrive as a click, and it must scroll without opening
    // the star.
    if (scroll && scroll->mouseSwipe && scroll->mouseSwipe->wasDragDetected())
        return;
    const std::optional<app::LinkVO>& link = row.link();
    if (!link)
        return;
    app::NavEvent request(app::NavEvent::NAV_TO_PAGE, QStringLiteral("SUN_DETAIL"), link->data);
    dispatchEvent(request);
}

void SunListPage::destructPageContent()
{
    // Without valid navigation data both lists are empty and the loop does nothing.
    for (std::size_t i = 0; i < rows_.size(); ++i)
        rows_[i]->removeEventListener(rowListeners_[i]);
    rowListeners_.clear();
    rows_.clear();
}

} // namespace sky
