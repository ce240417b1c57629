#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <QString>

#include <memory>

namespace app {

class TextItem;

// The caption box under a header picture: margins of PADDING on all four
// sides on the ImgLabelBgAsset skin, holding the caption as a text box in
// the ".image" style as wide as the inner box (the box's width minus
// 2 × PADDING). Its height is always the caption's height plus 2 × PADDING,
// whatever width the layout gives it.
class ImageCaptionBox : public toolkit::LayoutItem {
public:
    explicit ImageCaptionBox(QString caption, const toolkit::SizeInput& width = QStringLiteral("100%"));
    ~ImageCaptionBox() override;

    const std::shared_ptr<TextItem>& captionItem() const { return captionItem_; }

    double calcHeight() override;
    void die() override;

protected:
    void initDisplayList() override;

private:
    QString caption_;
    std::shared_ptr<TextItem> captionItem_;
};

using ImageCaptionBoxPtr = std::shared_ptr<ImageCaptionBox>;

} // namespace app
