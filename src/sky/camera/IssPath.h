#pragma once

#include "platform/scene3d/LineSegment.h"

#include <QVector3D>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace sky {

// The ISS position view's track: 91 samples from 30 minutes before to 60
// minutes after an instant, drawn as a tapering white-rimmed line that stops
// at the rim of the ISS marker, blue before the instant and orange after it.
// Pure computation on unit scene directions, so it is tested and measured
// without a scene.
class IssPath {
public:
    static constexpr double STAR_RADIUS = 1250.0;
    static constexpr double INNER_LINE_RADIUS = STAR_RADIUS;
    static constexpr double OUTLINE_RADIUS = 1375.0;
    static constexpr double ISS_RADIUS = 1125.0;
    static constexpr float OUTLINE_WIDTH = 22.0f;
    static constexpr float INNER_LINE_WIDTH = 18.0f;
    static constexpr std::uint32_t OUTLINE_COLOR = 0xFFFFFF;
    static constexpr std::uint32_t PAST_COLOR = 0x6D9ACD;
    static constexpr std::uint32_t FUTURE_COLOR = 0xF67616;
    static constexpr double ISS_POSITION_INTERVAL = 60000.0;
    static constexpr double ISS_OFFSET_PRE = -1800000.0;
    static constexpr double ISS_OFFSET_POST = 3600000.0;
    static constexpr double ISS_MARKER_RADIUS = 178.0;
    static constexpr int TAPER_LENGTH = 25;
    static constexpr double LENGTHENING = 0.025;
    static constexpr int MAX_RIM_STEPS = 10;

    // The sample instants for `now`: every minute from now − 30 min, and
    // now + 60 min exactly (91 instants, the 31st at now).
    static std::vector<double> sampleTimes(double nowMs);

    // cos of the marker's angular radius, half a unit inside and outside its rim.
    static double rimInside();
    static double rimOutside();

    // The point on the marker's rim between a direction p inside the marker
    // around c and a direction q outside it: bisection on the midpoints'
    // directions, at most 10 steps, normalised (p itself where the midpoint
    // has no length).
    static QVector3D getBestVector(const QVector3D& c, const QVector3D& p, const QVector3D& q);

    struct Piece {
        int sample; // the later sample of the step
        platform::scene3d::LineSegment outline;
        platform::scene3d::LineSegment line;
    };
    struct Drawing {
        std::vector<Piece> pieces;
        // Where the ISS heads: the first later-than-now sample that ends a
        // drawn step, unclipped; sample 31 when no such step is drawn; none
        // when neither is a finite direction.
        std::optional<QVector3D> heading;
    };
    // The track's pieces for the samples (times and unit directions), the
    // ISS direction at `now` and `now`. A step with a non-finite end is
    // left out; a non-finite ISS direction draws nothing.
    static Drawing draw(const std::vector<double>& times, const std::vector<QVector3D>& positions,
                        const QVector3D& issPosition, double nowMs);

    // The marker's up direction for a heading point: h − ISS, or +y when
    // that has no finite direction.
    static QVector3D markerUp(const std::optional<QVector3D>& heading, const QVector3D& issPosition);

    static bool isFinite(const QVector3D& v);
};

} // namespace sky
