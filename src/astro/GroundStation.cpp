#include "astro/GroundStation.h"

#include "astro/Earth.h"
#include "astro/Math2.h"
#include "astro/Pass.h"
#include "astro/PassSearch.h"
#include "astro/PassSky.h"
#include "astro/SGP8Orbit.h"
#include "astro/Satellite.h"
#include "astro/Sun.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace astro {

namespace {

constexpr double FLATTENING = 0.003352813177896914;

// asin of a quotient that rounding may have carried just past ±1.
double safeAsin(double x)
{
    return std::asin(std::clamp(x, -1.0, 1.0));
}

// The turn that takes inertial vectors into the Earth-fixed frame at instant: the sine and cosine
// of -gha.
Math2::SinCos earthTurn(double instant)
{
    return Math2::sinCos(-Earth::gha(instant));
}

// The sine of the elevation of a satellite at inertial position (km) above the horizon of
// station, the Earth turned by turn: the scalar product of the Earth-fixed difference with the
// zenith divided by its length (one division, rather than three products by a rounded
// reciprocal in normalising it first).
double elevationSineFrom(const GroundStation& station, const Math2::SinCos& turn, const Vector3& position)
{
    const Vector3 relative = position.rotateAboutZAxis(turn).subtract(station.getPositionVector());
    return relative.dotProduct(station.getZenithVector()) / relative.magnitude();
}

// The pass search's view of real orbits from one station.
class StationSky final : public PassSky {
public:
    StationSky(const GroundStation& station, const std::vector<Satellite>& satellites)
        : station_(station),
          satellites_(satellites)
    {
        steps_.reserve(satellites.size());
        for (const Satellite& satellite : satellites) {
            const SGP8Orbit& orbit = satellite.getOrbit();
            steps_.push_back(1000.0 * PassSearch::stepSeconds(orbit.getPeriod(), orbit.getRoughPerigeeHeight()));
        }
    }

    double elevationSine(std::size_t satellite, double instant) const override
    {
        return station_.getElevSine(satellites_[satellite].getOrbit(), instant);
    }

    Sample sample(std::size_t satellite, double instant, const Vector3& sun) const override
    {
        // The Earth's turn first: its chain of divisions runs while the propagation is under way.
        const Math2::SinCos turn = earthTurn(instant);
        const Vector3 position = satellites_[satellite].getOrbit().GetPos(instant);
        return {elevationSineFrom(station_, turn, position), GroundStation::getSunElev(position, sun)};
    }

    double observerSunElevation(double instant) const override { return station_.getSunElevByTime(instant); }

    Vector3 sunDirection(double instant) const override { return Sun::getRoughPos(instant); }

    double refinementStepMs(std::size_t satellite) const override { return steps_[satellite]; }

    // The observer's Sun moves across the sky no faster than the Earth turns (7.2921e-5 rad/s)
    // plus the Sun's own way along the ecliptic (about 2e-7 rad/s): 7.35e-5 rad/s bounds both.
    double maxSunElevationRate() const override { return 7.35e-8; }

private:
    const GroundStation& station_;
    const std::vector<Satellite>& satellites_;
    std::vector<double> steps_;
};

} // namespace

GroundStation::GroundStation(double latitudeDeg, double longitudeDeg, double altitudeM)
    : latitude_(latitudeDeg * Math2::DEGREES_TO_RADIANS),
      longitude_(longitudeDeg * Math2::DEGREES_TO_RADIANS)
{
    const double sinLat = std::sin(latitude_);
    const double cosLat = std::cos(latitude_);
    const double sinLng = std::sin(longitude_);
    const double cosLng = std::cos(longitude_);
    const double e2 = FLATTENING * (2.0 - FLATTENING);
    const double n = (Earth::RADIUS + altitudeM * 0.001) / std::sqrt(1.0 - e2 * sinLat * sinLat);
    const double xy = n * cosLat;
    position_ = Vector3(xy * cosLng, xy * sinLng, n * (1.0 - e2) * sinLat);
    zenith_ = Vector3(cosLat * cosLng, cosLat * sinLng, sinLat);
    geoToTopo_ = Matrix(-sinLng, cosLng, 0.0, -sinLat * cosLng, -sinLat * sinLng, cosLat, cosLat * cosLng,
                        cosLat * sinLng, sinLat);
}

Vector3 GroundStation::relativePosition(double instant, const Vector3& position) const
{
    return position.rotateAboutZAxis(-Earth::gha(instant)).subtract(position_);
}

Vector3 GroundStation::convertGeocentricToTopocentricPos(double instant, const Vector3& position) const
{
    return geoToTopo_.multiplyVector(relativePosition(instant, position));
}

double GroundStation::getElevSine(const SGP8Orbit& orbit, double instant) const
{
    const Math2::SinCos turn = earthTurn(instant);
    return elevationSineFrom(*this, turn, orbit.GetPos(instant));
}

double GroundStation::getSatElev(const SGP8Orbit& orbit, double instant) const
{
    return safeAsin(getElevSine(orbit, instant));
}

double GroundStation::getSunElev(const Vector3& position, const Vector3& sun)
{
    return std::numbers::pi - safeAsin(Earth::RADIUS / position.magnitude()) - sun.angleBetween(position);
}

double GroundStation::getSunElevByTime(double instant) const
{
    const Vector3 sun = Sun::getRoughPos(instant).rotateAboutZAxis(-Earth::gha(instant));
    return safeAsin(sun.dotProduct(zenith_));
}

std::optional<std::vector<Pass>> GroundStation::computePasses(const std::vector<Satellite>& satellites, double from,
                                                              double to, const PassCriteria& criteria) const
{
    if (satellites.empty()) {
        return std::nullopt;
    }
    const StationSky sky(*this, satellites);
    std::vector<Pass> passes;
    for (const PassSearch::Found& found : PassSearch::search(sky, satellites.size(), from, to, criteria)) {
        passes.emplace_back(*this, satellites[found.satellite], found.times);
    }
    return passes;
}

} // namespace astro
