#pragma once

#include "app/pages/PageBase.h"
#include "platform/scene3d/Mesh.h"
#include "platform/scene3d/SegmentSet.h"
#include "sky/camera/CameraViewFrame.h"
#include "sky/camera/IssPath.h"
#include "toolkit/utils/Ticker.h"

#include <QVector3D>

#include <memory>
#include <vector>

namespace platform {
class Timer;
}

namespace toolkit {
class LayoutGroup;
}

namespace app {
class TextItem;
}

namespace sky {

// The page ISS_POS: where the ISS is now, seen from the GPS fix, over the
// live camera picture. The ISS marker stands at the ISS's direction, its
// track runs from 30 minutes ago (blue) to 60 minutes ahead (orange) inside
// a white rim, the horizon ring marks the horizon, a radar arrow in the
// middle points toward the ISS while it is away from the view's middle, and
// a bottom bar gives its compass direction, the UTC time, its speed and its
// height. Track, marker and bar are recomputed every 5000 ms; the camera
// follows the device every frame.
//
// The GPS fix taken at build stands while the settings store's fix turns
// unset; a direction that is not finite (no orbit) draws no track or marker
// and leaves the bar as it was.
class IssPositionPage : public app::PageBase {
public:
    static constexpr double UPDATE_DELAY = 5000.0;
    static constexpr double FADE_THRESHOLD = 0.96;
    static constexpr double RADAR_START_ROTATION = 45.0;
    static constexpr int MARKER_BITMAP_SIZE = 512;

    IssPositionPage();
    ~IssPositionPage() override;

    void onFadeOutStart() override;
    void onFadeOutComplete() override;

    // The state of the last update (for tests and benchmarks).
    double now() const { return now_; }
    const std::vector<double>& issTimes() const { return issTimes_; }
    const std::vector<QVector3D>& issPositions() const { return issPositions_; }
    const QVector3D& issPosition() const { return issPosition_; }
    const CameraViewFrame* frame() const { return frame_.get(); }
    const platform::scene3d::SegmentSetPtr& path() const { return path_; }
    const platform::scene3d::MeshPtr& marker() const { return marker_; }
    const platform::DisplayObjectPtr& radar() const { return radar_; }
    const platform::DisplayObjectPtr& radarArrow() const { return dir_; }
    const std::shared_ptr<toolkit::LayoutGroup>& bottomBar() const { return bottomBar_; }
    // The four columns' texts: direction, time, speed, height.
    std::vector<QString> barTexts() const;

    // One path update (also the timer's work): samples, track, marker.
    void updateLines();
    // The bar's texts for the instant of the last update.
    void updateBottomBar();
    // One frame: camera, indicator, fade, render.
    void enterFrameHandler();

    // The speed text: km/h rounded to two decimals, shortest form.
    static QString speedText(double kmPerSecond);
    // The height text: whole km, truncated.
    static QString heightText(double km);

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void addMarker();
    void addBottomBar();
    void addRadarDirection();
    void turnRadarArrow(double degrees);
    QVector3D directionAt(double timeMs) const;

    std::unique_ptr<CameraViewFrame> frame_;
    platform::scene3d::SegmentSetPtr path_;
    platform::scene3d::MeshPtr marker_;
    std::shared_ptr<toolkit::LayoutGroup> bottomBar_;
    std::vector<std::shared_ptr<app::TextItem>> barItems_;
    toolkit::LayoutItemPtr radarBox_;
    platform::DisplayObjectPtr radar_;
    platform::DisplayObjectPtr dir_;
    QPointF dirOrigin_;
    QPointF anchor_;
    std::unique_ptr<platform::Timer> timer_;
    toolkit::Ticker::Callback frameStep_;

    double userLat_ = 0.0;
    double userLng_ = 0.0;
    double now_ = 0.0;
    std::vector<double> issTimes_;
    std::vector<QVector3D> issPositions_;
    QVector3D issPosition_;
    bool built_ = false;
};

} // namespace sky
