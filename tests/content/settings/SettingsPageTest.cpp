// The settings and app-data pages: the location switch writes what the user switched and only
// that, a drag on a row starts nothing, the update and the reset run through the model, and the
// app data show both stored files.

#include "content/settings/AppPagesFixture.h"

#include "app/controls/ListItem.h"
#include "app/controls/Switch.h"
#include "app/data/Cache.h"
#include "app/nav/NavRouter.h"
#include "content/settings/AppDataPage.h"
#include "content/settings/HomePromptPage.h"
#include "content/settings/SettingsPage.h"
#include "platform/core/ErrorBoundary.h"
#include "platform/text/TextField.h"

#include <gtest/gtest.h>

namespace {

using content::AppDataPage;
using content::SettingsPage;

class SettingsPageTest : public contenttest::AppPagesFixture {
protected:
    void SetUp() override
    {
        AppPagesFixture::SetUp();
        bind<SettingsPage>(QStringLiteral("SETTINGS"));
        bind<AppDataPage>(QStringLiteral("APP_DATA"));
    }
    std::shared_ptr<SettingsPage> openSettings()
    {
        open(QStringLiteral("SETTINGS"));
        return std::dynamic_pointer_cast<SettingsPage>(pageStack().currentPage());
    }
};

TEST_F(SettingsPageTest, TheSwitchWritesEachChangeAndNothingElse)
{
    userData().setHomeLocation(50.1, 8.7);
    ASSERT_TRUE(userData().homeLatLng().isValid());
    QFile::remove(settingsPath());

    const auto page = openSettings();
    ASSERT_TRUE(page);
    ASSERT_TRUE(page->locationSwitch()->value());
    EXPECT_FALSE(QFile::exists(settingsPath())) << "building the page writes nothing";

    tap(*page->locationSwitch());
    EXPECT_FALSE(page->locationSwitch()->value());
    EXPECT_FALSE(userData().enableGeolocation());
    EXPECT_TRUE(settingsFile().contains("false")) << settingsFile().toStdString();
    QFile::remove(settingsPath());

    tap(*page->locationSwitch());
    EXPECT_TRUE(userData().enableGeolocation());
    EXPECT_TRUE(QFile::exists(settingsPath())) << "the second change writes again";
    EXPECT_FALSE(userData().homeLatLng().isValid()) << "switching off cleared the home";
}

TEST_F(SettingsPageTest, ADragOnEitherRowStartsNothing)
{
    app::Model::getInstance().connect();
    const auto page = openSettings();
    ASSERT_TRUE(page);
    for (const auto& row : {page->updateRow(), page->resetRow()}) {
        dragOn(*row);
        EXPECT_TRUE(shownPopup().isEmpty()) << row->link()->title.toStdString();
        EXPECT_FALSE(app::Model::getInstance().updatingContents());
    }
}

TEST_F(SettingsPageTest, UpdateShowsTheBusyPopupThenTheModelsAlert)
{
    app::Model::getInstance().connect();
    const auto page = openSettings();
    ASSERT_TRUE(page);

    tap(*page->updateRow());
    EXPECT_EQ(shownPopup(), QStringLiteral("BUSY"));
    EXPECT_TRUE(app::Model::getInstance().updatingContents());
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !app::Model::getInstance().updatingContents(); }));
    settle();
    EXPECT_EQ(shownMessage(), app::Model::UPDATE_DONE_TEXT);

    router().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
    settle();
    server->goDown();
    tap(*page->updateRow());
    EXPECT_EQ(shownPopup(), QStringLiteral("BUSY"));
    ASSERT_TRUE(testsupport::pumpUntil([&] { return !app::Model::getInstance().updatingContents(); }));
    settle();
    EXPECT_EQ(shownMessage(), app::Model::UPDATE_FAILED_TEXT);
}

