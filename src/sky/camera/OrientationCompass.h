#pragma once

#include "platform/display/Sprite.h"
#include "platform/tween/Tweens.h"

#include <QString>

#include <array>

namespace sky {

// The next-pass view's edge arrows: the graphic IssViewOrientationUIAsset
// with its eight arrows (tl, tc, tr, ml, mr, bl, bc, br) arranged around an
// area of `width` × `height` pixels, 10 pixels in from its edges.
//
// Setting the rotation (degrees, 0 up the screen, clockwise positive) shows
// the arrow of that sector: every other shown arrow fades out and the chosen
// one fades in, 0.25 s each. A fade toward the other opacity replaces the
// arrow's running one; one toward the same opacity runs on, so an arrow set
// every frame still arrives (and is hidden at 0).
// A value on a sector boundary (22.5 plus a multiple of 45, or ±180) or not
// a number shows none. The sprite itself never turns.
class OrientationCompass : public platform::Sprite {
public:
    static constexpr double SPAN_LEFT = 10.0;
    static constexpr double SPAN_RIGHT = 10.0;
    static constexpr double SPAN_TOP = 10.0;
    static constexpr double SPAN_BOTTOM = 10.0;
    static constexpr double TWEEN_SPEED = 0.25;
    static constexpr int ARROWS = 8;
    // The arrows' names, in their order.
    static const std::array<QString, ARROWS>& arrowNames();

    // All arrows hidden at opacity 0.
    OrientationCompass();
    ~OrientationCompass() override;

    double areaWidth() const { return areaWidth_; }
    double areaHeight() const { return areaHeight_; }
    // Stores the area's size (the sprite is not resized).
    void setAreaWidth(double w) { areaWidth_ = w; }
    void setAreaHeight(double h) { areaHeight_ = h; }
    // Places the arrows in the area.
    void arrangeAssets();

    // The last direction handed in (the sprite's own rotation stays 0).
    double rotation() const { return direction_; }
    // Selects the arrow of the direction.
    void setRotation(double degrees);
    // "rotation" selects too; the other properties as any display object's.
    bool tweenGet(const QString& property, double& value) const override;
    bool tweenSet(const QString& property, double value) override;

    // The name of the arrow for a direction ("" for none).
    static QString arrowFor(double degrees);
    // The arrow of that name.
    const platform::DisplayObjectPtr& arrow(const QString& name) const;

private:
    void fade(int index, double to);

    platform::DisplayObjectPtr graphic_;
    std::array<platform::DisplayObjectPtr, ARROWS> arrows_;
    std::array<platform::TweenId, ARROWS> fades_ {};
    std::array<double, ARROWS> fadeGoals_ {};
    double areaWidth_ = 0.0;
    double areaHeight_ = 0.0;
    double direction_ = 0.0;
};

} // namespace sky
