#pragma once

#include "app/pages/PageBase.h"
#include "astro/HeavenlyBody.h"
#include "sky/skyview/Star3D.h"

#include <QString>

#include <memory>
#include <vector>

namespace platform {
class DisplayObjectContainer;
class Event;
class Timer;
namespace scene3d {
class SkyBox;
class WireframeSphere;
} // namespace scene3d
} // namespace platform

namespace toolkit {
class LayoutGroup;
}

namespace app {
class TextItem;
}

namespace sky {

class BusyWindow;
class CameraViewFrame;
class StarViewFakeUI;

// The page "STARS_VIEW": the live sky for the moment it is built and the
// last GPS fix, steered by the device orientation. The bright stars of the
// catalogue, the Sun, the Moon and the five planets hang as labelled
// billboards on a sphere of radius 1250 before a star-free sky box, a
// wire-frame sphere tilted to the latitude (its poles where the celestial
// poles are) and the horizon ring, under a head-up display with date, clock,
// viewing angle and coordinates.
//
// The billboards are added one per 15 ms tick under the busy window (a body
// without a bright-star record gets none). Tapping a body brings it in and,
// once there, opens the info sheet at the bottom with its facts; a tap on
// the sheet expands or collapses it, a tap on the empty sky hides it and
// sends every body back. Only billboards in the half of the sky the camera
// faces are shown, each turned upright toward the viewer.
class StarsViewPage : public app::PageBase {
public:
    static constexpr double BODY_RADIUS = 1250.0;
    static constexpr double ADD_DELAY_MS = 15.0;
    static constexpr double SPHERE_RADIUS = 1400.0;
    static constexpr std::uint32_t SPHERE_COLOR = 0x516C78;
    static constexpr double SHEET_SECONDS = 0.3;
    inline static const QString CHOOSE_TEXT = QStringLiteral("<span class='orange'>Choose Star</span>");

    StarsViewPage();
    ~StarsViewPage() override;

    void onFadeOutStart() override;

    const std::vector<astro::HeavenlyBody>& bodies() const { return bodies_; }
    const std::vector<Star3DPtr>& billboards() const { return billboards_; }
    bool adding() const { return addTimer_ != nullptr; }
    const std::shared_ptr<BusyWindow>& busyWindow() const { return busyWindow_; }
    CameraViewFrame* frame() const { return frame_.get(); }
    const std::shared_ptr<platform::scene3d::WireframeSphere>& sphere() const { return sphere_; }
    const std::shared_ptr<platform::scene3d::SkyBox>& skyBox() const { return skyBox_; }
    const std::shared_ptr<StarViewFakeUI>& display() const { return display_; }
    const std::shared_ptr<toolkit::LayoutGroup>& sheet() const { return sheet_; }
    const std::shared_ptr<app::TextItem>& sheetTitle() const { return title_; }
    const toolkit::LayoutItemPtr& sheetContent() const { return content_; }
    const toolkit::LayoutItemPtr& upArrow() const { return upArrow_; }
    const toolkit::LayoutItemPtr& downArrow() const { return downArrow_; }
    bool isExpanded() const { return isExpanded_; }
    // The sheet's top edge for its three places.
    double hiddenY() const;
    double collapsedY() const;
    double expandedY() const;

    // The sheet for a body (nothing for one without a record), hiding and toggling it.
    void showSheet(const QString& identifier);
    void hideSheet();
    void toggleSheet();

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;
    // The sky for the instant and the place, computed once per visit: the
    // astronomy bridge's list for the model's bodyLib.
    virtual std::vector<astro::HeavenlyBody> skyBodies(double instant, double lat, double lng);

private:
    void buildSheet();
    void moveSheet(double y);
    void updateArrows();
    void addNextBillboard();
    void onAddTimer();
    void onFrame();
    void onViewTap();
    void onPick(Star3D& billboard);
    void stopAdding();
    platform::DisplayObjectContainer* labelAsset();

    std::unique_ptr<CameraViewFrame> frame_;
    std::shared_ptr<platform::scene3d::SkyBox> skyBox_;
    std::shared_ptr<platform::scene3d::WireframeSphere> sphere_;
    std::shared_ptr<StarViewFakeUI> display_;
    toolkit::LayoutItemPtr displayBox_;
    std::shared_ptr<BusyWindow> busyWindow_;
    std::vector<astro::HeavenlyBody> bodies_;
    std::vector<Star3DPtr> billboards_;
    // The label graphic the billboards draw with, made when the first needs it.
    platform::DisplayObjectPtr labelAsset_;
    std::unique_ptr<platform::Timer> addTimer_;
    std::size_t nextBody_ = 0;

    std::shared_ptr<toolkit::LayoutGroup> sheet_;
    toolkit::LayoutItemPtr titleRow_;
    std::shared_ptr<app::TextItem> title_;
    toolkit::LayoutItemPtr upArrow_;
    toolkit::LayoutItemPtr downArrow_;
    toolkit::LayoutItemPtr content_;
    bool isExpanded_ = false;

    platform::ListenerId frameListener_ = 0;
    platform::ListenerId viewTapListener_ = 0;
    platform::ListenerId sheetTapListener_ = 0;
};

} // namespace sky
