#pragma once

#include "app/records/StarVO.h"
#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace app {
class TextItem;
}
namespace toolkit {
class LayoutGroup;
}

namespace sky {

// The facts of the Sun, the Moon or a planet as labelled rows: distance,
// size and notes, built like the star box's. The record's catalogue key, in
// any letter case, chooses the labels and units: the Sun's and the Moon's
// distance in km on one line, the planets' in astronomical units, free to
// wrap in a value field 40 % wide; the Moon's and the small planets' size
// with " km"; the Sun's, Jupiter's and Saturn's size as the record gives it.
class PlanetContentBox : public toolkit::LayoutItem {
public:
    explicit PlanetContentBox(app::StarVO body, const toolkit::SizeInput& width = {},
                              const toolkit::SizeInput& height = {});
    ~PlanetContentBox() override;

    const app::StarVO& body() const { return body_; }
    const std::shared_ptr<app::TextItem>& distanceField() const { return distanceField_; }
    const std::shared_ptr<app::TextItem>& sizeField() const { return sizeField_; }
    const std::shared_ptr<app::TextItem>& descriptionField() const { return descriptionField_; }
    const std::shared_ptr<toolkit::LayoutGroup>& column() const { return column_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    app::StarVO body_;
    std::shared_ptr<app::TextItem> distanceField_;
    std::shared_ptr<app::TextItem> sizeField_;
    std::shared_ptr<app::TextItem> descriptionField_;
    std::shared_ptr<toolkit::LayoutGroup> column_;
};

} // namespace sky
