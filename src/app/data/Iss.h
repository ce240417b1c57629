#pragma once

#include "astro/AstroLibExtensionInterface.h"
#include "astro/LatLng.h"
#include "astro/Vector3.h"
#include "platform/events/EventDispatcher.h"

#include <memory>
#include <optional>
#include <vector>

namespace app {

class UserData;

// The ISS at one chosen instant: its track sampled once a minute from numPastDates
// minutes before to numFutureDates minutes after the instant (sample numPastDates is the
// instant itself), as Earth-fixed positions (km) and as a ground track, and its height
// and speed there. Everything is asked of the astronomy bridge with the settings' element
// set on first read and kept until the instant or a count changes; a new element set
// counts from the next change. A height or speed of 0 (or not a number) is asked again.
class Iss : public platform::EventDispatcher {
public:
    static constexpr double SAMPLE_MS = 60000.0;

    // The instant starts as the runtime's now. Instants are whole milliseconds: a
    // written instant drops its fraction (10.75 is the instant 10).
    Iss(std::shared_ptr<UserData> userData, std::shared_ptr<astro::AstroLibExtensionInterface> astroLib);

    // The instant, ms since 1970 UTC (a copy). A write of none or of the same instant is
    // ignored; any other drops the caches.
    double currentTime() const { return instant_; }
    void setCurrentTime(std::optional<double> instantMs);
    double currentTimestamp() const { return instant_; }
    // Ignored when not a number or the same instant (to the millisecond).
    void setCurrentTimestamp(double instantMs);

    unsigned numPastDates() const { return numPastDates_; }
    void setNumPastDates(unsigned count);
    unsigned numFutureDates() const { return numFutureDates_; }
    void setNumFutureDates(unsigned count);

    const std::vector<astro::Vector3>& orbit();
    const std::vector<astro::LatLng>& orbitLatLng();
    // The sample at the instant; nothing when the track is too short or the sample is no
    // position (a bad element set gives positions that are not numbers).
    std::optional<astro::Vector3> currentPosition();
    std::optional<astro::LatLng> currentLatLng();
    // km above a sphere of 6378.14 km, and km/s (inertial), at the instant.
    double height();
    double speed();

    // How often this state has asked the bridge so far (the caches' cost).
    int bridgeCalls() const { return bridgeCalls_; }

private:
    void invalidate();
    std::string tle() const;

    std::shared_ptr<UserData> userData_;
    std::shared_ptr<astro::AstroLibExtensionInterface> astroLib_;
    double instant_;
    unsigned numPastDates_ = 30;
    unsigned numFutureDates_ = 90;
    std::optional<std::vector<astro::Vector3>> orbit_;
    std::optional<std::vector<astro::LatLng>> orbitLatLng_;
    double height_ = 0.0;
    double speed_ = 0.0;
    int bridgeCalls_ = 0;
};

} // namespace app
