#pragma once

#include "toolkit/layout/LayoutGroup.h"

#include <QString>

#include <memory>

namespace app {

class ImageItem;
class ImageCaptionBox;

// A header picture with its caption box beneath: a vertical group 100 %
// wide without gap of the picture (an image box IMG_HEIGHT master pixels
// high, pictureWidth wide: a number is master pixels, a percent text a
// share of the group) and the caption box, exactly as wide as the picture.
// backdropAlpha is the picture's black backdrop, seen until it has loaded.
class HeaderPicture : public toolkit::LayoutGroup {
public:
    HeaderPicture(QString url, QString caption, const toolkit::SizeInput& pictureWidth = QStringLiteral("100%"),
                  double backdropAlpha = 0.0);
    ~HeaderPicture() override;

    const std::shared_ptr<ImageItem>& picture() const { return picture_; }
    const std::shared_ptr<ImageCaptionBox>& captionBox() const { return captionBox_; }

    void die() override;

protected:
    void initDisplayList() override;

private:
    QString url_;
    QString caption_;
    toolkit::SizeInput pictureWidth_;
    double backdropAlpha_;
    std::shared_ptr<ImageItem> picture_;
    std::shared_ptr<ImageCaptionBox> captionBox_;
};

using HeaderPicturePtr = std::shared_ptr<HeaderPicture>;

} // namespace app
