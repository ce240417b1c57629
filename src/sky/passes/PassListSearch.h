#pragma once

#include "astro/IssPass.h"

#include <QString>

#include <string>
#include <vector>

namespace sky {

class PassBridge;

// The passes the pass list shows: the visible passes of WEEKS_TO_LOOK_AHEAD successive
// seven-day windows, the first starting 60 000 ms after now, that last at least 2 minutes and
// climb at least 2 degrees (both inclusive), at most LIST_LENGTH of them in window order, then
// in the bridge's order. Each pass found costs one height question (at its high point); each
// listed one a direction question (at its start). The search stops at once when the list is
// full, so a sixth qualifying pass is never asked about.
//
// The engine reports a pass cut by the edge between two windows that meet end to start once,
// whole, from one of them: there is no second dedupe here.
class PassListSearch {
public:
    static constexpr int WEEKS_TO_LOOK_AHEAD = 4;
    static constexpr int LIST_LENGTH = 5;
    static constexpr double WINDOW_MS = 604800000.0;
    static constexpr double START_DELAY_MS = 60000.0;
    static constexpr double MIN_MINUTES = 2.0;
    static constexpr double MIN_HEIGHT_DEG = 2.0;

    struct Row {
        astro::IssPass pass;
        double heightDeg = 0.0; // the greatest elevation, degrees
        QString direction;      // compass point at the start
    };

    static std::vector<Row> search(PassBridge& bridge, const std::string& tle, double lat, double lng, double nowMs);
};

} // namespace sky
