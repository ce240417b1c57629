#pragma once

#include "toolkit/layout/LayoutItem.h"
#include "toolkit/layout/Orientation.h"

#include <vector>

namespace toolkit {

// A box that lines its items up along one axis with a fixed gap, stretches
// each across the other axis, and measures itself from its items where its
// own size is not defined (a scroll box's pane always measures its height).
//
// A vertical group of items 40, 60 and 50 high with gap 10 and margins
// top = bottom = 5 is 180 high, its items at y 5, 55 and 125.
//
// Every item is also a layout child of the group, with the group as its
// group owner; a group item does not size itself, the group sizes it.
// Removing an item with removeLayoutChild also takes it out of the items.
class LayoutGroup : public LayoutItem {
public:
    // orientation: "h" or "v" (Orientation's rule); gap in pixels.
    explicit LayoutGroup(const SizeInput& width = {}, const SizeInput& height = {},
                         const QString& orientation = QStringLiteral("h"), double gap = 0.0);

    const Orientation& o() const { return o_; }
    // Pixels between neighbouring items along the axis.
    double gap = 0.0;

    // Adds each box as a layout child and an item, after the earlier items.
    virtual void setItems(const std::vector<LayoutItemPtr>& items);
    const std::vector<LayoutItemPtr>& items() const { return items_; }

    // Length along the axis: the items' own lengths, the gaps between them and
    // the margins on that axis (an empty list gives the margins minus one gap).
    virtual double calcAxSize(const std::vector<LayoutItemPtr>& list);
    double calcAxSize() { return calcAxSize(items_); }
    // Length across the axis: the longest item plus the margins on that axis.
    virtual double calcCoaxSize(const std::vector<LayoutItemPtr>& list);
    double calcCoaxSize() { return calcCoaxSize(items_); }

    double calcWidth() override;
    double calcHeight() override;
    void updateLayout() override;
    void die() override;

protected:
    void initDisplayList() override;

private:
    friend class LayoutItem;
    // An item taken out by removeLayoutChild leaves the items too.
    void forgetItem(const LayoutItem* item);
    std::shared_ptr<LayoutGroup> selfGroup();

    Orientation o_;
    std::vector<LayoutItemPtr> items_;
};

using LayoutGroupPtr = std::shared_ptr<LayoutGroup>;

} // namespace toolkit
