#include "app/data/UserData.h"
#include "app/nav/Pages.h"

#include "platform/io/Directory.h"
#include "support/FolderRuntimeTest.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The storage fixture of the sky screenshots: a settings file that hides the welcome page, every
// feature introduction and the globe help, so a page named on the command line shows at once.
QString storageFixture()
{
    QFile file(QStringLiteral(LUMESTA_SKY_FIXTURES "/userData.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

class StorageFixtureTest : public testsupport::FolderRuntimeTest {
protected:
    platform::Directory storage() const { return platform::Directory(storageDir.path(), true); }
};

TEST_F(StorageFixtureTest, HidesTheWelcomePageEveryIntroductionAndTheGlobeHelp)
{
    ASSERT_TRUE(storage().writeText(app::UserData::FILE_NAME, storageFixture()));
    app::UserData settings;
    ASSERT_TRUE(settings.load());

    EXPECT_TRUE(settings.isContentHidden(QStringLiteral("WELCOME")));
    EXPECT_TRUE(settings.isContentHidden(QStringLiteral("PLANET_NAV_HELP")));
    for (const app::PageVO& page : app::Pages::all()) {
        if (page._hasIntro()) {
            EXPECT_TRUE(settings.isContentHidden(page.id())) << page.id().toStdString();
        }
    }

    // No home location: the pages follow the host's --location as the last GPS position.
    EXPECT_FALSE(settings.homeLatLng().isValid());
    EXPECT_EQ(settings.issTle(), app::UserDataVO::FALLBACK_TLE);
    EXPECT_TRUE(settings.enableGeolocation());
}

TEST_F(StorageFixtureTest, IsWrittenInTheAppsOwnFormSoTheFirstSaveChangesNothing)
{
    ASSERT_TRUE(storage().writeText(app::UserData::FILE_NAME, storageFixture()));
    app::UserData settings;
    ASSERT_TRUE(settings.load());
    ASSERT_TRUE(settings.save());
    EXPECT_EQ(storage().readText(app::UserData::FILE_NAME).value_or(QString()), storageFixture());
}

} // namespace
