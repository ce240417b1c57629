#pragma once

#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/filters/BitmapFilter.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/Mesh.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <QString>

#include <memory>
#include <optional>

namespace sky {

// The properties TextFieldMesh sets on its field; unset ones stay.
struct TextFieldProperties {
    std::optional<bool> embedFonts;
    std::optional<platform::TextFormat> defaultTextFormat;
    std::optional<bool> selectable;
    std::optional<bool> multiline;
    std::optional<bool> wordWrap;
    std::optional<platform::FilterList> filters;
};

// A text label in a 3D scene: a text field of width × height pixels drawn
// (with its filters) into a transparent bitmap of power-of-two size, which
// is the texture of a flat upright plane of half the field's size, shown
// from both sides.
//
// A label turned to face the camera at the origin (lookAt the origin) shows
// the plane's back to it; the texture is drawn mirrored so that the text
// reads correctly from there.
class TextFieldMesh : public platform::scene3d::Mesh {
public:
    TextFieldMesh(int width, int height, const std::optional<TextFieldProperties>& properties = std::nullopt);
    ~TextFieldMesh() override;

    // Sets each given property on the field, then redraws.
    void applyTextFieldProperties(const TextFieldProperties& properties);

    QString text() const;
    void setText(const QString& text);
    QString htmlText() const;
    void setHtmlText(const QString& html);
    const platform::TextFormat& defaultTextFormat() const;
    // No redraw.
    void setDefaultTextFormat(const platform::TextFormat& format);
    void setTextFormat(const platform::TextFormat& format, int begin = -1, int end = -1);

    const std::shared_ptr<platform::TextField>& textField() const { return field_; }
    int width() const { return width_; }
    int height() const { return height_; }
    const std::shared_ptr<platform::BitmapData>& bitmap() const { return bitmap_; }
    const platform::scene3d::BitmapTexturePtr& texture() const { return texture_; }

    // Redraws the field into the bitmap and marks the texture changed.
    void update();
    // Releases the plane, the bitmap and the texture and drops the field.
    void dispose() override;

    // The power of two a texture side of `size` pixels gets (at least the size).
    static int textureSide(int size);

private:
    int width_;
    int height_;
    std::shared_ptr<platform::TextField> field_;
    std::shared_ptr<platform::Sprite> container_;
    std::shared_ptr<platform::BitmapData> bitmap_;
    platform::scene3d::BitmapTexturePtr texture_;
    double scaleX_ = 1.0;
    double scaleY_ = 1.0;
};

} // namespace sky
