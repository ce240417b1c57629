#pragma once

#include "platform/scene3d/LineSegment.h"
#include "platform/scene3d/Object3D.h"
#include "platform/scene3d/ResourceStamp.h"

#include <vector>

namespace platform::scene3d {

// A set of line segments, each drawn as a flat band that always faces the
// camera (so it shows from both sides) with its thickness in screen pixels.
// Clearing and refilling only rewrites one vertex buffer.
class SegmentSet : public Object3D {
public:
    SegmentSet();

    void addSegment(const LineSegment& segment);
    void removeAllSegments();
    const std::vector<LineSegment>& segments() const { return segments_; }
    int numSegments() const { return static_cast<int>(segments_.size()); }

    void dispose() override;

    const ResourceStamp& stamp() const { return stamp_; }

private:
    std::vector<LineSegment> segments_;
    ResourceStamp stamp_;
};

using SegmentSetPtr = std::shared_ptr<SegmentSet>;

} // namespace platform::scene3d
