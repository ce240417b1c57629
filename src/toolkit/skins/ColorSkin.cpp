#include "toolkit/skins/ColorSkin.h"

namespace toolkit {

ColorSkin::ColorSkin(std::uint32_t colour, double opacity) : colour_(colour)
{
    ColorSkin::setAlpha(opacity);
}

void ColorSkin::updateView()
{
    // A resize to the size drawn (every layout pass resizes) changes nothing to draw.
    if (drawnWidth_ == width_ && drawnHeight_ == height_)
        return;
    drawnWidth_ = width_;
    drawnHeight_ = height_;
    graphics().clear();
    graphics().beginFill(colour_, 1.0);
    graphics().drawRect(0.0, 0.0, width_, height_);
    graphics().endFill();
}

void ColorSkin::setAlpha(double opacity)
{
    LayoutSkin::setAlpha(opacity);
    setVisible(opacity != 0.0);
}

} // namespace toolkit
