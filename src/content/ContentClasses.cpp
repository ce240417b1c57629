#include "content/ContentClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "content/hubs/TeaserPage.h"
#include "content/intro/HSlidePage.h"

namespace content {

void ContentClasses::bind()
{
    app::PageClass::bind(app::Pages::TEASER().pageClass().name(), app::PageClass::of<TeaserPage>());
    app::PageClass::bind(app::Pages::H_SLIDE().pageClass().name(), app::PageClass::of<HSlidePage>());
}

} // namespace content
