#include "sky/globe/ButtonPlane.h"

#include "platform/display/BitmapData.h"
#include "platform/display/Create.h"
#include "platform/scene3d/BitmapTexture.h"
#include "platform/scene3d/PlaneGeometry.h"
#include "platform/scene3d/TextureMaterial.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

#include <algorithm>

namespace sky {

namespace s3d = platform::scene3d;

namespace {

// The label's type: the app's bold face, white, centred; sized for the
// 512-pixel texture (about a third of it on screen).
constexpr double LABEL_SIZE = 54.0;
constexpr double LINE_GAP = 4.0;

// Puts a text field in place of the clip's `txt` placeholder, centred in its box.
void fillLabel(platform::FrameClip& clip, const QString& label)
{
    const platform::DisplayObjectPtr place = clip.getChildByName(QStringLiteral("txt"));
    if (!place)
        return;
    auto field = platform::create<platform::TextField>();
    field->setName(QStringLiteral("txt"));
    platform::TextFormat format;
    format.font = QStringLiteral("BoldFont");
    format.size = LABEL_SIZE;
    format.color = 0xFFFFFF;
    format.align = platform::TextAlign::Center;
    format.leading = LINE_GAP;
    field->setDefaultTextFormat(format);
    field->setMultiline(true);
    field->setWordWrap(false);
    field->setWidth(place->width());
    field->setText(label);
    field->setHeight(std::min(place->height(), field->textHeight() + 8.0));
    field->setX(place->x());
    field->setY(place->y() + std::max(0.0, (place->height() - field->height()) / 2.0));
    // The field takes the placeholder's name and place in the clip.
    const int at = clip.getChildIndex(place.get());
    clip.removeChild(place.get());
    clip.addChildAt(field, std::max(0, at));
}

} // namespace

ButtonPlane::ButtonPlane(platform::FrameClipPtr labelClip, QString label, int index, int textureWidth,
                         int textureHeight, float planeWidth, float planeHeight)
    : labelClip_(std::move(labelClip)),
      label_(std::move(label)),
      index_(index)
{
    bitmap_ = std::make_shared<platform::BitmapData>(textureWidth, textureHeight, true, 0x00000000u);
    if (labelClip_) {
        labelClip_->gotoAndStop(label_.contains(QLatin1Char('\n')) ? QStringLiteral("TWO") : QStringLiteral("ONE"));
        fillLabel(*labelClip_, label_);
        bitmap_->draw(*labelClip_, {}, std::nullopt, std::nullopt, true);
    }
    auto material = std::make_shared<s3d::TextureMaterial>(std::make_shared<s3d::BitmapTexture>(bitmap_));
    material->setAlphaBlending(true);
    material->setBothSides(true);
    setMaterial(material);
    setGeometry(std::make_shared<s3d::PlaneGeometry>(planeWidth, planeHeight, 2, 2, true));
    setPickable(true);
}

} // namespace sky
