#include "app/data/UserData.h"
#include "app/data/GpsData.h"
#include "app/data/UserDataParser.h"

#include "platform/io/Directory.h"
#include "platform/io/XmlDocument.h"
#include "support/FolderRuntimeTest.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cmath>

using app::UserData;
using app::UserDataVO;

namespace {

QString fixture()
{
    QFile file(QStringLiteral(LUMESTA_APP_FIXTURES "/userData.xml"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return QString::fromUtf8(file.readAll());
}

class UserDataTest : public testsupport::FolderRuntimeTest {
protected:
    platform::RuntimeOptions options() const override
    {
        platform::RuntimeOptions o = FolderRuntimeTest::options();
        o.fixedLocation = std::make_pair(51.0, 9.0);
        return o;
    }
    void TearDown() override
    {
        platform::Directory::setCommitHookForTesting({});
        FolderRuntimeTest::TearDown();
    }
    platform::Directory storage() const { return platform::Directory(storageDir.path(), true); }
    QString file() const { return storage().readText(UserData::FILE_NAME).value_or(QString()); }
    void writeFile(const QString& text) { ASSERT_TRUE(storage().writeText(UserData::FILE_NAME, text)); }
    // The settings read from a file with the given children of "data".
    UserData& loaded(const QString& children)
    {
        writeFile(QStringLiteral("<?xml version=\"1.0\" encoding=\"utf-8\" ?><data>%1</data>").arg(children));
        store = std::make_unique<UserData>();
        EXPECT_TRUE(store->load());
        return *store;
    }

    std::unique_ptr<UserData> store;
};

TEST_F(UserDataTest, TheFileIsWrittenWholeInItsFixedFormAndReadsBackExactly)
{
    advance(1000); // the stored check time lies 123 ms after the start
    UserData settings;
    settings.setHomeGeoString(QStringLiteral("Kassel"));
    settings.setEnableGeolocation(false);
    settings.hideContent(QString());
    settings.hideContent(QStringLiteral("WELCOME"));
    settings.setHomeLocation(51.3090209, 9.4762981);
    settings.setLastCheckForUpdates(1767225600123.0);
    EXPECT_EQ(file(), fixture());

    UserData again;
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.lastCheckForUpdates(), 1767225600123.0);
    EXPECT_EQ(again.homeLatLng().lat, 51.3090209);
    EXPECT_EQ(again.homeLatLng().lng, 9.4762981);
    EXPECT_EQ(again.hiddenContents(), QStringList({"", "WELCOME"}));
    EXPECT_TRUE(again.isContentHidden("WELCOME"));
    EXPECT_FALSE(again.isContentHidden("WELCOME "));
    EXPECT_EQ(again.homeGeoString(), "") << "the place name is never stored";
    EXPECT_FALSE(again.enableGeolocation());
    EXPECT_EQ(again.issTle(), UserDataVO::FALLBACK_TLE);
    EXPECT_EQ(again.writeXmlFileContent().toXml(), settings.writeXmlFileContent().toXml());
}

TEST_F(UserDataTest, ElementsAreReadOneByOneWithTheirDefaults)
{
    UserData& a =
        loaded(QStringLiteral("<hiddenContents><![CDATA[]]></hiddenContents><issTle></issTle>"
                              "<homeLatLng lat=\"51.3\" lng=\"NaN\"/><lastGpsLatLng lat=\"\" lng=\"9\"/>"
                              "<enableBanner>Yes </enableBanner><enableNotifications>on</enableNotifications>"));
    EXPECT_EQ(a.hiddenContents(), QStringList({""}));
    EXPECT_EQ(a.issTle(), UserDataVO::FALLBACK_TLE);
    EXPECT_FALSE(a.homeLatLng().isValid());
    EXPECT_EQ(a.writeXmlFileContent().firstChild("lastGpsLatLng").attribute("lat"), "NaN") << "an empty coordinate";
    EXPECT_TRUE(a.enableBanner());
    EXPECT_FALSE(a.enableNotifications());
    EXPECT_TRUE(a.enableGeolocation()) << "a missing switch keeps its default";
    EXPECT_EQ(a.lastCheckForUpdates(), 0.0) << "a missing check time counts as 0";

    a.hideContent(QStringLiteral("WELCOME"));
    EXPECT_TRUE(file().contains("<hiddenContents><![CDATA[,WELCOME]]></hiddenContents>"));
    EXPECT_TRUE(file().contains("<issTle>" + UserDataVO::FALLBACK_TLE + "</issTle>"));
    UserData b;
    ASSERT_TRUE(b.load());
    EXPECT_EQ(b.hiddenContents(), QStringList({"", "WELCOME"}));

    EXPECT_TRUE(loaded(QStringLiteral("<unknown/>")).hiddenContents().isEmpty());
    EXPECT_EQ(loaded(QStringLiteral("<issTle>short</issTle>")).issTle(), "short");
}

// The instant of the last element-set request: written once there is one, read back
// exactly; a file without it (every file before) keeps its form.
TEST_F(UserDataTest, TheLastElementSetRequestIsKeptOnceThereIsOne)
{
    UserData settings;
    settings.save();
    EXPECT_FALSE(file().contains("lastTleRequest"));
    settings.setLastTleRequest(1356080400000.0);
    EXPECT_TRUE(file().contains("<lastTleRequest>1356080400000</lastTleRequest>"));
    UserData again;
    ASSERT_TRUE(again.load());
    EXPECT_EQ(again.lastTleRequest(), 1356080400000.0);
}

TEST_F(UserDataTest, ACheckTimeNotANumberOrInTheFutureCountsAsZero)
{
    const double now = runtime->now();
    struct Case {
        QString text;
        double expected;
    };
    for (const Case& c :
         {Case {"1767225599000", 1767225599000.0}, Case {QString::number(now, 'f', 0), now},
          Case {"1767225600001", 0.0}, Case {"abc", 0.0}, Case {"NaN", 0.0}, Case {"1e400", 0.0}, Case {"", 0.0}}) {
        UserData& s = loaded("<lastCheckForUpdates>" + c.text + "</lastCheckForUpdates>");
        EXPECT_EQ(s.lastCheckForUpdates(), c.expected) << c.text.toStdString();
    }
}

TEST_F(UserDataTest, AFileThatIsMissingEmptyOrNotXmlLeavesTheDefaults)
{
    UserData none;
    EXPECT_FALSE(none.load());
    EXPECT_FALSE(storage().exists(UserData::FILE_NAME)) << "loading writes nothing";

    for (const QString& text : {QStringLiteral("not xml <data"), QStringLiteral("<data><lastCheckForUpdates>")}) {
        writeFile(text);
        UserData s;
        EXPECT_TRUE(s.load());
        EXPECT_EQ(s.issTle(), UserDataVO::FALLBACK_TLE);
        EXPECT_TRUE(s.enableGeolocation() && s.enableBanner() && s.enableNotifications());
        EXPECT_TRUE(s.hiddenContents().isEmpty());
        EXPECT_EQ(file(), text) << "nothing rewritten";
    }
    writeFile(QString());
    EXPECT_FALSE(UserData().load());
}

TEST_F(UserDataTest, AFailedWriteKeepsTheOldFileAndTheNewValues)
{
    UserData s;
    s.setIssTle(QStringLiteral("first"));
    const QString before = file();
    platform::Directory::setCommitHookForTesting([](const QString&) { return false; });
    s.setIssTle(QStringLiteral("second"));
    EXPECT_FALSE(s.save());
    EXPECT_EQ(file(), before);
    EXPECT_EQ(s.issTle(), "second");
    platform::Directory::setCommitHookForTesting({});
    s.hideContent(QStringLiteral("WELCOME"));
    EXPECT_TRUE(file().contains("<issTle>second</issTle>")) << "the next change writes everything";
}

TEST_F(UserDataTest, AFixEqualToTheStoredOneWritesNothingUnlessItsWriteFailed)
{
    int commits = 0;
    bool fail = false;
    platform::Directory::setCommitHookForTesting([&](const QString&) {
        ++commits;
        return !fail;
    });
    UserData s;
    struct Step {
        const char* what;
        double lat, lng;
        bool failing;
        int commitsAfter;
        bool answer;
    };
    for (const Step& step :
         {Step {"first fix", 50.0, 8.0, false, 1, true}, Step {"the same fix", 50.0, 8.0, false, 1, true},
          Step {"moved a little", 50.0, 8.000001, false, 2, true},
          Step {"a new fix whose write fails", 51.0, 9.0, true, 3, false},
          Step {"the same fix again: written now", 51.0, 9.0, false, 4, true},
          Step {"and then not again", 51.0, 9.0, false, 4, true}}) {
        fail = step.failing;
        EXPECT_EQ(s.saveCurrentGpsCoords(step.lat, step.lng), step.answer) << step.what;
        EXPECT_EQ(commits, step.commitsAfter) << step.what;
    }
    platform::Directory::setCommitHookForTesting({});
    EXPECT_TRUE(file().contains("<lastGpsLatLng lat=\"51\" lng=\"9\"/>"));
}

TEST_F(UserDataTest, TheLocationSwitchAndTheLocationRules)
{
    auto gps = std::make_shared<app::GpsData>();
    ASSERT_TRUE(gps->isGPSSupported());
    UserData s;
    s.setGpsData(gps);
    gps->setEnabledByUser(true);

    s.saveCurrentGpsCoords(50.0, 8.0);
    EXPECT_EQ(s.homeLatLng().lat, 50.0) << "no home: the last GPS position";
    EXPECT_EQ(s.gpsLatLng().lng, 8.0);

    s.setHomeLocation(51.3, 9.4);
    s.setHomeGeoString(QStringLiteral("Kassel"));
    const QString withHome = file();
    EXPECT_EQ(s.homeLatLng().lat, 51.3);
    EXPECT_EQ(s.gpsLatLng().lat, 50.0);
    EXPECT_EQ(file(), withHome) << "the place name is not saved";
    s.clearHomeLocation();
    EXPECT_EQ(s.homeGeoString(), "Kassel");
    s.setHomeLocation(51.3, 9.4);
    EXPECT_EQ(s.homeGeoString(), "");
    s.setHomeGeoString(QStringLiteral("Kassel"));

    s.setEnableGeolocation(false);
    EXPECT_FALSE(gps->enabledByUser());
    EXPECT_EQ(s.homeGeoString(), "");
    EXPECT_FALSE(s.homeLatLng().isValid()) << "home cleared, and the last GPS position is not usable";
    EXPECT_FALSE(s.gpsLatLng().isValid());
    EXPECT_TRUE(file().contains("<homeLatLng lat=\"NaN\" lng=\"NaN\"/><lastGpsLatLng lat=\"50\" lng=\"8\"/>"));

    s.setEnableGeolocation(true);
    EXPECT_TRUE(gps->enabledByUser());
    EXPECT_EQ(s.homeLatLng().lat, 50.0) << "at once the last GPS position, before any new fix";
    EXPECT_EQ(s.gpsLatLng().lat, 50.0);
    EXPECT_EQ(s.homeGeoString(), "") << "switching on brings nothing back";

    UserData alone; // no GPS data: GPS is never usable
    alone.saveCurrentGpsCoords(1.0, 2.0);
    EXPECT_FALSE(alone.homeLatLng().isValid());
}

TEST_F(UserDataTest, ResetRestoresEveryDefaultAndTheGpsSwitchAtOnce)
{
    auto gps = std::make_shared<app::GpsData>();
    UserData s;
    s.setGpsData(gps);
    s.setEnableGeolocation(false);
    s.setIssTle(QStringLiteral("other"));
    s.hideContent(QStringLiteral("WELCOME"));
    s.setLastCheckForUpdates(5.0);
    s.setEnableBanner(false);
    s.reset();
    EXPECT_TRUE(gps->enabledByUser());
    EXPECT_EQ(s.issTle(), UserDataVO::FALLBACK_TLE);
    EXPECT_TRUE(s.hiddenContents().isEmpty());
    EXPECT_EQ(s.lastCheckForUpdates(), 0.0);
    EXPECT_TRUE(s.enableBanner() && s.enableGeolocation());
    EXPECT_EQ(file(), UserData().writeXmlFileContent().toXml().prepend(UserData::DECLARATION));
}

} // namespace
