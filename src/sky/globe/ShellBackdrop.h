#pragma once

#include "toolkit/layout/LayoutItem.h"

#include <memory>

namespace sky {

// The 3D picture lies beneath every 2D layer, the shell's own background under
// the pages too. A page showing a globe scene uncovers it: the background of
// the box the page fills (its layout parent, the shell's page container) is
// hidden until restore(), which the page calls when it starts to leave, so
// that the slides show the usual background again. Restoring twice, or after
// the container went, does nothing.
class ShellBackdrop {
public:
    void uncover(const toolkit::LayoutItem& page);
    void restore();
    bool uncovered() const { return !hidden_.expired(); }

private:
    std::weak_ptr<platform::DisplayObject> hidden_;
};

} // namespace sky
