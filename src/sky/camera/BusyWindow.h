#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <memory>

namespace platform {
class FrameClip;
}

namespace app {
class TextItem;
}

namespace sky {

// The busy window the views show while they wait: a dark panel across the
// page (margins of one padding unit beside it, two inside it), centred both
// ways, with "<b>Einen Moment bitte ...</b>" above the running busy
// animation. It fills its layout parent and takes the taps under it.
class BusyWindow : public toolkit::LayoutItem {
public:
    inline static const QString TEXT = QStringLiteral("<b>Einen Moment bitte ...</b>");

    BusyWindow();
    ~BusyWindow() override;

    void postConstruct();
    void die() override;

    const std::shared_ptr<app::TextItem>& textItem() const { return text_; }
    const std::shared_ptr<platform::FrameClip>& animation() const { return animation_; }

private:
    std::shared_ptr<app::TextItem> text_;
    std::shared_ptr<platform::FrameClip> animation_;
};

} // namespace sky
