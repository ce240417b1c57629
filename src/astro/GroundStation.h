#pragma once

#include "astro/Matrix.h"
#include "astro/PassCriteria.h"
#include "astro/Vector3.h"

#include <optional>
#include <vector>

namespace astro {

class Pass;
class Satellite;
class SGP8Orbit;

// The observer: a point on the Earth's ellipsoid (equatorial radius 6378.14 km, flattening
// 1/298.257) with its topocentric frame (x East, y North, z Up). Immutable.
//
// Instants are ms since 1970 UTC; satellite positions are inertial km (SGP8Orbit).
//
// Example: GroundStation(0, 0, 0).getPositionVector() is (6378.14, 0, 0) km.
class GroundStation {
public:
    // Geodetic latitude and east longitude in degrees, altitude in metres.
    GroundStation(double latitudeDeg, double longitudeDeg, double altitudeM);

    // Geodetic latitude and east longitude, radians.
    double latitude() const { return latitude_; }
    double longitude() const { return longitude_; }
    // The station's position in the Earth-fixed frame, km.
    const Vector3& getPositionVector() const { return position_; }
    // The unit normal of the ellipsoid at the station, Earth-fixed.
    const Vector3& getZenithVector() const { return zenith_; }
    // Earth-fixed to topocentric: rows East, North, Up.
    const Matrix& getGeographicToTopocentricMatrix() const { return geoToTopo_; }

    // The satellite at inertial position (km) seen from the station at instant: (East, North,
    // Up) in km.
    Vector3 convertGeocentricToTopocentricPos(double instant, const Vector3& position) const;
    // Sine of the elevation of the orbit's satellite at instant.
    double getElevSine(const SGP8Orbit& orbit, double instant) const;
    // Elevation of the orbit's satellite at instant, radians.
    double getSatElev(const SGP8Orbit& orbit, double instant) const;
    // The Sun's height above the Earth's limb seen from a satellite at inertial position (km),
    // for the inertial Sun direction sun, radians: below 0 the satellite is in the Earth's shadow
    // (a sphere of 6378.14 km, the Sun a point at infinity).
    static double getSunElev(const Vector3& position, const Vector3& sun);
    // The Sun's geocentric elevation above the station's horizon at instant, radians, without
    // refraction.
    double getSunElevByTime(double instant) const;

    // The visible passes of satellites in [from, to) in the order found; no list for an empty
    // satellite list, an empty list for a window that is empty or not finite. See PassSearch for
    // the rules.
    std::optional<std::vector<Pass>> computePasses(const std::vector<Satellite>& satellites, double from, double to,
                                                   const PassCriteria& criteria) const;

private:
    // The satellite's Earth-fixed position minus the station's, km.
    Vector3 relativePosition(double instant, const Vector3& position) const;

    double latitude_;
    double longitude_;
    Vector3 position_;
    Vector3 zenith_;
    Matrix geoToTopo_;
};

} // namespace astro
