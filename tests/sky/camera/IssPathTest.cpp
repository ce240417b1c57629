#include "sky/camera/IssPath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using sky::IssPath;

constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// A track along the equator of the sky sphere: sample i at i degrees east of the ISS.
std::vector<QVector3D> arc(int count, double stepDeg, double startDeg)
{
    std::vector<QVector3D> out;
    for (int i = 0; i < count; ++i) {
        const double a = (startDeg + i * stepDeg) * 3.14159265358979 / 180.0;
        out.emplace_back(static_cast<float>(std::sin(a)), 0.0f, static_cast<float>(std::cos(a)));
    }
    return out;
}

TEST(IssPath, SamplesSpanHalfAnHourBackAndAnHourAhead)
{
    const std::vector<double> times = IssPath::sampleTimes(1356109800000.0);
    ASSERT_EQ(times.size(), 91u);
    EXPECT_EQ(times.front(), 1356109800000.0 - 1800000.0);
    EXPECT_EQ(times[30], 1356109800000.0);
    EXPECT_EQ(times.back(), 1356109800000.0 + 3600000.0);
    EXPECT_NEAR(IssPath::rimInside(), 0.987781, 1e-6);
    EXPECT_NEAR(IssPath::rimOutside(), 0.987645, 1e-6);
}

TEST(IssPath, RimPointLiesOnTheRimAndNeverDividesByZero)
{
    const QVector3D c(0, 0, 1);
    // Samples a minute apart on the track lie about 4 degrees apart.
    const QVector3D inside = QVector3D(0.12f, 0, 1).normalized();
    const QVector3D outside = QVector3D(0.19f, 0, 1).normalized();
    const QVector3D rim = IssPath::getBestVector(c, inside, outside);
    EXPECT_NEAR(rim.length(), 1.0, 1e-5);
    const double e = QVector3D::dotProduct(c, rim);
    EXPECT_GT(e, 0.9870);
    EXPECT_LT(e, 0.9885);
    // Opposite points: the midpoint has no length; the inside point stands.
    const QVector3D degenerate = IssPath::getBestVector(c, c, -c);
    EXPECT_TRUE(IssPath::isFinite(degenerate));
    EXPECT_EQ(degenerate, c);
}

TEST(IssPath, TrackStopsAtTheMarkerAndHeadsToTheNextSample)
{
    // 91 samples, one degree apart, the ISS at sample 30.
    std::vector<double> times = IssPath::sampleTimes(0.0);
    const std::vector<QVector3D> positions = arc(91, 1.0, -30.0);
    const QVector3D iss = positions[30];
    const IssPath::Drawing d = IssPath::draw(times, positions, iss, 0.0);
    // The marker's radius is about 9 degrees: steps 22..39 partly inside, 22+..38 dropped.
    for (const IssPath::Piece& p : d.pieces) {
        const QVector3D a = (p.line.start / 1250.0f).normalized();
        const QVector3D b = (p.line.end / 1250.0f).normalized();
        // Lengthened by 2.5 % each way, the ends reach at most a little into the rim.
        EXPECT_LT(QVector3D::dotProduct(iss, a), IssPath::rimInside() + 2e-4) << p.sample;
        EXPECT_LT(QVector3D::dotProduct(iss, b), IssPath::rimInside() + 2e-4) << p.sample;
    }
    EXPECT_LT(d.pieces.size(), 90u);
    ASSERT_TRUE(d.heading);
    // The first orange step drawn ends beyond the marker: that sample is the heading.
    int firstFuture = -1;
    for (const IssPath::Piece& p : d.pieces)
        if (times[p.sample] > 0.0) {
            firstFuture = p.sample;
            break;
        }
    ASSERT_GT(firstFuture, 31);
    EXPECT_EQ(*d.heading, positions[firstFuture]);
    EXPECT_NE(IssPath::markerUp(d.heading, iss), QVector3D(0, 1, 0));
}

TEST(IssPath, WithoutOrbitOrFutureStepsNothingBreaks)
{
    const std::vector<double> times = IssPath::sampleTimes(0.0);
    std::vector<QVector3D> positions(91, QVector3D(NaN, NaN, NaN));
    EXPECT_TRUE(IssPath::draw(times, positions, QVector3D(NaN, NaN, NaN), 0.0).pieces.empty());
    // Every future sample inside the marker: no orange step, heading at sample 31.
    positions = arc(91, 0.01, 0.0);
    const IssPath::Drawing d = IssPath::draw(times, positions, positions[30], 0.0);
    EXPECT_TRUE(d.pieces.empty());
    ASSERT_TRUE(d.heading);
    EXPECT_EQ(*d.heading, positions[31]);
    // A heading on the ISS itself gives no direction: up stays +y.
    EXPECT_EQ(IssPath::markerUp(positions[30], positions[30]), QVector3D(0, 1, 0));
    EXPECT_EQ(IssPath::markerUp(std::nullopt, positions[30]), QVector3D(0, 1, 0));
}

} // namespace
