#include "sky/SkyClasses.h"

#include "app/records/PopupClass.h"
#include "sky/location/LocationPopup.h"

namespace sky {

void SkyClasses::bind()
{
    app::PopupClass::bind(LocationPopup::CLASS_NAME, app::PopupClass::of<LocationPopup>());
}

} // namespace sky
