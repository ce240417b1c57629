#pragma once

#include "astro/IssPass.h"

#include <string>
#include <vector>

namespace sky {

// The three questions the pass list asks the astronomy bridge, with its units and argument
// orders: instants in ms since 1970 UTC, the observer in degrees, the element set as its 138
// characters. The app answers them with the real engine (AstroPassBridge); tests answer them
// from scripts.
class PassBridge {
public:
    virtual ~PassBridge() = default;
    // The visible passes in [from, to), in time order.
    virtual std::vector<astro::IssPass> computeISSPasses(const std::string& tle, double from, double to, double lat,
                                                         double lng) = 0;
    // The ISS's elevation above the observer's horizon at the instant, degrees.
    virtual double getHorizonHeight(double instant, const std::string& tle, double lat, double lng) = 0;
    // The compass point ("N" ... "NNW") of the ISS's azimuth at the instant.
    virtual std::string getIssDirection(double instant, const std::string& tle, double lat, double lng) = 0;
};

} // namespace sky
