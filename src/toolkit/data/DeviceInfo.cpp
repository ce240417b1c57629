/*
 * Answers screen size queries by measuring the stage afresh each time, while the dots per inch are
 * read once, in the constructor.
 */
#include "toolkit/data/DeviceInfo.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

DeviceInfo::DeviceInfo(platform::StagePtr stage) : stage_(std::move(stage))
{
    // Rounds to the nearest whole number: 326.5 becomes 327.
    if (stage_)
        dpi_ = static_cast<int>(std::floor(stage_->dpi() + 0.5));
    measure();
}

void DeviceInfo::measure()
{
    // Without a stage the sizes stay 0, and orientation then gives PROTRAIT.
    if (!stage_)
        return;
    width_ = stage_->fullScreenWidth();
    height_ = stage_->fullScreenHeight();
}

int DeviceInfo::width()
{
    measure();
    return width_;
}

int DeviceInfo::height()
{
    measure();
    return height_;
}

QPoint DeviceInfo::size()
{
    measure();
    return {width_, height_};
}

int DeviceInfo::shortSide()
{
    measure();
    return std::min(width_, height_);
}

int DeviceInfo::longSide()
{
    measure();
    return std::max(width_, height_);
}

QString DeviceInfo::orientation()
{
    measure();
    return width_ > height_ ? LANDSCAPE : PROTRAIT;
}

} // namespace toolkit
