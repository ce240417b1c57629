#pragma once

#include "platform/display/Stage.h"

#include <QPoint>
#include <QString>

namespace toolkit {

// The screen's metrics in pixels, measured from the stage at every query.
class DeviceInfo {
public:
    inline static const QString LANDSCAPE = QStringLiteral("LANDSCAPE");
    inline static const QString PROTRAIT = QStringLiteral("PROTRAIT");

    // Reads the screen's dots per inch and measures.
    explicit DeviceInfo(platform::StagePtr stage);

    // Dots per inch, whole; 72 when the stage is missing.
    int dpi() const { return dpi_; }
    // The stage's full-screen width and height.
    int width();
    int height();
    QPoint size();
    int shortSide();
    int longSide();
    // LANDSCAPE when wider than high, else PROTRAIT (a square is PROTRAIT).
    QString orientation();

private:
    void measure();

    platform::StagePtr stage_;
    int dpi_ = 72;
    int width_ = 0;
    int height_ = 0;
};

} // namespace toolkit
