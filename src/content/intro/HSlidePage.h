#pragma once

#include "app/pages/PageBase.h"

#include <QString>

#include <memory>
#include <vector>

namespace app {
class BlueButton;
class CheckBox;
class PaginationButton;
} // namespace app

namespace toolkit {
class LayoutGroup;
class MouseSwipeArea;
class MouseSwipeEvent;
} // namespace toolkit

namespace content {

// The page "H_SLIDE": the introduction of one ISS or sky feature, named by the navigation
// data's `ownerId` (the feature's page id), which the router opens before the feature until
// the user hides it. Three slides, each a picture, a headline, a light separator and a short
// text, lie side by side on a strip one page wide per slide; the page shows one slide at a
// time. A sideways drag moves the strip with the finger (at most half a page past the first
// or the last slide) and snaps, on release, to the next or previous slide when it went at
// least a tenth of the page width, else back: one slide per drag however far it went. The
// dots at the bottom show and choose the slide. The last slide holds the check box "In
// Zukunft nicht mehr anzeigen." and the button "weiter", which hides the introduction when
// ticked (the id is saved first) and then asks for the feature page, once.
//
// Worked example, 640 px wide: the strip is 1920 px; slide 1 shows at x = -640; while
// dragging x stays within -1600 (min) and +320 (max); a drag of -64 px or more from slide 0
// snaps to slide 1, one of -63 px springs back (0.1 s). A layout with a new width moves the
// strip to the slide shown at that width.
//
// The headlines, titles and pictures are the page's table; the body texts are content
// (IntroSlides). An owner without a slide set is a programming error.
class HSlidePage : public app::PageBase {
public:
    static constexpr double SNAP_SECONDS = 0.1;
    static constexpr double SNAP_SHARE = 0.1; // of the page width

    HSlidePage();
    ~HSlidePage() override;

    // The slide shown; setting it marks its dot and moves the strip there in 0.1 s.
    int currentSubPage() const { return currentSubPage_; }
    void setCurrentSubPage(int index);

    void updateLayout() override;

    const QString& ownerId() const { return ownerId_; }
    int numItems() const { return numItems_; }
    double pageWidth() const { return pageWidth_; }
    double minX() const { return min_; }
    double maxX() const { return max_; }
    double totalDragX() const { return totalDragX_; }
    const std::vector<toolkit::LayoutItemPtr>& subPages() const { return subPages_; }
    const std::shared_ptr<toolkit::LayoutGroup>& hSlider() const { return hSlider_; }
    const std::vector<std::shared_ptr<app::PaginationButton>>& paginationItems() const { return paginationItems_; }
    const std::shared_ptr<toolkit::LayoutGroup>& paginationContainer() const { return paginationContainer_; }
    const std::shared_ptr<toolkit::MouseSwipeArea>& mouseSwipe() const { return mouseSwipe_; }
    const std::shared_ptr<app::CheckBox>& hideCb() const { return hideCb_; }
    const std::shared_ptr<app::BlueButton>& nextBt() const { return nextBt_; }

    // The action-bar titles of the six sets; an id without a set answers an empty text.
    static QString titleOf(const QString& ownerId);

protected:
    void createPageContent(const std::optional<QVariantMap>& navData) override;
    void destructPageContent() override;

private:
    void createSubContents();
    void createSubPages();
    void createPagination(int count);
    void snap();
    // Clamps the strip's position to [min, max].
    void validateScrollPos();
    void followWidth(double width);

    void onDragStart();
    void onDragMove(const toolkit::MouseSwipeEvent& event);
    void onDragStop(const toolkit::MouseSwipeEvent& event);
    void onDotClick(const app::PaginationButton* dot);
    void nextClickListener();
    void stopDragListening();

    QString ownerId_;
    std::vector<toolkit::LayoutItemPtr> subPages_;
    int numItems_ = 0;
    double pageWidth_ = 0.0;
    double pageHeight_ = 0.0;
    toolkit::LayoutItemPtr frame_; // clips the strip to one page
    std::shared_ptr<toolkit::LayoutGroup> hSlider_;
    double min_ = 0.0;
    double max_ = 0.0;
    double totalDragX_ = 0.0;
    std::shared_ptr<toolkit::MouseSwipeArea> mouseSwipe_;
    toolkit::LayoutItemPtr mouseSwipeBox_;
    std::vector<std::shared_ptr<app::PaginationButton>> paginationItems_;
    std::vector<platform::ListenerId> dotListeners_;
    std::shared_ptr<toolkit::LayoutGroup> paginationContainer_;
    int currentSubPage_ = 0;
    std::shared_ptr<app::CheckBox> hideCb_;
    std::shared_ptr<app::BlueButton> nextBt_;
    platform::ListenerId nextListener_ = 0;
    platform::ListenerId startListener_ = 0;
    platform::ListenerId moveListener_ = 0;
    platform::ListenerId stopListener_ = 0;
    bool nextRequested_ = false;
};

} // namespace content
