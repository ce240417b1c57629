#pragma once

#include "astro/Math2.h"

#include <cstdint>
#include <limits>
#include <string>

namespace astro {

// An immutable three-vector of 64-bit reals.
//
// The engine hands positions and directions to the rest of the app in this type. Units follow
// the use: kilometres for positions, km/s for velocities, unitless for directions. Frames:
// - inertial: z toward the north celestial pole, x toward the vernal equinox;
// - Earth-fixed: x toward longitude 0 on the equator, y toward 90° east, z toward the north pole
//   (an inertial vector turned by rotateAboutZAxis(-gha));
// - topocentric: x East, y North, z Up.
// For an Earth-fixed vector latitude() and longitude() are the geocentric latitude and the east
// longitude; for a topocentric one they are the elevation and the angle from East toward North.
//
// The magnitude, latitude and longitude are computed on their first use and kept: the pass search
// makes these objects in large numbers and often asks for one of them several times. The cache
// makes concurrent reads of one vector from several threads unsafe; the engine runs on one thread.
//
// Example: Vector3(3, 4, 0).magnitude() is 5 and its longitude() is atan2(4, 3) = 0.9273 rad.
class Vector3 {
public:
    explicit Vector3(double x = 0.0, double y = 0.0, double z = 0.0) : x_(x), y_(y), z_(z) {}

    // The unit vector at angle azimuth (radians, from x toward y) and angle elevation (radians,
    // above the x-y plane): (cos a cos e, sin a cos e, sin e). Called with (longitude, latitude)
    // and with (right ascension, declination).
    static Vector3 byAzimuthElevation(double azimuth, double elevation);

    double x() const { return x_; }
    double y() const { return y_; }
    double z() const { return z_; }

    // x² + y² + z², computed on every call.
    double magnitudeSquared() const;
    // The length, kept after the first call.
    double magnitude() const;
    // asin(z / magnitude) in radians, -π/2..π/2; not a number for the zero vector. Kept.
    double latitude() const;
    // atan2(y, x) in radians, -π..π. Kept.
    double longitude() const;

    Vector3 scale(double k) const;
    // scale(1 / magnitude): the zero vector gives components that are not numbers.
    Vector3 normalize() const;
    Vector3 add(const Vector3& v) const;
    Vector3 subtract(const Vector3& v) const;
    // Right-handed rotations by angle radians about the x and z axes: a positive angle turns
    // counter-clockwise when looking down the axis toward the origin.
    Vector3 rotateAboutXAxis(double angle) const;
    Vector3 rotateAboutZAxis(double angle) const;
    // rotateAboutZAxis by the angle whose sine and cosine are given.
    Vector3 rotateAboutZAxis(const Math2::SinCos& angle) const;
    double dotProduct(const Vector3& v) const;
    Vector3 vectorProduct(const Vector3& v) const;
    // x, y or z for index 0, 1, 2; not a number for any other index.
    double getElement(int index) const;
    // The angle in radians (0..π) between this vector and v; 0 when either has length 0.
    double angleBetween(const Vector3& v) const;
    // The compass azimuth in degrees (0..360, clockwise from North) of a topocentric vector.
    double azimuthInDegrees() const;
    // The latitude in degrees: the elevation of a topocentric vector.
    double elevationInDegrees() const;
    // A diagnostic text of the components and the derived values; never shown to the user.
    std::string toString() const;

private:
    enum CachedValue : std::uint8_t {
        MAGNITUDE = 1,
        LATITUDE = 2,
        LONGITUDE = 4,
    };

    double x_;
    double y_;
    double z_;
    // Derived values, not a number until computed; `cached_` flags which ones are set, so that a
    // value that truly is not a number is still computed only once.
    mutable double magnitude_ = std::numeric_limits<double>::quiet_NaN();
    mutable double latitude_ = std::numeric_limits<double>::quiet_NaN();
    mutable double longitude_ = std::numeric_limits<double>::quiet_NaN();
    mutable std::uint8_t cached_ = 0;
};

} // namespace astro
