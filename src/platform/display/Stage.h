#pragma once

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

// The root of the display tree: the screen, in logical pixels, unscaled and
// aligned top left. Sends "resize" when the host sets or changes its size.
class Stage : public DisplayObjectContainer {
public:
    Stage();

    int stageWidth() const { return width_; }
    int stageHeight() const { return height_; }
    // The whole screen (a phone's app runs full screen: the stage size).
    int fullScreenWidth() const { return width_; }
    int fullScreenHeight() const { return height_; }
    double dpi() const { return dpi_; }
    void setDpi(double dpi) { dpi_ = dpi; }
    double frameRate() const;

    // Host side: sets the size and sends "resize".
    void setSize(int width, int height);

    // Pointer position in stage coordinates (updated by the input layer).
    QPointF pointer() const { return pointer_; }
    void setPointer(QPointF p) { pointer_ = p; }

    // The stage is never moved or scaled.
    void setX(double) override {}
    void setY(double) override {}
    void setScaleX(double) override {}
    void setScaleY(double) override {}
    double width() const override { return width_; }
    double height() const override { return height_; }
    void setWidth(double) override {}
    void setHeight(double) override {}

private:
    int width_ = 0;
    int height_ = 0;
    double dpi_ = 160.0;
    QPointF pointer_;
};

using StagePtr = std::shared_ptr<Stage>;

} // namespace platform
