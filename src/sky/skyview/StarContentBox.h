#pragma once

#include "app/records/StarVO.h"
#include "toolkit/layout/LayoutItem.h"

#include <memory>

namespace app {
class TextItem;
}
namespace toolkit {
class LayoutGroup;
}

namespace sky {

// The facts of one star as labelled rows: rank, distance, size, notes and
// constellation, in a column with gaps of 0.5 × PADDING inside margins of
// 2 × PADDING. Built once at construction; its height is then defined as
// the column's plus the margins (read it with calcHeight). To show another
// star the caller builds a new box.
class StarContentBox : public toolkit::LayoutItem {
public:
    explicit StarContentBox(app::StarVO star, const toolkit::SizeInput& width = {},
                            const toolkit::SizeInput& height = {});
    ~StarContentBox() override;

    const app::StarVO& star() const { return star_; }
    const std::shared_ptr<app::TextItem>& rankField() const { return rankField_; }
    const std::shared_ptr<app::TextItem>& distanceField() const { return distanceField_; }
    const std::shared_ptr<app::TextItem>& sizeField() const { return sizeField_; }
    const std::shared_ptr<app::TextItem>& descriptionField() const { return descriptionField_; }
    const std::shared_ptr<app::TextItem>& constellationField() const { return constellationField_; }
    const std::shared_ptr<toolkit::LayoutGroup>& column() const { return column_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    app::StarVO star_;
    std::shared_ptr<app::TextItem> rankField_;
    std::shared_ptr<app::TextItem> distanceField_;
    std::shared_ptr<app::TextItem> sizeField_;
    std::shared_ptr<app::TextItem> descriptionField_;
    std::shared_ptr<app::TextItem> constellationField_;
    std::shared_ptr<toolkit::LayoutGroup> column_;
};

} // namespace sky
