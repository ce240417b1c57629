// The host binds the core, the sky views and the content pages: then every page and popup
// record has its class, so no screen of the app is left without one.
#include "app/nav/Pages.h"
#include "app/nav/Popups.h"
#include "app/startup/CoreClasses.h"
#include "content/ContentClasses.h"
#include "sky/SkyClasses.h"

#include <gtest/gtest.h>

TEST(Bindings, EveryPageAndPopupRecordHasItsClass)
{
    app::CoreClasses::bind();
    sky::SkyClasses::bind();
    content::ContentClasses::bind();
    for (const app::PageVO& page : app::Pages::all())
        EXPECT_TRUE(page.pageClass().isBound())
            << page.id().toStdString() << " (" << page.pageClass().name().toStdString() << ")";
    for (const app::PopupVO& popup : app::Popups::all())
        EXPECT_TRUE(popup.popupClass.isBound()) << popup.id.toStdString();
}
