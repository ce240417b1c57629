/*
 * Shows a text field as a flat label in the 3D scene. The field is never placed in the scene
 * itself: update() draws it into a bitmap, which the plane's material uses as its texture. Changes
 * to text or properties therefore become visible only through update(), which most setters call
 * themselves. After dispose() the field is gone; setters then do nothing and getters return empty
 * values.
 */
#include "sky/camera/TextFieldMesh.h"

#include "platform/display/Create.h"
#include "platform/display/Matrix2D.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/TextureMaterial.h"

#include <algorithm>

namespace sky {

using platform::scene3d::BitmapTexture;
using platform::scene3d::PlaneGeometry;
using platform::scene3d::TextureMaterial;

// Rounds up to a power of two, at most 4096: 128 stays 128, 45 becomes 64, and 5000 becomes 4096.
int TextFieldMesh::textureSide(int size)
{
    int side = 1;
    while (side < size && side < (1 << 12))
        side <<= 1;
    return side;
}

// Sizes below 1 are raised to 1, which keeps the scale divisions below away from zero.
TextFieldMesh::TextFieldMesh(int width, int height, const std::optional<TextFieldProperties>& properties)
    : width_(std::max(1, width)),
      height_(std::max(1, height))
{
    field_ = platform::create<platform::TextField>();
    field_->setWidth(width_);
    field_->setHeight(height_);
    container_ = platform::create<platform::Sprite>();
    container_->addChild(field_);
    const int bw = textureSide(width_);
    const int bh = textureSide(height_);
    bitmap_ = std::make_shared<platform::BitmapData>(bw, bh, true, 0x00000000u);
    // The field is stretched to fill the whole bitmap: at 128 × 45 the factors are 1 and 64/45,
    // about 1.42. The plane keeps the field's proportions, so the stretch cancels out in the
    // scene.
    scaleX_ = static_cast<double>(bw) / width_;
    scaleY_ = static_cast<double>(bh) / height_;
    texture_ = std::make_shared<BitmapTexture>(bitmap_);
    auto material = std::make_shared<TextureMaterial>(texture_, false, false);
    material->setAlphaBlending(true);
    material->setBothSides(true);
    setMaterial(material);
    setGeometry(std::make_shared<PlaneGeometry>(width_ / 2.0f, height_ / 2.0f, 1, 1, true));
    setPickable(false);
    // Without properties nothing is drawn yet, and the label stays transparent until the first
    // update().
    if (properties)
        applyTextFieldProperties(*properties);
}

TextFieldMesh::~TextFieldMesh() = default;

// Properties without a value leave the field's setting as it is; one redraw at the end covers all
// changes.
void TextFieldMesh::applyTextFieldProperties(const TextFieldProperties& p)
{
    if (!field_)
        return;
    if (p.embedFonts)
        field_->setEmbedFonts(*p.embedFonts);
    if (p.defaultTextFormat)
        field_->setDefaultTextFormat(*p.defaultTextFormat);
    if (p.selectable)
        field_->setSelectable(*p.selectable);
    if (p.multiline)
        field_->setMultiline(*p.multiline);
    if (p.wordWrap)
        field_->setWordWrap(*p.wordWrap);
    if (p.filters)
        field_->setFilters(*p.filters);
    update();
}

QString TextFieldMesh::text() const
{
    return field_ ? field_->text() : QString();
}

void TextFieldMesh::setText(const QString& text)
{
    if (!field_)
        return;
    field_->setText(text);
    update();
}

QString TextFieldMesh::htmlText() const
{
    return field_ ? field_->htmlText() : QString();
}

void TextFieldMesh::setHtmlText(const QString& html)
{
    if (!field_)
        return;
    field_->setHtmlText(html);
    update();
}

const platform::TextFormat& TextFieldMesh::defaultTextFormat() const
{
    static const platform::TextFormat none;
    return field_ ? field_->defaultTextFormat() : none;
}

// Does not redraw; the bitmap changes only with the next call that ends in update().
void TextFieldMesh::setDefaultTextFormat(const platform::TextFormat& format)
{
    if (field_)
        field_->setDefaultTextFormat(format);
}

void TextFieldMesh::setTextFormat(const platform::TextFormat& format, int begin, int end)
{
    if (!field_)
        return;
    field_->setTextFormat(format, begin, end);
    update();
}

void TextFieldMesh::update()
{
    if (!field_ || !bitmap_)
        return;
    // Cleared first, since drawing onto the old content would leave the previous text showing
    // through.
    bitmap_->fillRect(QRectF(0, 0, bitmap_->width(), bitmap_->height()), 0x00000000u);
    // Mirrored: the camera at the origin sees the label's back.
    platform::Matrix2D m;
    // x maps to bitmap width - scaleX_ * x: at 128 pixels the field's left edge lands at 128 and
    // its right edge at 0. Without the shift in tx everything would fall left of the bitmap.
    m.a = -scaleX_;
    m.d = scaleY_;
    m.tx = bitmap_->width();
    bitmap_->draw(*container_, m, std::nullopt, std::nullopt, true);
    texture_->invalidateContent();
}

// The texture is disposed before its reference is dropped, and the null check allows a repeated
// call to pass this step.
void TextFieldMesh::dispose()
{
    if (texture_)
        texture_->dispose();
    texture_.reset();
    bitmap_.reset();
    field_.reset();
    container_.reset();
    Mesh::dispose();
}

} // namespace sky
