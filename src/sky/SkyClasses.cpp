#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "sky/globe/IssLivemapPage.h"
#include "sky/location/LocationPopup.h"

namespace sky {

void SkyClasses::bind()
{
    app::PopupClass::bind(LocationPopup::CLASS_NAME, app::PopupClass::of<LocationPopup>());
    app::PageClass::bind(app::Pages::ISS_LIVE().pageClass().name(), app::PageClass::of<IssLivemapPage>());
}

} // namespace sky
