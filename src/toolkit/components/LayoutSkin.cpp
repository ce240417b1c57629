/*
 * Holds a skin's size, pressed state and noise flag, and runs the virtual updateView after each
 * change to them.
 */
#include "toolkit/components/LayoutSkin.h"

namespace toolkit {

LayoutSkin::LayoutSkin(AssetClass skinAsset, AssetClass skinHoverAsset)
    : skinAsset_(std::move(skinAsset)), skinHoverAsset_(std::move(skinHoverAsset))
{
}

void LayoutSkin::resizeTo(double width, double height)
{
    // On a 100 x 100 skin, resizeTo(0, 50) gives 100 x 50.
    if (width != 0.0)
        width_ = width;
    if (height != 0.0)
        height_ = height;
    updateView();
}

void LayoutSkin::setHover(bool pressed)
{
    hover_ = pressed;
    updateView();
}

void LayoutSkin::setApplyNoise(bool on)
{
    applyNoise_ = on;
    updateView();
}

void LayoutSkin::updateView()
{
    if (bgBitmap_) {
        removeChild(bgBitmap_.get());
        bgBitmap_.reset();
    }
    if (!skinAsset_)
        return;
}

void LayoutSkin::die()
{
    // The pixels are reached through the bitmap, so they are disposed before it is dropped; a
    // second call does nothing.
    if (bgBitmap_) {
        if (bgBitmap_->bitmapData())
            bgBitmap_->bitmapData()->dispose();
        removeChild(bgBitmap_.get());
        bgBitmap_.reset();
    }
}

} // namespace toolkit
