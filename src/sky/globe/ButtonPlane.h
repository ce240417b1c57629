#pragma once

#include "app/records/LinkVO.h"
#include "platform/graphics/FrameClip.h"
#include "platform/scene3d/Mesh.h"

#include <QString>

#include <memory>

namespace platform {
class BitmapData;
}

namespace sky {

// A label plane of the globe menu: an upright plane (planeWidth x
// planeHeight scene units, 2 x 2 segments, facing -z) showing its label on
// a transparent texture of textureWidth x textureHeight pixels (powers of
// two), drawn from both sides and pickable. The label clip (the graphic
// ButtonTextField) takes its frame "ONE" for a one-line label and "TWO" for
// one with a line break; its field `txt` shows the label. The texture is
// drawn once, here.
class ButtonPlane : public platform::scene3d::Mesh {
public:
    ButtonPlane(platform::FrameClipPtr labelClip, QString label = QStringLiteral("EMPTY"), int index = 0,
                int textureWidth = 256, int textureHeight = 128, float planeWidth = 300.0f, float planeHeight = 150.0f);

    const QString& label() const { return label_; }
    int index() const { return index_; }
    const platform::FrameClipPtr& labelClip() const { return labelClip_; }
    // The texture's pixels as drawn.
    const std::shared_ptr<platform::BitmapData>& labelBitmap() const { return bitmap_; }

    // The link this plane opens.
    app::LinkVO link;

private:
    platform::FrameClipPtr labelClip_;
    QString label_;
    int index_;
    std::shared_ptr<platform::BitmapData> bitmap_;
};

using ButtonPlanePtr = std::shared_ptr<ButtonPlane>;

} // namespace sky
