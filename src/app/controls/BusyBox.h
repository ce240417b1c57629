#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace platform {
class FrameClip;
}

namespace app {

class TextItem;

// The busy box: a dark box as wide as its layout parent's inner box with a
// bold text over the busy bar. The layout parent given (may be none) is only
// used to resolve the width; the owner adds the box where it should appear.
// The content is built at the first layout pass that knows the box's width
// (at once when that parent is sized already), so the parent need not be
// sized when the box is made. An empty text shows "<b>Einen Moment bitte ...</b>".
//
// The bar is scaled to the inner width and runs while `barEnabled` (true
// once built); off, it stands on frame 1 at opacity 0.5. The box's height is
// fixed when built: a longer text written later does not resize it.
class BusyBox : public toolkit::LayoutItem {
public:
    inline static const QString DEFAULT_TEXT = QStringLiteral("Einen Moment bitte ...");
    static constexpr double IDLE_ALPHA = 0.5;

    explicit BusyBox(const toolkit::LayoutItemPtr& layoutParent, QString text = QString());
    ~BusyBox() override;

    void postConstruct();
    double calcHeight() override;
    void updateLayout() override;

    // The text shown; writing replaces it as given (no bold wrapping).
    QString busyText() const;
    void setBusyText(const QString& text);

    bool barEnabled() const { return barEnabled_; }
    void setBarEnabled(bool enabled);

    const std::shared_ptr<platform::FrameClip>& bar() const { return bar_; }
    const std::shared_ptr<TextItem>& textItem() const { return text_; }

    void die() override;

private:
    void build(double boxWidth);

    QString initialText_;
    bool barEnabled_ = false;
    bool built_ = false;
    std::shared_ptr<TextItem> text_;
    std::shared_ptr<platform::FrameClip> bar_;
};

using BusyBoxPtr = std::shared_ptr<BusyBox>;

} // namespace app
