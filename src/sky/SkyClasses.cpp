#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "sky/location/LocationPopup.h"
#include "sky/location/MapPage.h"
#include "sky/passes/IssPassesPage.h"

namespace sky {

void SkyClasses::bind()
{
    app::PageClass::bind(app::Pages::MAP().pageClass().name(), app::PageClass::of<MapPage>());
    app::PageClass::bind(app::Pages::ISS_PASSES().pageClass().name(), app::PageClass::of<IssPassesPage>());
    app::PopupClass::bind(LocationPopup::CLASS_NAME, app::PopupClass::of<LocationPopup>());
}

} // namespace sky
