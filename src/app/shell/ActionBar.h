#pragma once

#include "app/pages/ActionBarStateVO.h"
#include "toolkit/layout/LayoutGroup.h"

#include <memory>

namespace app {

class ActionbarBackBt;
class ActionbarMenuBt;
class TextItem;

// The bar above the page area: the menu button on the left, the page title
// or the portal logo in the centre, the back button on the right. It keeps a
// copy of the state of the page shown (setState). Enabled, it shows the
// title or the logo (0.3 s fades) and turns the buttons on as the state says;
// disabled (at start, during every page change and under a popup) title and
// logo fade out and both buttons are off.
//
// A release over the menu button sends NAV_TO_INTERNAL "menuToggleRequest",
// over the back button "pageBackRequest" (bubbling), when the bar and the
// button are enabled.
class ActionBar : public toolkit::LayoutGroup {
public:
    ActionBar();
    ~ActionBar() override;

    // Keeps a copy of the state (the back button only while the router's
    // history is not empty) and sets the title text at once. A title wider
    // than its room between the buttons is set smaller, on its one line.
    void setState(const ActionBarStateVO& state);
    const ActionBarStateVO& state() const { return state_; }

    bool enabled() const { return enabled_; }
    // Writing the value the bar has already does nothing.
    void setEnabled(bool enabled);

    const std::shared_ptr<ActionbarMenuBt>& menuBt() const { return menuBt_; }
    const std::shared_ptr<ActionbarBackBt>& backBt() const { return backBt_; }
    const std::shared_ptr<TextItem>& title() const { return title_; }
    const toolkit::LayoutItemPtr& logo() const { return logo_; }

    void updateLayout() override;
    void die() override;

protected:
    void initDisplayList() override;

private:
    // Sets the title, smaller where it would run under the buttons; once per title and width.
    void showTitle();
    double titleRoom() const;
    void onMenuRelease();
    void onBackRelease();

    ActionBarStateVO state_;
    bool enabled_ = false;
    std::shared_ptr<ActionbarMenuBt> menuBt_;
    std::shared_ptr<ActionbarBackBt> backBt_;
    std::shared_ptr<TextItem> title_;
    toolkit::LayoutItemPtr logo_;
    // Whether a state was set, the title and the room it was last set for.
    bool titleSet_ = false;
    QString shownTitle_;
    double shownTitleRoom_ = -1.0;
};

using ActionBarPtr = std::shared_ptr<ActionBar>;

} // namespace app
