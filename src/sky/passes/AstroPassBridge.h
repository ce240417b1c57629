#pragma once

#include "sky/passes/PassBridge.h"

namespace astro {
class AstroLibExtensionInterface;
}

namespace sky {

// The pass list's questions answered by the app's astronomy bridge (held by reference: the
// data model's bridge outlives every page).
class AstroPassBridge : public PassBridge {
public:
    explicit AstroPassBridge(astro::AstroLibExtensionInterface& astroLib);

    std::vector<astro::IssPass> computeISSPasses(const std::string& tle, double from, double to, double lat,
                                                 double lng) override;
    double getHorizonHeight(double instant, const std::string& tle, double lat, double lng) override;
    std::string getIssDirection(double instant, const std::string& tle, double lat, double lng) override;

private:
    astro::AstroLibExtensionInterface& astroLib_;
};

} // namespace sky
