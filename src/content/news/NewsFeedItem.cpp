/*
 * Shows one message and its optional time line in a box whose height is computed from the texts.
 * The constructor only stores texts and margins; initDisplayList and both setters go through
 * rebuild, which replaces the whole group instead of changing the text items. References from
 * bodyItem() or timeItem() are therefore out of date after a setter call.
 */
#include "content/news/NewsFeedItem.h"

#include "app/data/Model.h"
#include "app/style/StyleDefinition.h"
#include "app/widgets/TextItem.h"
#include "platform/display/Create.h"
#include "platform/graphics/NamedGraphics.h"
#include "toolkit/data/DeviceInfo.h"
#include "toolkit/layout/Align.h"
#include "toolkit/layout/LayoutGroup.h"
#include "toolkit/skins/LayoutSkin.h"

namespace content {

using namespace platform::literals;

NewsFeedItem::NewsFeedItem(QString message, QString time)
    : LayoutItem(QStringLiteral("100%")),
      body_(std::move(message)),
      time_(std::move(time))
{
    const double p = app::StyleDefinition::PADDING();
    left = 5.0 * p;
    right = 2.0 * p;
    // rebuild adds top and bottom to the height, so the margins must be set before it first runs.
    top = bottom = 3.0 * p;
}

NewsFeedItem::~NewsFeedItem() = default;

void NewsFeedItem::initDisplayList()
{
    LayoutItem::initDisplayList();
    setBackgroundSkin(platform::create<toolkit::LayoutSkin>("MessagBoxBgAsset"_graphic));
    rebuild();
}

void NewsFeedItem::setBody(const QString& message)
{
    body_ = message;
    rebuild();
    // rebuild sets only the new height and children; this pass places them.
    updateLayout();
}

void NewsFeedItem::setTime(const QString& time)
{
    time_ = time;
    rebuild();
    updateLayout();
}

void NewsFeedItem::rebuild()
{
    if (destroyed())
        return;
    const double p = app::StyleDefinition::PADDING();
    // Used until the model is initialised, since only then is the device's real short side asked
    // for.
    double shortSide = 640.0 * app::StyleDefinition::SCALING();
    app::Model& model = app::Model::getInstance();
    if (model.initialised())
        shortSide = model.deviceInfo().shortSide();
    // The 9 P are the box's own margins of 5 P and 2 P plus the pane's P on each side: with P = 10
    // and a short side of 640 the texts are 550 wide.
    const double textWidth = shortSide - 9.0 * p;

    // The old group has to leave the box first, or both would be shown on top of each other.
    if (group_)
        removeLayoutChild(group_);
    group_ = platform::create<toolkit::LayoutGroup>(QStringLiteral("100%"), nullptr, QStringLiteral("v"), 2.0 * p);
    bodyItem_ = platform::create<app::TextItem>(body_, QString(), textWidth, toolkit::Align::LEFT);
    bodyItem_->setAlignH(toolkit::Align::LEFT);
    std::vector<toolkit::LayoutItemPtr> items {bodyItem_};
    // Cleared so that timeItem() is null when the new time text is empty.
    timeItem_.reset();
    if (!time_.isEmpty()) {
        timeItem_ = platform::create<app::TextItem>(time_, QStringLiteral(".orange"), textWidth, toolkit::Align::LEFT,
                                                    toolkit::Align::MIDDLE);
        timeItem_->setSingleLine(true);
        timeItem_->setAlignH(toolkit::Align::LEFT);
        timeItem_->setAlignV(toolkit::Align::MIDDLE);
        timeItem_->setTextMouseEnabled(false);
        timeItem_->setMouseEnabled(false);
        items.push_back(timeItem_);
    }
    group_->setItems(items);
    // The texts have pixel widths, so they measure without a layout pass; the box's own pass
    // (construction, or the setter's) lays the group out.
    double height = bodyItem_->calcHeight();
    if (timeItem_)
        height += 2.0 * p + timeItem_->calcHeight();
    defineOuterHeight(height + top + bottom);
    addLayoutChild(group_);
}

void NewsFeedItem::die()
{
    group_.reset();
    bodyItem_.reset();
    timeItem_.reset();
    LayoutItem::die();
}

} // namespace content
