#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace app {

class TextItem;

// The title bar above a list: 100 % wide and 4 × PADDING high on the
// ListPageTitleBgAsset skin, with one heading in the "h2" style on a single
// line, left-aligned PADDING from the left edge and centred vertically.
// The heading is HTML as the caller builds it (the lists wrap theirs in
// <span class='blue'>).
class ListTitleBar : public toolkit::LayoutItem {
public:
    explicit ListTitleBar(QString headingHtml);
    ~ListTitleBar() override;

    const QString& heading() const { return heading_; }
    const std::shared_ptr<TextItem>& headingItem() const { return headingItem_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    QString heading_;
    std::shared_ptr<TextItem> headingItem_;
};

using ListTitleBarPtr = std::shared_ptr<ListTitleBar>;

} // namespace app
