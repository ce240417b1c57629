#pragma once

#include "toolkit/skins/LayoutSkin.h"

#include <cstdint>

namespace toolkit {

// A box background of one flat colour. Its opacity is its display alpha; an
// opacity of 0 also hides it, so the invisible default skin of every box
// costs no painting.
class ColorSkin : public LayoutSkin {
public:
    // colour 0xRRGGBB, opacity 0..1.
    explicit ColorSkin(std::uint32_t colour = 0x0000FF, double opacity = 0.5);

    std::uint32_t colour() const { return colour_; }

    // Fills (0, 0, width, height) with the colour, fully opaque.
    void updateView() override;
    // Sets the opacity and hides the skin at 0, shows it otherwise.
    void setAlpha(double opacity) override;

private:
    std::uint32_t colour_;
    // The size the fill was drawn at; none yet.
    double drawnWidth_ = -1.0;
    double drawnHeight_ = -1.0;
};

} // namespace toolkit
