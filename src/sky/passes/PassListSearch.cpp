/*
 * Walks consecutive windows of WINDOW_MS, starting START_DELAY_MS after the given time, and
 * collects passes that are long and high enough until LIST_LENGTH rows are found, so later windows
 * are computed only when needed.
 */
#include "sky/passes/PassListSearch.h"

#include "sky/passes/PassBridge.h"

namespace sky {

std::vector<PassListSearch::Row> PassListSearch::search(PassBridge& bridge, const std::string& tle, double lat,
                                                        double lng, double nowMs)
{
    std::vector<Row> rows;
    const double t0 = nowMs + START_DELAY_MS;
    for (int k = 0; k < WEEKS_TO_LOOK_AHEAD; ++k) {
        const double from = t0 + k * WINDOW_MS;
        for (const astro::IssPass& pass : bridge.computeISSPasses(tle, from, from + WINDOW_MS, lat, lng)) {
            const double height = bridge.getHorizonHeight(pass.getHighPointTime(), tle, lat, lng);
            const double minutes = (pass.getEndTime() - pass.getStartTime()) / 60000.0;
            // Both limits are inclusive. The negated form also drops a pass whose height is NaN,
            // and the direction is asked only for passes that stay.
            if (!(minutes >= MIN_MINUTES && height >= MIN_HEIGHT_DEG))
                continue;
            const std::string direction = bridge.getIssDirection(pass.getStartTime(), tle, lat, lng);
            rows.push_back({pass, height, QString::fromStdString(direction)});
            if (static_cast<int>(rows.size()) == LIST_LENGTH)
                return rows;
        }
    }
    return rows;
}

} // namespace sky
