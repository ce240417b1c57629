#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/nav/Popups.h"
#include "app/records/PageClass.h"
#include "app/records/PopupClass.h"
#include "sky/camera/IssPositionPage.h"
#include "sky/camera/IssViewPage.h"
#include "sky/camera/SensorAdjustmentPopup.h"
#include "sky/globe/IssLivemapPage.h"
#include "sky/location/LocationPopup.h"
#include "sky/location/MapPage.h"
#include "sky/passes/IssPassesPage.h"
#include "sky/skyview/StarsViewPage.h"
#include "sky/stars/SunDetailPage.h"
#include "sky/stars/SunListPage.h"
#include "sky/stars/SunSliderPage.h"

namespace sky {

void SkyClasses::bind()
{
    app::PageClass::bind(app::Pages::MAP().pageClass().name(), app::PageClass::of<MapPage>());
    app::PageClass::bind(app::Pages::ISS_PASSES().pageClass().name(), app::PageClass::of<IssPassesPage>());
    app::PopupClass::bind(LocationPopup::CLASS_NAME, app::PopupClass::of<LocationPopup>());
    app::PageClass::bind(app::Pages::ISS_LIVE().pageClass().name(), app::PageClass::of<IssLivemapPage>());
    app::PageClass::bind(app::Pages::ISS_POS().pageClass().name(), app::PageClass::of<IssPositionPage>());
    app::PageClass::bind(app::Pages::ISS_VIEW().pageClass().name(), app::PageClass::of<IssViewPage>());
    app::PopupClass::bind(app::Popups::SENSOR_ADJUST().popupClass.name(), app::PopupClass::of<SensorAdjustmentPopup>());
    using app::PageClass;
    using app::Pages;
    PageClass::bind(Pages::STARS_VIEW().pageClass().name(), PageClass::of<StarsViewPage>());
    PageClass::bind(Pages::SUN_SLIDER().pageClass().name(), PageClass::of<SunSliderPage>());
    PageClass::bind(Pages::SUN_LIST().pageClass().name(), PageClass::of<SunListPage>());
    PageClass::bind(Pages::SUN_DETAIL().pageClass().name(), PageClass::of<SunDetailPage>());
}

} // namespace sky
