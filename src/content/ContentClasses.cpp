#include "content/ContentClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "content/news/NewsFeedPage.h"
#include "content/news/NewsPage.h"
#include "content/settings/AppDataPage.h"
#include "content/settings/SettingsPage.h"
#include "content/welcome/WelcomePage.h"

namespace content {

void ContentClasses::bind()
{
    using app::PageClass;
    using app::Pages;
    PageClass::bind(Pages::NEWS().pageClass().name(), PageClass::of<NewsPage>());
    PageClass::bind(Pages::NEWS_FEED().pageClass().name(), PageClass::of<NewsFeedPage>());
    PageClass::bind(Pages::WELCOME().pageClass().name(), PageClass::of<WelcomePage>());
    PageClass::bind(Pages::SETTINGS().pageClass().name(), PageClass::of<SettingsPage>());
    PageClass::bind(Pages::APP_DATA().pageClass().name(), PageClass::of<AppDataPage>());
}

} // namespace content
