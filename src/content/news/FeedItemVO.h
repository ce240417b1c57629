#pragma once

#include <QString>

namespace content {

// One message of a news stream as the stream page shows it.
struct FeedItemVO {
    // Every stream sets 0; nothing reads it.
    double time = 0.0;
    // The relative publication time ("Vor etwa: 2 Tage 3 Stunden "), or empty: no time line.
    QString timeStr;
    // The message as HTML.
    QString message;
};

} // namespace content
