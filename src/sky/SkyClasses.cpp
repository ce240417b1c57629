#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "sky/stars/SunDetailPage.h"
#include "sky/stars/SunListPage.h"
#include "sky/stars/SunSliderPage.h"

namespace sky {

void SkyClasses::bind()
{
    using app::PageClass;
    using app::Pages;
    PageClass::bind(Pages::SUN_SLIDER().pageClass().name(), PageClass::of<SunSliderPage>());
    PageClass::bind(Pages::SUN_LIST().pageClass().name(), PageClass::of<SunListPage>());
    PageClass::bind(Pages::SUN_DETAIL().pageClass().name(), PageClass::of<SunDetailPage>());
}

} // namespace sky
