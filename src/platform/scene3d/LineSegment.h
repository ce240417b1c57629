#pragma once

#include <QVector3D>

#include <cstdint>

namespace platform::scene3d {

// One straight line of a SegmentSet, from `start` to `end` in the set's
// local space (scene units). Colour (0xRRGGBB) and thickness (screen pixels
// of the view, the line's full width) change linearly from one end to the
// other.
struct LineSegment {
    QVector3D start;
    QVector3D end;
    std::uint32_t startColor = 0xFFFFFF;
    std::uint32_t endColor = 0xFFFFFF;
    float startThickness = 1.0f;
    float endThickness = 1.0f;
};

} // namespace platform::scene3d
