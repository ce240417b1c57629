#include "sky/SkyClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "sky/globe/IssLivemapPage.h"

namespace sky {

void SkyClasses::bind()
{
    app::PageClass::bind(app::Pages::ISS_LIVE().pageClass().name(), app::PageClass::of<IssLivemapPage>());
}

} // namespace sky
