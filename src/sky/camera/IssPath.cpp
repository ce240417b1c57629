/*
 * Turns one instant and a list of ISS directions into line segments for a 3D scene. The instants
 * from sampleTimes give the caller its directions; draw walks both lists step by step, cuts a step
 * at the marker's rim with getBestVector, and reports a heading that markerUp turns into the
 * marker's up vector. Nothing is kept between calls apart from the two cached rim cosines.
 * Nearness to the ISS is judged by dot product, so draw needs unit vectors.
 */
#include "sky/camera/IssPath.h"

#include <cmath>

namespace sky {

using platform::scene3d::LineSegment;

bool IssPath::isFinite(const QVector3D& v)
{
    // A NaN dot product compares false with the rim cosine, so without this test draw would take a
    // broken sample for one outside the marker and emit a segment to it.
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

std::vector<double> IssPath::sampleTimes(double nowMs)
{
    const double t0 = nowMs + ISS_OFFSET_PRE;
    const double t1 = nowMs + ISS_OFFSET_POST;
    // The span is 5400000 ms, so n is 90 and the loop yields offsets of -30 to +59 minutes, with
    // index 30 at nowMs. The end is appended separately, which keeps it exact.
    const int n = std::max(1, static_cast<int>(std::floor((t1 - t0) / ISS_POSITION_INTERVAL)));
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(n) + 1);
    for (int k = 0; k < n; ++k)
        times.push_back(t0 + k * ISS_POSITION_INTERVAL);
    times.push_back(t1);
    return times;
}

double IssPath::rimInside()
{
    // About 0.98778, against about 0.98765 in rimOutside: the direction nearer the centre has the
    // larger cosine.
    static const double c = std::cos(std::atan2(ISS_MARKER_RADIUS - 0.5, ISS_RADIUS));
    return c;
}

double IssPath::rimOutside()
{
    static const double c = std::cos(std::atan2(ISS_MARKER_RADIUS + 0.5, ISS_RADIUS));
    return c;
}

QVector3D IssPath::getBestVector(const QVector3D& c, const QVector3D& p, const QVector3D& q)
{
    const double cIn = rimInside();
    const double cOut = rimOutside();
    QVector3D a = p;
    QVector3D b = q;
    QVector3D m = (a + b) / 2.0f;
    // Throughout the loop a stays inside the rim and b outside, so p and q must not be swapped.
    // Ten halvings shrink a 20 degree step to about 0.02 degrees, less than the rim band of about
    // 0.05 degrees.
    for (int i = 0; i < MAX_RIM_STEPS; ++i) {
        m = (a + b) / 2.0f;
        // The midpoint's direction is tested: unnormalised, a chord of a
        // track step (up to 20 degrees near the horizon) reads as farther
        // out than it is, and the track would end well inside the marker.
        const float length = m.length();
        if (!(length > 0.0f))
            break;
        const double e = QVector3D::dotProduct(c, m) / length;
        if (e > cIn)
            a = m;
        else if (e < cOut)
            b = m;
        else
            break;
    }
    const float length = m.length();
    if (!(length > 0.0f) || !std::isfinite(length))
        return p;
    return m / length;
}

IssPath::Drawing IssPath::draw(const std::vector<double>& times, const std::vector<QVector3D>& positions,
                               const QVector3D& issPosition, double nowMs)
{
    Drawing out;
    const std::size_t count = std::min(times.size(), positions.size());
    if (!isFinite(issPosition) || count < 2)
        return out;
    const double cIn = rimInside();
    const int total = static_cast<int>(count);
    out.pieces.reserve(count - 1);
    for (int i = 1; i < total; ++i) {
        QVector3D a = positions[i - 1];
        QVector3D b = positions[i];
        if (!isFinite(a) || !isFinite(b))
            continue;
        const bool aInside = QVector3D::dotProduct(issPosition, a) > cIn;
        const bool bInside = QVector3D::dotProduct(issPosition, b) > cIn;
        if (aInside && bInside)
            continue;
        if (aInside)
            a = getBestVector(issPosition, a, b);
        else if (bInside)
            b = getBestVector(issPosition, b, a);

        // A step that ends exactly at nowMs counts as past: with 91 samples, i = 30 is still blue
        // and i = 31 is the first orange one.
        const bool future = times[i] > nowMs;
        const std::uint32_t color = future ? FUTURE_COLOR : PAST_COLOR;
        if (future && !out.heading)
            out.heading = positions[i];

        float f = 1.0f;
        // With 91 samples the factor climbs from 2/25 at i = 1 to 1 at i = 24, holds until i = 66,
        // then falls from 24/25 at i = 67 to 1/25 at i = 90.
        if (i < TAPER_LENGTH)
            f = static_cast<float>(i + 1) / TAPER_LENGTH;
        else if (i > total - TAPER_LENGTH)
            f = static_cast<float>(total - i) / TAPER_LENGTH;

        // Both ends are pushed out by 2.5 % of the step, so neighbouring pieces overlap at their
        // joint instead of leaving a notch where the track bends.
        const QVector3D d = static_cast<float>(LENGTHENING) * (b - a);
        const QVector3D a2 = a - d;
        const QVector3D b2 = b + d;
        Piece piece;
        piece.sample = i;
        piece.outline = LineSegment {a2 * static_cast<float>(OUTLINE_RADIUS),
                                     b2 * static_cast<float>(OUTLINE_RADIUS),
                                     OUTLINE_COLOR,
                                     OUTLINE_COLOR,
                                     OUTLINE_WIDTH * f,
                                     OUTLINE_WIDTH * f};
        piece.line = LineSegment {a2 * static_cast<float>(INNER_LINE_RADIUS),
                                  b2 * static_cast<float>(INNER_LINE_RADIUS),
                                  color,
                                  color,
                                  INNER_LINE_WIDTH * f,
                                  INNER_LINE_WIDTH * f};
        out.pieces.push_back(piece);
    }
    // Without a drawn future step the ISS still heads toward its next sample.
    constexpr int NEXT_SAMPLE = 31;
    if (!out.heading && total > NEXT_SAMPLE && isFinite(positions[NEXT_SAMPLE]))
        out.heading = positions[NEXT_SAMPLE];
    return out;
}

QVector3D IssPath::markerUp(const std::optional<QVector3D>& heading, const QVector3D& issPosition)
{
    if (heading) {
        const QVector3D up = *heading - issPosition;
        // A heading equal to the ISS direction gives a zero vector, which defines no up direction.
        if (isFinite(up) && up.lengthSquared() > 0.0f)
            return up;
    }
    return QVector3D(0, 1, 0);
}

} // namespace sky
