#include "app/data/Iss.h"

#include "app/data/UserData.h"
#include "platform/Runtime.h"
#include "platform/core/Error.h"

#include <cmath>
#include <cstdint>

namespace app {

Iss::Iss(std::shared_ptr<UserData> userData, std::shared_ptr<astro::AstroLibExtensionInterface> astroLib)
    : userData_(std::move(userData)),
      astroLib_(std::move(astroLib)),
      instant_(std::floor(platform::Runtime::instance().now()))
{
    if (!userData_ || !astroLib_)
        throw platform::Error(QStringLiteral("[Iss] needs the settings store and the astronomy bridge"));
}

void Iss::setCurrentTime(std::optional<double> instantMs)
{
    if (instantMs)
        setCurrentTimestamp(*instantMs);
}

void Iss::setCurrentTimestamp(double instantMs)
{
    // Instants are whole milliseconds; the runtime clock may hold fractions of one.
    const double wholeMs = std::floor(instantMs);
    if (std::isnan(wholeMs) || wholeMs == instant_)
        return;
    instant_ = wholeMs;
    invalidate();
}

void Iss::setNumPastDates(unsigned count)
{
    if (count == numPastDates_)
        return;
    numPastDates_ = count;
    invalidate();
}

void Iss::setNumFutureDates(unsigned count)
{
    if (count == numFutureDates_)
        return;
    numFutureDates_ = count;
    invalidate();
}

void Iss::invalidate()
{
    orbit_.reset();
    orbitLatLng_.reset();
    height_ = 0.0;
    speed_ = 0.0;
}

std::string Iss::tle() const
{
    return userData_->issTle().toStdString();
}

const std::vector<astro::Vector3>& Iss::orbit()
{
    if (!orbit_) {
        std::vector<double> instants;
        instants.reserve(numPastDates_ + numFutureDates_ + 1);
        const auto past = static_cast<std::int64_t>(numPastDates_);
        const auto future = static_cast<std::int64_t>(numFutureDates_);
        for (std::int64_t k = -past; k <= future; ++k)
            instants.push_back(instant_ + static_cast<double>(k) * SAMPLE_MS);
        ++bridgeCalls_;
        orbit_ = astroLib_->getGeocentricISSPosition(tle(), instants);
    }
    return *orbit_;
}

const std::vector<astro::LatLng>& Iss::orbitLatLng()
{
    if (!orbitLatLng_) {
        const std::vector<astro::Vector3>& track = orbit();
        std::vector<astro::LatLng> ground;
        ground.reserve(track.size());
        for (const astro::Vector3& position : track)
            ground.push_back(astro::LatLng::createFromVector3(position));
        orbitLatLng_ = std::move(ground);
    }
    return *orbitLatLng_;
}

std::optional<astro::Vector3> Iss::currentPosition()
{
    const std::vector<astro::Vector3>& track = orbit();
    if (track.size() <= numPastDates_)
        return std::nullopt;
    const astro::Vector3& position = track[numPastDates_];
    if (!std::isfinite(position.x()) || !std::isfinite(position.y()) || !std::isfinite(position.z()))
        return std::nullopt;
    return position;
}

std::optional<astro::LatLng> Iss::currentLatLng()
{
    const std::vector<astro::LatLng>& ground = orbitLatLng();
    if (ground.size() <= numPastDates_ || !ground[numPastDates_].isValid())
        return std::nullopt;
    return ground[numPastDates_];
}

double Iss::height()
{
    if (height_ == 0.0 || std::isnan(height_)) {
        ++bridgeCalls_;
        height_ = astroLib_->getIssHeight(instant_, tle());
    }
    return height_;
}

double Iss::speed()
{
    if (speed_ == 0.0 || std::isnan(speed_)) {
        ++bridgeCalls_;
        speed_ = astroLib_->getIssSpeed(instant_, tle());
    }
    return speed_;
}

} // namespace app
