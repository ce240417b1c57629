/*
 * Hides the parent's background only if it is visible and remembers it weakly, so restore() leaves
 * alone a background that was already hidden when uncover() ran.
 */
#include "sky/globe/ShellBackdrop.h"

#include "toolkit/skins/LayoutSkin.h"

namespace sky {

void ShellBackdrop::uncover(const toolkit::LayoutItem& page)
{
    const toolkit::LayoutItemPtr container = page.layoutParent();
    if (!container || !container->backgroundSkin() || !container->backgroundSkin()->visible())
        return;
    container->backgroundSkin()->setVisible(false);
    hidden_ = container->backgroundSkin();
}

void ShellBackdrop::restore()
{
    if (const auto background = hidden_.lock())
        background->setVisible(true);
    hidden_.reset();
}

} // namespace sky
