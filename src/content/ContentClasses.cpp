#include "content/ContentClasses.h"

#include "app/nav/Pages.h"
#include "app/records/PageClass.h"
#include "content/articles/ContentPage.h"
#include "content/articles/ImprintPage.h"
#include "content/articles/ListPage.h"
#include "content/articles/PrivacyPolicyPage.h"
#include "content/home/PlanetNaviPage.h"
#include "content/hubs/TeaserPage.h"
#include "content/intro/HSlidePage.h"
#include "content/news/NewsFeedPage.h"
#include "content/news/NewsPage.h"
#include "content/settings/AppDataPage.h"
#include "content/settings/HomePromptPage.h"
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
    PageClass::bind(Pages::PLANET_NAVI().pageClass().name(), PageClass::of<PlanetNaviPage>());
    PageClass::bind(Pages::TEASER().pageClass().name(), PageClass::of<TeaserPage>());
    PageClass::bind(Pages::H_SLIDE().pageClass().name(), PageClass::of<HSlidePage>());
    PageClass::bind(Pages::CONTENT().pageClass().name(), PageClass::of<ContentPage>());
    PageClass::bind(Pages::LIST().pageClass().name(), PageClass::of<ListPage>());
    PageClass::bind(Pages::IMPRINT().pageClass().name(), PageClass::of<ImprintPage>());
    PageClass::bind(Pages::PRIVACY_POLICY().pageClass().name(), PageClass::of<PrivacyPolicyPage>());
    PageClass::bind(Pages::HOME_PROMPT().pageClass().name(), PageClass::of<HomePromptPage>());
}

} // namespace content
