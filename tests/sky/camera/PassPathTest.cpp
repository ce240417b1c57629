#include "sky/camera/PassPath.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using sky::PassPath;

astro::IssPass pass(double start, double end)
{
    astro::IssPass p;
    p.setStartTime(start);
    p.setEndTime(end);
    p.setHighPointTime((start + end) / 2);
    return p;
}

std::vector<QVector3D> arc(int count, double stepDeg)
{
    std::vector<QVector3D> out;
    for (int i = 0; i < count; ++i) {
        const double a = i * stepDeg * 3.14159265358979 / 180.0;
        out.emplace_back(static_cast<float>(std::sin(a)), 0.3f, static_cast<float>(std::cos(a)));
    }
    for (QVector3D& v : out)
        v.normalize();
    return out;
}

TEST(PassPath, ChoosesTheFirstPassOfAMinuteThatStartsHighEnough)
{
    const auto up = [](double) { return 10.0; };
    // 59 s never; the next pass of 61 s is taken.
    const std::vector<astro::IssPass> passes = {pass(0, 59000), pass(100000, 161000)};
    const auto chosen = PassPath::choosePass(passes, up);
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->getStartTime(), 100000);
    // Too low at its start, or without times: passed over.
    const auto low = [](double t) { return t < 50000 ? 1.9 : 2.0; };
    const std::vector<astro::IssPass> two = {pass(0, 300000), pass(60000, 400000)};
    EXPECT_EQ(PassPath::choosePass(two, low)->getStartTime(), 60000);
    EXPECT_FALSE(PassPath::choosePass({astro::IssPass()}, up));
    EXPECT_FALSE(PassPath::choosePass({}, up));
}

TEST(PassPath, SplineRunsThroughEverySampleOfAFiveAndAHalfMinutePass)
{
    const std::vector<double> times = PassPath::sampleTimes(0, 330000);
    ASSERT_EQ(times.size(), 7u);
    EXPECT_EQ(times[5], 300000);
    EXPECT_EQ(times[6], 330000);
    const std::vector<QVector3D> samples = arc(7, 10.0);
    const std::vector<QVector3D> curve = PassPath::catmullRomVector(samples);
    ASSERT_EQ(curve.size(), 128u);
    EXPECT_EQ(curve.front(), samples.front());
    EXPECT_EQ(curve.back(), samples.back());
    // Through every sample: some output point lies on each.
    for (const QVector3D& s : samples) {
        double best = 1e9;
        for (const QVector3D& q : curve)
            best = std::min(best, static_cast<double>((q - s).length()));
        EXPECT_LT(best, 0.02);
    }
    for (const QVector3D& q : curve)
        EXPECT_TRUE(std::isfinite(q.x()) && std::isfinite(q.y()) && std::isfinite(q.z()));
}

TEST(PassPath, AShortPassLiesOnTheChordAndNoIndexRunsPastTheEnd)
{
    EXPECT_EQ(PassPath::sampleTimes(0, 60000), (std::vector<double> {0, 60000}));
    EXPECT_EQ(PassPath::sampleTimes(0, 90000), (std::vector<double> {0, 60000, 90000}));
    EXPECT_EQ(PassPath::sampleTimes(0, 120000), (std::vector<double> {0, 60000, 120000}));
    // Start and end alone: the end points repeat as control points, the curve is the chord.
    const QVector3D a(0, 0, 1), b(1, 0, 0);
    const std::vector<QVector3D> curve = PassPath::catmullRomVector({a, b});
    ASSERT_EQ(curve.size(), 128u);
    float along = -1.0f;
    for (int j = 0; j < 128; ++j) {
        const QVector3D off = curve[j] - a;
        const float t = QVector3D::dotProduct(off, (b - a).normalized());
        EXPECT_NEAR((off - t * (b - a).normalized()).length(), 0.0, 1e-5) << j;
        EXPECT_GE(t, along) << j; // in order from start to end
        along = t;
    }
    // Sample counts where j·m/127 rounds up to m before j = 127.
    for (int m = 1; m < 300; ++m) {
        const std::vector<QVector3D> pts = arc(m + 1, 0.3);
        const auto c = PassPath::catmullRomVector(pts);
        ASSERT_EQ(c.size(), 128u);
        EXPECT_EQ(c.back(), pts.back()) << m;
    }
}

