#pragma once

#include "astro/IssPass.h"
#include "platform/scene3d/LineSegment.h"

#include <QVector3D>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sky {

// The next-pass view's path: the pass chosen from a search, its samples
// every minute, the Catmull-Rom curve through them (128 points), the arrow
// of segments along it (a head of 200 units at the pass end, a shaft of 20
// back to the start) and where the two time labels stand. Pure computation
// on unit scene directions.
class PassPath {
public:
    static constexpr std::uint32_t LINE_COLOR = 0xF67616;
    static constexpr double LINE_WIDTH = 20.0;
    static constexpr double LINE_RADIUS = 1250.0;
    static constexpr double LABEL_RADIUS = 1125.0;
    static constexpr double LABEL_OFFSET = 115.0;
    static constexpr double HEAD_LENGTH = 200.0;
    static constexpr double HEAD_FACTOR = 0.2;
    static constexpr double LENGTHENING = 1.025;
    static constexpr double SAMPLE_STEP = 60000.0;
    static constexpr int SPLINE_POINTS = 128;
    static constexpr double SEARCH_DELAY = 60000.0;
    static constexpr double SEARCH_LENGTH = 20.0 * 86400000.0;
    static constexpr double MIN_START_ELEVATION = 2.0;

    // The first pass that has a start and an end, whose duration's minutes
    // part is at least 1, and whose start elevation (degrees) is at least 2.
    static std::optional<astro::IssPass> choosePass(const std::vector<astro::IssPass>& passes,
                                                    const std::function<double(double timeMs)>& elevationAt);

    // The sample instants of a pass: every whole minute from the start that
    // lies before the end, and the end (at least the start and the end).
    static std::vector<double> sampleTimes(double startMs, double endMs);

    // The uniform Catmull-Rom curve through the points (at least two),
    // resampled to `count` points; the end points repeat as outer control
    // points, the last output point is the last input point.
    static std::vector<QVector3D> catmullRomVector(const std::vector<QVector3D>& points, int count = SPLINE_POINTS);

    // The arrow of segments along the curve (unit directions), walked from
    // the pass end back: widths grow 0.2 per unit to 40 over 200 units,
    // then 20; each segment drawn 2.5 % longer.
    static std::vector<platform::scene3d::LineSegment> arrowSegments(const std::vector<QVector3D>& curve);

    struct Label {
        QVector3D position;
        QVector3D up; // never zero; +y where the path gives no plane
    };
    // The start label 115 units before the curve's start, the end label
    // 115 units beyond its end, both upright along the path.
    static Label startLabel(const std::vector<QVector3D>& curve);
    static Label endLabel(const std::vector<QVector3D>& curve);
};

} // namespace sky
