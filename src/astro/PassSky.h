#pragma once

#include "astro/Vector3.h"

#include <cstddef>
#include <limits>

namespace astro {

// What the pass search samples: the satellites' elevation and shadow as seen from one observer,
// and the Sun. GroundStation answers it from real orbits; tests answer it from synthetic curves.
// Satellites are numbered from 0; instants are ms since 1970 UTC.
class PassSky {
public:
    struct Sample {
        double elevationSine; // sine of the satellite's elevation above the observer's horizon
        double shadowValue;   // rad; the Sun's height above the Earth's limb seen from the satellite
    };

    virtual ~PassSky() = default;

    // Sine of the satellite's elevation.
    virtual double elevationSine(std::size_t satellite, double instant) const = 0;
    // The elevation sine (the same as elevationSine gives) and the shadow value for the
    // inertial Sun direction sunDirection.
    virtual Sample sample(std::size_t satellite, double instant, const Vector3& sunDirection) const = 0;
    // The Sun's elevation above the observer's horizon, rad.
    virtual double observerSunElevation(double instant) const = 0;
    // The inertial unit vector toward the Sun.
    virtual Vector3 sunDirection(double instant) const = 0;
    // The refinement step of the satellite's passes, ms.
    virtual double refinementStepMs(std::size_t satellite) const = 0;
    // A bound on how fast observerSunElevation changes, rad per ms; infinity when none is known.
    // The scan asks the Sun about an instant only when this bound leaves its side of the
    // daylight threshold open.
    virtual double maxSunElevationRate() const { return std::numeric_limits<double>::infinity(); }
};

} // namespace astro