TEST(PassPath, ArrowHasAHeadOf200UnitsAtTheEndThenAShaftOf20)
{
    // 128 points along a 60-degree arc: about 1300 units of path.
    const std::vector<QVector3D> curve = PassPath::catmullRomVector(arc(7, 10.0));
    const auto segments = PassPath::arrowSegments(curve);
    ASSERT_GT(segments.size(), 127u);
    // Walked from the end: width 0 at the pass end, growing.
    EXPECT_FLOAT_EQ(segments.front().startThickness, 0.0f);
    EXPECT_NEAR((segments.front().start - curve.back() * 1250.0f).length(), 0.0, 1e-3);
    double covered = 0.0;
    bool sawBase = false;
    for (const auto& s : segments) {
        EXPECT_EQ(s.startColor, 0xF67616u);
        const double len = (s.end - s.start).length() / 1.025;
        if (covered < 200.0 - 1e-3) {
            EXPECT_NEAR(s.startThickness, 0.2 * covered, 1e-3);
            covered += len;
            EXPECT_NEAR(s.endThickness, 0.2 * std::min(covered, 200.0), 2e-3);
            if (std::abs(covered - 200.0) < 1e-3) {
                EXPECT_NEAR(s.endThickness, 40.0, 1e-3);
                sawBase = true;
            }
        } else {
            EXPECT_FLOAT_EQ(s.startThickness, 20.0f);
            EXPECT_FLOAT_EQ(s.endThickness, 20.0f);
        }
    }
    EXPECT_TRUE(sawBase);

    // A path shorter than the head is all head: 0.2 × its length at the start.
    const std::vector<QVector3D> shortCurve = PassPath::catmullRomVector(arc(2, 5.0));
    const auto head = PassPath::arrowSegments(shortCurve);
    const double length = (shortCurve.front() - shortCurve.back()).length() * 1250.0;
    ASSERT_LT(length, 200.0);
    EXPECT_NEAR(head.back().endThickness, 0.2 * length, 0.05);
    for (const auto& s : head)
        EXPECT_LT(s.endThickness, 40.0f);
}

TEST(PassPath, LabelsStandBeyondEachEndUpright)
{
    const std::vector<QVector3D> curve = PassPath::catmullRomVector(arc(7, 10.0));
    const PassPath::Label first = PassPath::startLabel(curve);
    const PassPath::Label last = PassPath::endLabel(curve);
    // 115 units from the anchor points at radius 1125, away from the path.
    EXPECT_NEAR((first.position - curve.front() * 1125.0f).length(), 115.0, 1e-2);
    EXPECT_NEAR((last.position - curve.back() * 1125.0f).length(), 115.0, 1e-2);
    const QVector3D travelAtEnd = (curve[127] - curve[126]).normalized();
    EXPECT_GT(QVector3D::dotProduct(last.position - curve.back() * 1125.0f, travelAtEnd), 0.0f);
    const QVector3D travelAtStart = (curve[1] - curve[0]).normalized();
    EXPECT_LT(QVector3D::dotProduct(first.position - curve.front() * 1125.0f, travelAtStart), 0.0f);
    EXPECT_GE(first.up.y(), 0.0f);
    EXPECT_GE(last.up.y(), 0.0f);
    // A path with no plane (all points the same): up stays +y.
    const std::vector<QVector3D> still(128, QVector3D(0, 0, 1));
    EXPECT_EQ(PassPath::startLabel(still).up, QVector3D(0, 1, 0));
    EXPECT_EQ(PassPath::endLabel(still).up, QVector3D(0, 1, 0));
}

} // namespace
