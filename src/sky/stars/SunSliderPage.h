#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {
class DisplayObject;
class FrameClip;
class Event;
class Shape;
class Sprite;
} // namespace platform

namespace app {
class BlueButton;
}

namespace sky {

// The page "SUN_SLIDER": ten tall picture tiles, one per block of ten ranks,
// that the user swipes through, over a ruler and under a magnifier showing
// the block's label ('1 - 10' ... '91 - 100'); the magnifier and the blue
// button "weiter zur Liste" open the star list of the block in the middle.
//
// Built once the page is on the stage (it needs the stage's size). The strip
// follows the finger one to one once a press counts as a drag (held longer
// than 30 ms, or moved more than 1 pixel), glides on after a fling with the
// speed shrinking by 0.92 per frame until it is below 1 pixel, then eases to
// the nearest tile by 0.2 of the way per frame, always within the first and
// the last tile. The tile shown is kept in the data model for the next visit.
class SunSliderPage : public app::PageBase {
public:
    static constexpr int SLIDER_TILES = 10;
    static constexpr double SLIDER_TILE_W = 400.0;
    static constexpr double SLIDER_TILE_H = 1138.0;
    static constexpr double MIN_DRAG_DIST = 1.0;
    static constexpr double MIN_MOUSE_TIME = 30.0;
    static constexpr double FRICTION = 0.92;
    static constexpr double SNAP = 0.2;
    // The magnifier's window, inside its frame, in the frame's own pixels.
    static constexpr double MASK_INSET = 12.0;
    inline static const QString BUTTON_CAPTION = QStringLiteral("weiter zur Liste");
    inline static const QString HEADLINE = QStringLiteral("Die 100 hellsten Sterne");

    SunSliderPage();
    ~SunSliderPage() override;

    void onFadeOutComplete() override;

    // The tile of a strip position: minus the rounded number of tile widths
    // the strip has moved from the first tile, within 0 to 9.
    static int indexFor(double stripX, double offset, double tileWidth);
    // The tile label: "1 - 10" for tile 0.
    static QString tileLabel(int index);

    bool built() const { return built_; }
    int index() const { return index_; }
    double stripX() const;
    double velocity() const { return v_; }
    double tileWidth() const { return w_; }
    double offset() const { return d_; }
    double leftLimit() const { return leftLimit_; }
    double rightLimit() const { return rightLimit_; }
    bool dragging() const { return dragging_; }
    const std::shared_ptr<platform::Sprite>& strip() const { return strip_; }
    // The tile clips, each stopped on its frame; the strip shows them drawn into pictures.
    const std::vector<std::shared_ptr<platform::FrameClip>>& tiles() const { return tiles_; }
    const std::shared_ptr<platform::DisplayObject>& numbers() const { return numbers_; }
    const std::shared_ptr<platform::DisplayObject>& magnifierButton() const { return magnifierButton_; }
    const std::shared_ptr<platform::Sprite>& dragArea() const { return dragArea_; }
    const std::shared_ptr<app::BlueButton>& button() const { return button_; }
    // The label texts in the numbers strip, t1 to t10.
    QStringList labels() const;

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void build();
    void onPress(platform::Event& event);
    void onMove(platform::Event& event);
    void onRelease(platform::Event& event);
    void onButton(platform::Event& event);
    void onFrame();
    void setStripX(double x);
    double keptWithinLimits(double x) const;
    double pageX(QPointF stagePoint) const;
    void stopInput();

    bool built_ = false;
    std::shared_ptr<platform::Sprite> root_;
    std::shared_ptr<platform::Shape> background_;
    std::shared_ptr<platform::Sprite> strip_;
    std::vector<std::shared_ptr<platform::FrameClip>> tiles_;
    std::shared_ptr<platform::DisplayObject> ruler_;
    std::shared_ptr<platform::DisplayObject> magnifier_;
    std::shared_ptr<platform::Sprite> numbersWindow_;
    std::shared_ptr<platform::DisplayObject> numbers_;
    std::shared_ptr<platform::DisplayObject> headline_;
    std::shared_ptr<platform::Sprite> dragArea_;
    std::shared_ptr<platform::DisplayObject> magnifierButton_;
    std::shared_ptr<app::BlueButton> button_;

    double w_ = 0.0;
    double s_ = 0.0;
    double d_ = 0.0;
    double leftLimit_ = 0.0;
    double rightLimit_ = 0.0;
    double numbersBaseX_ = 0.0;
    double numbersRatio_ = 0.0;
    int index_ = 0;
    bool fingerDown_ = false;
    bool dragging_ = false;
    double pressTime_ = 0.0;
    double referenceX_ = 0.0;
    double grabOffset_ = 0.0;
    double currentX_ = 0.0;
    double previousX_ = 0.0;
    double v_ = 0.0;

    // The stage the page was built on, for its stage-wide listeners.
    std::weak_ptr<platform::DisplayObject> stageRef_;
    platform::ListenerId addedListener_ = 0;
    platform::ListenerId frameListener_ = 0;
    platform::ListenerId pressListener_ = 0;
    platform::ListenerId moveListener_ = 0;
    platform::ListenerId releaseListener_ = 0;
    platform::ListenerId magnifierListener_ = 0;
    platform::ListenerId buttonListener_ = 0;
};

} // namespace sky
