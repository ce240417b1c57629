#pragma once

#include "platform/scene3d/SegmentSet.h"

namespace platform::scene3d {

// The grid of a sphere around the local origin drawn as line segments: the
// meridians (segmentsW of them) and the circles of latitude between the
// poles (segmentsH - 1), each circle and meridian cut into straight pieces at
// the grid's crossings. Poles on the local y axis.
class WireframeSphere : public SegmentSet {
public:
    WireframeSphere(float radius = 50.0f, int segmentsW = 16, int segmentsH = 12, std::uint32_t color = 0xFFFFFF,
                    float thickness = 1.0f);
};

} // namespace platform::scene3d
