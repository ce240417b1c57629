#include "platform/scene3d/SegmentSet.h"

namespace platform::scene3d {

SegmentSet::SegmentSet() = default;

void SegmentSet::addSegment(const LineSegment& segment)
{
    segments_.push_back(segment);
    stamp_.touch();
}

void SegmentSet::removeAllSegments()
{
    if (segments_.empty())
        return;
    segments_.clear(); // keeps the capacity for the refill
    stamp_.touch();
}

void SegmentSet::dispose()
{
    Object3D::dispose();
    segments_ = {};
    stamp_.touch();
}

} // namespace platform::scene3d
