/*
 * Hands each question to the astronomy object with the arguments in the order they came and
 * returns the answer unchanged, with no check or cache. Times and coordinates are all plain
 * doubles, so a swapped pair would still compile.
 */
#include "sky/passes/AstroPassBridge.h"

#include "astro/AstroLibExtensionInterface.h"

namespace sky {

AstroPassBridge::AstroPassBridge(astro::AstroLibExtensionInterface& astroLib) : astroLib_(astroLib) {}

std::vector<astro::IssPass> AstroPassBridge::computeISSPasses(const std::string& tle, double from, double to,
                                                              double lat, double lng)
{
    return astroLib_.computeISSPasses(tle, from, to, lat, lng);
}

double AstroPassBridge::getHorizonHeight(double instant, const std::string& tle, double lat, double lng)
{
    return astroLib_.getHorizonHeight(instant, tle, lat, lng);
}

std::string AstroPassBridge::getIssDirection(double instant, const std::string& tle, double lat, double lng)
{
    return astroLib_.getIssDirection(instant, tle, lat, lng);
}

} // namespace sky
