#pragma once

// A sky for the pass search made of scripted curves: each satellite's elevation in degrees and
// shadow value in radians as functions of the instant (ms), and the observer's Sun elevation.
// It records where the scan looked, so that tests can check the step and skip rules.

#include "astro/PassSky.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <numbers>
#include <vector>

namespace astro::test {

class ScriptedSky : public PassSky {
public:
    using Curve = std::function<double(double)>;

    struct Satellite {
        Curve elevationDeg;
        Curve shadowValue = [](double) { return 1.0; }; // lit
        double stepMs = 15000.0;
    };

    std::vector<Satellite> satellites;
    Curve sunElevationRad = [](double) { return -0.5; }; // dark
    // Grid instants (whole multiples of 5 minutes after gridOrigin) at which an elevation sine
    // was asked for, in order, without repeats.
    mutable std::vector<double> gridQueries;
    double gridOrigin = 0.0;
    mutable int sunQueries = 0;
    mutable int shadowQueries = 0;
    // What maxSunElevationRate answers, rad per ms; by default no bound is known.
    double sunElevationRate = std::numeric_limits<double>::infinity();

    double elevationSine(std::size_t satellite, double instant) const override
    {
        const double offset = instant - gridOrigin;
        if (std::fmod(offset, 300000.0) == 0.0 && (gridQueries.empty() || gridQueries.back() != instant)) {
            gridQueries.push_back(instant);
        }
        return std::sin(satellites[satellite].elevationDeg(instant) * std::numbers::pi / 180.0);
    }

    Sample sample(std::size_t satellite, double instant, const Vector3&) const override
    {
        ++shadowQueries;
        return {std::sin(satellites[satellite].elevationDeg(instant) * std::numbers::pi / 180.0),
                satellites[satellite].shadowValue(instant)};
    }

    double observerSunElevation(double instant) const override
    {
        ++sunQueries;
        return sunElevationRad(instant);
    }

    Vector3 sunDirection(double) const override { return Vector3(1.0, 0.0, 0.0); }

    double refinementStepMs(std::size_t satellite) const override { return satellites[satellite].stepMs; }

    double maxSunElevationRate() const override { return sunElevationRate; }
};

// A pass whose elevation (degrees) is a parabola in time peaking at peakDeg at centreMs and
// above the horizon for halfWidthMin minutes on each side; it stays at -25° below that, where
// the scan neither skips nor refines.
inline ScriptedSky::Curve parabolicPass(double centreMs, double peakDeg, double halfWidthMin = 6.0)
{
    return [=](double t) {
        const double minutes = (t - centreMs) / 60000.0;
        return std::max(-25.0, peakDeg * (1.0 - minutes * minutes / (halfWidthMin * halfWidthMin)));
    };
}

// Minutes from the centre of parabolicPass at which it crosses elevation deg.
inline double parabolaCrossingMin(double peakDeg, double deg, double halfWidthMin = 6.0)
{
    return halfWidthMin * std::sqrt(1.0 - deg / peakDeg);
}

} // namespace astro::test
