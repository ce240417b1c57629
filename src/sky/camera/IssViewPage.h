#pragma once

#include "app/pages/PageBase.h"
#include "astro/IssPass.h"
#include "platform/scene3d/SegmentSet.h"
#include "sky/camera/CameraViewFrame.h"
#include "toolkit/utils/Ticker.h"

#include <QVector3D>

#include <memory>
#include <optional>
#include <vector>

namespace toolkit {
class LayoutGroup;
}

namespace app {
class TextItem;
}

namespace sky {

class BusyWindow;
class ReverseGeocodingService;
class OrientationCompass;
class TextFieldMesh;

// The page ISS_VIEW: the next visible pass over the GPS fix as an orange
// arrow across the sky over the live camera picture, its start and end times
// floating beyond the two ends, the horizon ring, eight edge arrows pointing
// toward the middle of the pass while it is away from the view's middle, and
// a bottom bar with the date and time of the pass and the place.
//
// It asks for fresh orbital elements once; on success it searches the next
// 20 days and shows the first pass that lasts a minute and starts at least
// 2 degrees up. A failed request ("TleService request failed.") or no such
// pass ("Keine Sichtungen gefunden.") ends in the alert that leads to the
// home page. Answers arriving after the content is destroyed are ignored.
class IssViewPage : public app::PageBase {
public:
    static constexpr double FADE_THRESHOLD = 0.91;
    static constexpr int LABEL_WIDTH = 128;
    static constexpr int LABEL_HEIGHT = 45;
    static constexpr float LABEL_SCALE = 2.0f;
    inline static const QString TLE_FAILED = QStringLiteral("TleService request failed.");
    inline static const QString NO_PASS = QStringLiteral("Keine Sichtungen gefunden.");

    IssViewPage();
    ~IssViewPage() override;

    void onFadeOutStart() override;
    void onFadeOutComplete() override;

    // The place names of the reverse-geocoding reply (empty: not known).
    void setPlace(const QString& city, const QString& state);

    const std::optional<astro::IssPass>& issPass() const { return issPass_; }
    const QString& dateText() const { return dateText_; }
    const QString& startTimeText() const { return startTimeText_; }
    const QString& endTimeText() const { return endTimeText_; }
    const QVector3D& issPositionPointAt() const { return middle_; }
    const std::vector<QVector3D>& curve() const { return curve_; }
    const CameraViewFrame* frame() const { return frame_.get(); }
    const platform::scene3d::SegmentSetPtr& path() const { return path_; }
    const std::shared_ptr<TextFieldMesh>& startLabel() const { return startLabel_; }
    const std::shared_ptr<TextFieldMesh>& endLabel() const { return endLabel_; }
    const std::shared_ptr<OrientationCompass>& compass() const { return compass_; }
    const std::shared_ptr<BusyWindow>& busyWindow() const { return busyWindow_; }
    // The two columns' texts: next pass, place.
    std::vector<QString> barTexts() const;

    // One frame: camera, render, edge arrows and their fade.
    void enterFrameHandler();

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void requestElements();
    void stopListeningToElements();
    void onElementsFailed();
    void getISSPasses();
    void getISSInfos();
    void requestPlace();
    void initView();
    void updateHandler();
    void addBottomBar();
    void updateBottomBar();
    void removeBusyWindow();
    QVector3D directionAt(double timeMs) const;

    std::unique_ptr<CameraViewFrame> frame_;
    platform::scene3d::SegmentSetPtr path_;
    std::shared_ptr<TextFieldMesh> startLabel_;
    std::shared_ptr<TextFieldMesh> endLabel_;
    std::shared_ptr<toolkit::LayoutGroup> bottomBar_;
    std::vector<std::shared_ptr<app::TextItem>> barItems_;
    std::shared_ptr<BusyWindow> busyWindow_;
    std::shared_ptr<OrientationCompass> compass_;
    toolkit::LayoutItemPtr compassBox_;
    toolkit::Ticker::Callback frameStep_;
    platform::ListenerId completeListener_ = 0;
    platform::ListenerId errorListener_ = 0;
    std::shared_ptr<ReverseGeocodingService> geocoding_;

    double userLat_ = 0.0;
    double userLng_ = 0.0;
    QString userCity_;
    QString userState_;
    std::optional<astro::IssPass> issPass_;
    QString dateText_;
    QString startTimeText_;
    QString endTimeText_;
    QVector3D start_;
    QVector3D end_;
    QVector3D middle_;
    std::vector<QVector3D> curve_;
    QPointF anchor_;
    bool live_ = false;
};

} // namespace sky
