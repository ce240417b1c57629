#pragma once

#include "app/pages/PageBase.h"

#include <memory>

namespace toolkit {
class LayoutGroup;
}

namespace sky {

// The page "SUN_DETAIL": one star of the bright-star list (`sVO`, a record,
// in the navigation data) as its name in the "h1" style over the five star
// fact rows, in a column on the page itself inside margins of 2 × PADDING.
// The page does not scroll: a long note runs below its bottom edge. Without
// a record it shows only the orange note of the star list.
class SunDetailPage : public app::PageBase {
public:
    SunDetailPage();
    ~SunDetailPage() override;

    const std::shared_ptr<toolkit::LayoutGroup>& column() const { return column_; }

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    std::shared_ptr<toolkit::LayoutGroup> column_;
};

} // namespace sky
