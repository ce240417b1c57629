#include "toolkit/skins/LayoutSkin.h"

#include "toolkit/skins/BitmapFilledBox.h"
#include "toolkit/utils/ImgUtils.h"

#include "platform/display/Create.h"
#include "platform/graphics/FrameClip.h"
#include "platform/graphics/NamedGraphics.h"

#include <cmath>
#include <cstdint>
#include <list>
#include <map>
#include <tuple>

namespace toolkit {

namespace {

// Skins of the same graphic, state and size look the same: the rasterised
// pixels are kept by those and shared (copy on write), so a list of equal
// boxes rasterises its background once instead of once per box and pass.
struct RasterKey {
    QString file; // the graphic drawn (its file)
    int frame;    // 0: the first frame; 1: the last (pressed)
    bool noise;
    double width; // the skin's exact size: the scale depends on it
    double height;
    std::uint64_t generation; // NamedGraphics::cacheGeneration() when drawn

    bool operator<(const RasterKey& o) const
    {
        return std::tie(file, frame, noise, width, height, generation) <
               std::tie(o.file, o.frame, o.noise, o.width, o.height, o.generation);
    }
};

// Least recently used first out, at most this many bytes of pixels kept.
constexpr qint64 MAX_KEPT_BYTES = 24 * 1024 * 1024;

class RasterCache {
public:
    const QImage* find(const RasterKey& key)
    {
        const auto it = entries_.find(key);
        if (it == entries_.end())
            return nullptr;
        order_.splice(order_.end(), order_, it->second.place);
        return &it->second.image;
    }

    void keep(const RasterKey& key, const QImage& image)
    {
        const qint64 bytes = image.sizeInBytes();
        if (bytes > MAX_KEPT_BYTES)
            return;
        while (!order_.empty() && bytes_ + bytes > MAX_KEPT_BYTES) {
            const auto oldest = entries_.find(order_.front());
            bytes_ -= oldest->second.image.sizeInBytes();
            entries_.erase(oldest);
            order_.pop_front();
        }
        order_.push_back(key);
        entries_[key] = Entry {image, std::prev(order_.end())};
        bytes_ += bytes;
    }

private:
    struct Entry {
        QImage image;
        std::list<RasterKey>::iterator place;
    };
    std::map<RasterKey, Entry> entries_;
    std::list<RasterKey> order_;
    qint64 bytes_ = 0;
};

RasterCache& rasterCache()
{
    static RasterCache cache;
    return cache;
}

} // namespace

LayoutSkin::LayoutSkin(const QString& skinAsset, const QString& skinHoverAsset)
    : skinAsset_(skinAsset),
      skinHoverAsset_(skinHoverAsset)
{
}

const platform::BitmapData& LayoutSkin::noiseTile()
{
    static const platform::BitmapData tile = [] {
        platform::BitmapData t(100, 100, false);
        t.noise(8, 0, 255, platform::BitmapData::Red | platform::BitmapData::Green | platform::BitmapData::Blue, true);
        return t;
    }();
    return tile;
}

void LayoutSkin::resizeTo(double width, double height)
{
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
    const bool hoverArt = hover_ && !skinHoverAsset_.isEmpty();
    ShownView view;
    view.graphic = hoverArt ? skinHoverAsset_ : skinAsset_;
    view.frame = hover_ && !hoverArt ? 1 : 0;
    view.noise = applyNoise_;
    view.width = width_;
    view.height = height_;
    view.generation = platform::NamedGraphics::cacheGeneration();
    // Every layout pass resizes the skin, mostly to the size it has: the bitmap shown is then
    // already the one a new drawing would give.
    if (bgBitmap_ && shown_ == view)
        return;
    if (bgBitmap_) {
        removeChild(bgBitmap_.get());
        bgBitmap_.reset();
    }
    shown_.reset();
    if (skinAsset_.isEmpty())
        return;

    const RasterKey key {platform::NamedGraphics::fileFor(view.graphic),
                         view.frame,
                         view.noise,
                         view.width,
                         view.height,
                         view.generation};
    if (const QImage* kept = rasterCache().find(key)) {
        bgBitmap_ = platform::create<platform::Bitmap>(std::make_shared<platform::BitmapData>(*kept), true);
        addChild(bgBitmap_);
        shown_ = view;
        return;
    }

    auto composition = platform::create<platform::Sprite>();
    platform::DisplayObjectPtr art = platform::NamedGraphics::create(skinAsset_);
    if (auto* clip = dynamic_cast<platform::FrameClip*>(art.get()))
        clip->gotoAndStop(hover_ ? clip->totalFrames() : 1);
    if (hover_ && !skinHoverAsset_.isEmpty())
        art = platform::NamedGraphics::create(skinHoverAsset_);
    art->setWidth(width_);
    art->setHeight(height_);
    composition->addChild(art);

    if (applyNoise_) {
        auto noise = platform::create<BitmapFilledBox>(noiseTile(), width_, height_);
        noise->setAlpha(NOISE_STRENGTH);
        composition->addChild(noise);
    }

    // The whole pixels of the skin's size, the composition scaled to fit them.
    const auto pixels = ImgUtils::drawToBmd(*composition, std::trunc(width_), std::trunc(height_));
    if (!pixels)
        return;
    rasterCache().keep(key, pixels->image());
    bgBitmap_ = platform::create<platform::Bitmap>(pixels, true);
    addChild(bgBitmap_);
    shown_ = view;
}

void LayoutSkin::die()
{
    if (bgBitmap_) {
        if (bgBitmap_->bitmapData())
            bgBitmap_->bitmapData()->dispose();
        removeChild(bgBitmap_.get());
        bgBitmap_.reset();
    }
    shown_.reset();
}

} // namespace toolkit
