#pragma once

#include "platform/display/Sprite.h"

#include <memory>

namespace toolkit {

// A horizontal fill made of three parts of an editor graphic: a left cap and
// a right cap at their own size and a middle stretched between them, so
// rounded ends keep their shape at any width. The parts are the named
// children "left", "middle" and "right" of the given container, which they
// leave for this sprite (placed where the container stood, at its index;
// the rest of the container goes with it).
//
// Writing width places the parts (the caps overlap once the width is below
// both caps together); the height is the parts' own.
class ThreePartFill : public platform::Sprite {
public:
    // Takes the parts out of `parts` and stands in for it in its parent;
    // none when it lacks one of the three.
    static std::shared_ptr<ThreePartFill> replace(const platform::DisplayObjectPtr& parts);

    double width() const override { return width_; }
    void setWidth(double width) override;

private:
    void place();

    platform::DisplayObjectPtr left_;
    platform::DisplayObjectPtr middle_;
    platform::DisplayObjectPtr right_;
    double width_ = 0.0;
};

} // namespace toolkit
