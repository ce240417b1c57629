#include "astro/Vector3.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>

namespace astro {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double RADIANS_TO_DEGREES = 180.0 / 3.14159265358979323846;

} // namespace

Vector3 Vector3::byAzimuthElevation(double azimuth, double elevation)
{
    const double cosElevation = std::cos(elevation);
    return Vector3(std::cos(azimuth) * cosElevation, std::sin(azimuth) * cosElevation, std::sin(elevation));
}

double Vector3::magnitudeSquared() const
{
    return x_ * x_ + y_ * y_ + z_ * z_;
}

double Vector3::magnitude() const
{
    if ((cached_ & MAGNITUDE) == 0) {
        magnitude_ = std::sqrt(magnitudeSquared());
        cached_ |= MAGNITUDE;
    }
    return magnitude_;
}

double Vector3::latitude() const
{
    if ((cached_ & LATITUDE) == 0) {
        latitude_ = std::asin(z_ / magnitude());
        cached_ |= LATITUDE;
    }
    return latitude_;
}

double Vector3::longitude() const
{
    if ((cached_ & LONGITUDE) == 0) {
        longitude_ = std::atan2(y_, x_);
        cached_ |= LONGITUDE;
    }
    return longitude_;
}

Vector3 Vector3::scale(double k) const
{
    return Vector3(k * x_, k * y_, k * z_);
}

Vector3 Vector3::normalize() const
{
    return scale(1.0 / magnitude());
}

Vector3 Vector3::add(const Vector3& v) const
{
    return Vector3(x_ + v.x_, y_ + v.y_, z_ + v.z_);
}

Vector3 Vector3::subtract(const Vector3& v) const
{
    return Vector3(x_ - v.x_, y_ - v.y_, z_ - v.z_);
}

Vector3 Vector3::rotateAboutXAxis(double angle) const
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return Vector3(x_, c * y_ - s * z_, s * y_ + c * z_);
}

Vector3 Vector3::rotateAboutZAxis(double angle) const
{
    // The pass search turns every sample by the Greenwich hour angle: the engine's own sine and
    // cosine (within an ulp) at a fraction of the library's cost.
    return rotateAboutZAxis(Math2::sinCos(angle));
}

Vector3 Vector3::rotateAboutZAxis(const Math2::SinCos& angle) const
{
    const double c = angle.cos;
    const double s = angle.sin;
    return Vector3(c * x_ - s * y_, s * x_ + c * y_, z_);
}

double Vector3::dotProduct(const Vector3& v) const
{
    return x_ * v.x_ + y_ * v.y_ + z_ * v.z_;
}

Vector3 Vector3::vectorProduct(const Vector3& v) const
{
    return Vector3(y_ * v.z_ - z_ * v.y_, z_ * v.x_ - x_ * v.z_, x_ * v.y_ - y_ * v.x_);
}

double Vector3::getElement(int index) const
{
    switch (index) {
    case 0:
        return x_;
    case 1:
        return y_;
    case 2:
        return z_;
    default:
        return NOT_A_NUMBER;
    }
}

double Vector3::angleBetween(const Vector3& v) const
{
    const double lengths = magnitude() * v.magnitude();
    if (lengths == 0.0) {
        return 0.0;
    }
    // Rounding can carry the cosine of (anti)parallel vectors just past ±1; clamping keeps the
    // angle at 0 or π there instead of failing. A cosine that is not a number stays one.
    const double cosine = dotProduct(v) / lengths;
    if (std::isnan(cosine)) {
        return cosine;
    }
    return std::acos(std::clamp(cosine, -1.0, 1.0));
}

double Vector3::azimuthInDegrees() const
{
    const double azimuth = 90.0 - longitude() * RADIANS_TO_DEGREES;
    return azimuth < 0.0 ? azimuth + 360.0 : azimuth;
}

double Vector3::elevationInDegrees() const
{
    return latitude() * RADIANS_TO_DEGREES;
}

std::string Vector3::toString() const
{
    std::ostringstream text;
    text.precision(17);
    text << "Vector3(x=" << x_ << ", y=" << y_ << ", z=" << z_ << "; magnitude=" << magnitude()
         << ", latitude=" << latitude() << " rad, longitude=" << longitude() << " rad)";
    return text.str();
}

} // namespace astro
