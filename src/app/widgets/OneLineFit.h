#pragma once

#include <QString>

namespace app {

// A heading on one line that is wider than its room: the html set in a smaller font, its size
// the given one scaled by room / needed and rounded down, so the line stays whole. Html that
// fits (or a room or width that is not positive) comes back as it is.
QString fitOnOneLine(const QString& html, double neededWidth, double room, double fontSize);

} // namespace app
