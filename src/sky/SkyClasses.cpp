#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "sky/camera/IssPositionPage.h"
#include "sky/camera/IssViewPage.h"

namespace sky {

void SkyClasses::bind()
{
    app::PageClass::bind(app::Pages::ISS_POS().pageClass().name(), app::PageClass::of<IssPositionPage>());
    app::PageClass::bind(app::Pages::ISS_VIEW().pageClass().name(), app::PageClass::of<IssViewPage>());
}

} // namespace sky