TEST_F(SettingsPageTest, ResetAfterOkRestoresTheDefaultsAndTheWelcomePage)
{
    userData().hideContent(QStringLiteral("WELCOME"));
    userData().setEnableGeolocation(false);
    const auto page = openSettings();
    ASSERT_TRUE(page);
    EXPECT_FALSE(page->locationSwitch()->value());

    tap(*page->resetRow());
    EXPECT_EQ(shownMessage(), SettingsPage::RESET_QUESTION);
    const auto confirm = shownPopupData();
    ASSERT_TRUE(confirm);
    EXPECT_EQ(confirm->value(QStringLiteral("targetId")).toString(), QString());
    // The confirmation's "OK".
    const auto ok = confirm->value(QStringLiteral("funcToCall")).value<app::NavAction>();
    ASSERT_TRUE(ok);
    ok();
    settle();
    EXPECT_EQ(shownMessage(), app::Model::RESET_TEXT);
    EXPECT_EQ(shownPopupData()->value(QStringLiteral("targetId")).toString(), QStringLiteral("SETTINGS"));
    EXPECT_TRUE(userData().enableGeolocation());
    EXPECT_FALSE(userData().isContentHidden(QStringLiteral("WELCOME"))) << "the next start shows the welcome page";
    EXPECT_FALSE(settingsFile().contains("WELCOME"));

    // The alert's "OK" opens the settings page again, built from the reset values.
    router().navToInternal(app::NavRouter::POPUP_CLOSE_REQUEST);
    settle();
    const auto again = openSettings();
    ASSERT_TRUE(again);
    EXPECT_TRUE(again->locationSwitch()->value());
}

TEST_F(SettingsPageTest, AppDataShowTheSettingsThenTheCache)
{
    open(QStringLiteral("APP_DATA"));
    auto page = std::dynamic_pointer_cast<AppDataPage>(pageStack().currentPage());
    ASSERT_TRUE(page);
    const QString settingsXml = userData().writeXmlFileContent().toIndentedXml();
    EXPECT_EQ(page->field()->text(), settingsXml) << "before the cache exists, the settings alone";

    app::Model::getInstance().connect();
    open(QStringLiteral("SETTINGS"));
    open(QStringLiteral("APP_DATA"));
    page = std::dynamic_pointer_cast<AppDataPage>(pageStack().currentPage());
    ASSERT_TRUE(page);
    const QString cacheXml = app::Model::getInstance().cache()->writeXmlFileContent().toIndentedXml();
    EXPECT_EQ(page->field()->text(), settingsXml + QStringLiteral("\n\n\n") + cacheXml);
    EXPECT_FALSE(page->field()->text().contains(QStringLiteral("<?xml")));
    EXPECT_TRUE(settingsXml.contains(QLatin1Char('\n'))) << "indented, one element a line";
    EXPECT_GT(page->scrollContainer()->pane()->height(), 0.0);
}

TEST_F(SettingsPageTest, TheHomePromptOpensTheLocationPopupForItsOwner)
{
    bind<content::HomePromptPage>(QStringLiteral("HOME_PROMPT"));
    app::PopupClass::bind(QStringLiteral("LocationPopup"), app::PopupClass::of<apptest::RecordingPopup>());

    platform::ErrorBoundary::clear();
    open(QStringLiteral("HOME_PROMPT"));
    EXPECT_TRUE(platform::ErrorBoundary::reported()
                    .join(QLatin1Char('\n'))
                    .contains(QStringLiteral("HomePromptPage requires an init Object with the property 'ownerId'")))
        << platform::ErrorBoundary::reported().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(shownPopup().isEmpty());

    open(QStringLiteral("HOME_PROMPT"), QVariantMap {{QStringLiteral("ownerId"), QStringLiteral("ISS_PASSES")}});
    const auto page = std::dynamic_pointer_cast<content::HomePromptPage>(pageStack().currentPage());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->ownerId(), QStringLiteral("ISS_PASSES"));
    EXPECT_EQ(shownPopup(), QStringLiteral("LOCATION"));
    EXPECT_EQ(shownPopupData()->value(QStringLiteral("ownerId")).toString(), QStringLiteral("ISS_PASSES"));
    app::PopupClass::bind(QStringLiteral("LocationPopup"), app::PopupClass());
}

} // namespace
