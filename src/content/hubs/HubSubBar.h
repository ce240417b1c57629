#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace app {
class TextItem;
}

namespace content {

// The blue bar under the action bar of a hub: 100 % wide and 5 × PADDING high on the
// SubBarBlueBgAsset skin with its noise overlay, holding one heading in the "h2" style on a
// single line, left-aligned PADDING from the left edge and centred vertically. A heading too
// wide for the bar is set smaller so that it stays whole on its line. A hub adds it
// to the page itself, above the scroll box, so it stays while the tiles scroll.
class HubSubBar : public toolkit::LayoutItem {
public:
    static constexpr double HEADING_MASTER_SIZE = 36.0; // the "h2" style's size
    explicit HubSubBar(QString heading);
    ~HubSubBar() override;

    const QString& heading() const { return heading_; }
    const std::shared_ptr<app::TextItem>& headingItem() const { return headingItem_; }

    void updateLayout() override;
    void die() override;

protected:
    void initDisplayList() override;

private:
    QString heading_;
    std::shared_ptr<app::TextItem> headingItem_;
    double fittedWidth_ = -1.0;
};

using HubSubBarPtr = std::shared_ptr<HubSubBar>;

} // namespace content
