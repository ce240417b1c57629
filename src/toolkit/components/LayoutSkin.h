#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

#include <functional>
#include <memory>

namespace toolkit {

// A box background: an editor-drawn graphic stretched to the skin's size and
// rasterised into one smoothed bitmap, optionally with a faint noise overlay
// and a pressed look. Skins know nothing of boxes; a box resizes its skin to
// its outer box at every layout pass.
//
// The skin's displayed width and height are its size (100 × 100 until the
// first resize); writing them is ignored, resizeTo sets them.
class LayoutSkin : public platform::Sprite {
public:
    // An asset class: makes a new instance of the graphic each time it is called.
    using AssetClass = std::function<platform::DisplayObjectPtr()>;

    // Opacity of the noise overlay.
    static constexpr double NOISE_STRENGTH = 0.03;

    explicit LayoutSkin(AssetClass skinAsset = {}, AssetClass skinHoverAsset = {});

    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double) override {}
    void setHeight(double) override {}

    // Pixels; 0 keeps that dimension. Redraws.
    void resizeTo(double width = 0.0, double height = 0.0);

    bool hover() const { return hover_; }
    void setHover(bool pressed);
    bool applyNoise() const { return applyNoise_; }
    void setApplyNoise(bool on);

    virtual void updateView();
    // Frees the rasterised pixels; the skin shows nothing until it is drawn again.
    virtual void die();

    // The rasterised result shown by the skin, or null.
    const std::shared_ptr<platform::Bitmap>& bgBitmap() const { return bgBitmap_; }

protected:
    double width_ = 100.0;
    double height_ = 100.0;

private:
    AssetClass skinAsset_;
    AssetClass skinHoverAsset_;
    bool hover_ = false;
    bool applyNoise_ = false;
    std::shared_ptr<platform::Bitmap> bgBitmap_;
};

using LayoutSkinPtr = std::shared_ptr<LayoutSkin>;

} // namespace toolkit
