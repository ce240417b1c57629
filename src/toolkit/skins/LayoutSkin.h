#pragma once

#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace toolkit {

// A box background: an editor-drawn graphic (a named graphic, given by its
// name) stretched to the skin's size and rasterised into one smoothed
// bitmap, optionally with a faint noise overlay and a pressed look. Skins
// know nothing of boxes; a box resizes its skin to its outer box at every
// layout pass, and a resize that changes its size shows it anew. Rasterised pixels are
// kept by graphic, state and size and shared between skins (copy on write),
// so equal boxes rasterise their background once.
//
// The skin's displayed width and height are its size in pixels (100 × 100
// until the first resize); writing them is ignored, resizeTo sets them.
//
//     auto skin = platform::create<LayoutSkin>("ListItemBgAsset"_graphic);
//     box->setBackgroundSkin(skin);   // drawn at the box's next layout pass
//     skin->setHover(true);           // a frame graphic shows its last frame
class LayoutSkin : public platform::Sprite {
public:
    // Opacity of the noise overlay.
    static constexpr double NOISE_STRENGTH = 0.03;

    // skinAsset: the graphic to stretch, none (empty) for a skin that draws
    // nothing; skinHoverAsset: an optional graphic for the pressed look.
    explicit LayoutSkin(const QString& skinAsset = QString(), const QString& skinHoverAsset = QString());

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

    // The noise tile every skin shares: 100 × 100 opaque grey noise (the same
    // random level in red, green and blue) from the fixed seed 8.
    static const platform::BitmapData& noiseTile();

protected:
    double width_ = 100.0;
    double height_ = 100.0;

private:
    QString skinAsset_;
    QString skinHoverAsset_;
    bool hover_ = false;
    bool applyNoise_ = false;
    std::shared_ptr<platform::Bitmap> bgBitmap_;
    // What bgBitmap_ shows; a resize or write that changes none of it keeps the bitmap.
    struct ShownView {
        QString graphic;
        int frame = 0; // 0: the first frame; 1: the last (pressed)
        bool noise = false;
        double width = 0.0;
        double height = 0.0;
        std::uint64_t generation = 0; // NamedGraphics::cacheGeneration() when drawn
        bool operator==(const ShownView&) const = default;
    };
    std::optional<ShownView> shown_;
};

using LayoutSkinPtr = std::shared_ptr<LayoutSkin>;

} // namespace toolkit
