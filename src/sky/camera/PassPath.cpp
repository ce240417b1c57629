/*
 * Computes the geometry of a pass across the sky in stages that hold no state; the caller carries
 * each result to the next. choosePass picks the pass and sampleTimes gives its instants, which
 * then have to be turned into unit directions outside this class. catmullRomVector smooths those
 * directions into a curve, and arrowSegments and the two label functions read that curve. Order
 * matters throughout: the first point is the start of the pass and the last its end.
 */
#include "sky/camera/PassPath.h"

#include <algorithm>
#include <cmath>

namespace sky {

using platform::scene3d::LineSegment;

namespace {
bool finite(const QVector3D& v)
{
    return std::isfinite(v.x()) && std::isfinite(v.y()) && std::isfinite(v.z());
}

// The label's up axis: the plane's normal, turned to the upper side; +y
// where the cross product has no direction.
QVector3D upright(QVector3D n)
{
    // Neighbouring points that coincide or lie on one line through the origin span no plane, and
    // their cross product is close to zero.
    if (!finite(n) || n.lengthSquared() < 1e-12f)
        return QVector3D(0, 1, 0);
    // The sign of the normal depends on the direction of travel; without the flip, some passes
    // would have their labels upside down.
    if (n.y() < 0.0f)
        n = -n;
    return n;
}

// Gives the zero vector where there is no direction, so a label is then simply not shifted along
// the path.
QVector3D unit(const QVector3D& v)
{
    const float length = v.length();
    return (length > 0.0f && std::isfinite(length)) ? v / length : QVector3D(0, 0, 0);
}
} // namespace

// The order of the list decides, so it must run from early to late for the result to be the next
// pass.
std::optional<astro::IssPass> PassPath::choosePass(const std::vector<astro::IssPass>& passes,
                                                   const std::function<double(double)>& elevationAt)
{
    for (const astro::IssPass& pass : passes) {
        const double start = pass.getStartTime();
        const double end = pass.getEndTime();
        if (!std::isfinite(start) || !std::isfinite(end))
            continue;
        // The duration read as hours and minutes: its minutes part counts.
        const double minutes = std::fmod(std::floor((end - start) / 60000.0), 60.0);
        // 90 s gives 1 and is kept, 59 s gives 0 and is skipped. Exactly 60 minutes also gives 0
        // and is skipped. The negated comparison here and below rejects NaN as well.
        if (!(minutes >= 1.0))
            continue;
        if (!(elevationAt(start) >= MIN_START_ELEVATION))
            continue;
        return pass;
    }
    return std::nullopt;
}

std::vector<double> PassPath::sampleTimes(double startMs, double endMs)
{
    // Every whole minute from the start that lies before the end, then the end
    // itself: a pass of 5 min 30 s has samples at 0 to 5 minutes and its end.
    std::vector<double> times;
    if (!std::isfinite(startMs) || !std::isfinite(endMs))
        return times;
    // For 5.5 minutes this is 6: the loop adds minutes 1 to 5 and the end follows, 7 samples in
    // all. For exactly 5 minutes it is 5, the loop stops at minute 4, and the end is not doubled.
    const int steps = std::max(0, static_cast<int>(std::ceil((endMs - startMs) / SAMPLE_STEP)));
    times.reserve(static_cast<std::size_t>(steps) + 1);
    times.push_back(startMs);
    for (int k = 1; k < steps; ++k)
        times.push_back(startMs + k * SAMPLE_STEP);
    // An end that is not after the start repeats the start, so the curve still gets two points.
    if (endMs > startMs)
        times.push_back(endMs);
    else
        times.push_back(startMs);
    return times;
}

std::vector<QVector3D> PassPath::catmullRomVector(const std::vector<QVector3D>& points, int count)
{
    std::vector<QVector3D> out;
    if (points.empty() || count <= 0)
        return out;
    const int m = static_cast<int>(points.size()) - 1;
    out.reserve(static_cast<std::size_t>(count));
    if (m == 0) {
        out.assign(static_cast<std::size_t>(count), points[0]);
        return out;
    }
    // The outputs are evenly spaced in the parameter, not in distance: 7 samples and 128 outputs
    // give steps of 6/127, about 0.047 of a segment.
    const double step = count > 1 ? static_cast<double>(m) / (count - 1) : 0.0;
    for (int j = 0; j < count; ++j) {
        const double s = j * step;
        // j·m/(count − 1) may round past m: the segment index stays at m − 1.
        const int k = std::min(static_cast<int>(std::floor(s)), m - 1);
        const double t = s - k;
        if (t == 0.0) {
            out.push_back(points[k]);
            continue;
        }
        const int i0 = k == 0 ? k : k - 1;
        const int i1 = k;
        const int i2 = k + 1;
        const int i3 = k + 1 == m ? k + 1 : k + 2;
        // The weights sum to 1 and pass through the inputs; at t = 0.5 they are -0.0625, 0.5625,
        // 0.5625 and -0.0625. The blended points are not normalised again, so their length can
        // differ slightly from 1.
        const double w0 = t * (-0.5 + t * (1.0 - 0.5 * t));
        const double w1 = 1.0 + t * t * (-2.5 + 1.5 * t);
        const double w2 = t * (0.5 + t * (2.0 - 1.5 * t));
        const double w3 = 0.5 * t * t * (t - 1.0);
        out.push_back(static_cast<float>(w0) * points[i0] + static_cast<float>(w1) * points[i1] +
                      static_cast<float>(w2) * points[i2] + static_cast<float>(w3) * points[i3]);
    }
    // Replaces the computed last point, which rounding may have moved, with the exact input.
    if (count > 1)
        out.back() = points[m];
    return out;
}

std::vector<LineSegment> PassPath::arrowSegments(const std::vector<QVector3D>& curve)
{
    std::vector<LineSegment> segments;
    if (curve.size() < 2)
        return segments;
    // One bad point suppresses the whole arrow instead of leaving a gap in it.
    for (const QVector3D& p : curve)
        if (!finite(p))
            return segments;
    const float r = static_cast<float>(LINE_RADIUS);
    QVector3D last = curve.back() * r;
    double covered = 0.0;
    double w2 = 0.0;
    int i = static_cast<int>(curve.size()) - 2;
    segments.reserve(curve.size() + 1);
    while (i >= 0) {
        QVector3D p = curve[static_cast<std::size_t>(i)] * r;
        double w1;
        if (covered < HEAD_LENGTH) {
            const double d = (p - last).length();
            w1 = HEAD_FACTOR * covered;
            // With 190 units covered and the next point 25 away, the cut lies at 10/25 of the way
            // and the head ends 40 wide. Since i stays, the next round draws the remaining 15
            // units as shaft, 20 wide.
            if (covered + d > HEAD_LENGTH && d > 0.0) {
                // Cut at the head's base; the same point is taken again from the cut.
                p = last + (p - last) * static_cast<float>((HEAD_LENGTH - covered) / d);
                covered = HEAD_LENGTH;
            } else {
                covered += d;
                --i;
            }
            w2 = HEAD_FACTOR * covered;
        } else {
            w1 = w2 = LINE_WIDTH;
            --i;
        }
        LineSegment s;
        s.start = last;
        s.end = last + static_cast<float>(LENGTHENING) * (p - last);
        s.startColor = s.endColor = LINE_COLOR;
        s.startThickness = static_cast<float>(w1);
        s.endThickness = static_cast<float>(w2);
        segments.push_back(s);
        // Continues from the true point, not the lengthened end, so segments overlap at the joints
        // and the extra length does not add up.
        last = p;
    }
    return segments;
}

PassPath::Label PassPath::startLabel(const std::vector<QVector3D>& curve)
{
    if (curve.size() < 2)
        return {QVector3D(), QVector3D(0, 1, 0)};
    const QVector3D p0 = curve[0];
    const QVector3D n = QVector3D::crossProduct(curve[1], p0);
    // p0 × (next × p0) points from the start along the path, so subtracting it moves the label
    // before the start. With p0 on +x and the path heading to +z, the label stands at (1125, 0,
    // -115).
    const QVector3D t = unit(QVector3D::crossProduct(p0, n));
    return {p0 * static_cast<float>(LABEL_RADIUS) - t * static_cast<float>(LABEL_OFFSET), upright(n)};
}

PassPath::Label PassPath::endLabel(const std::vector<QVector3D>& curve)
{
    if (curve.size() < 2)
        return {QVector3D(), QVector3D(0, 1, 0)};
    const QVector3D pe = curve[curve.size() - 1];
    const QVector3D n = QVector3D::crossProduct(pe, curve[curve.size() - 2]);
    // Here the product points away from the previous point, so adding it moves the label beyond
    // the end.
    const QVector3D t = unit(QVector3D::crossProduct(pe, n));
    return {pe * static_cast<float>(LABEL_RADIUS) + t * static_cast<float>(LABEL_OFFSET), upright(n)};
}

} // namespace sky
