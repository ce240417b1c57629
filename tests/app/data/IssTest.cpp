#include "app/data/Iss.h"
#include "app/data/UserData.h"

#include "astro/Time.h"
#include "support/FolderRuntimeTest.h"

#include <gtest/gtest.h>

#include <cmath>

using app::Iss;

namespace {

class IssTest : public testsupport::FolderRuntimeTest {
protected:
    void SetUp() override
    {
        FolderRuntimeTest::SetUp();
        userData = std::make_shared<app::UserData>();
        bridge = std::make_shared<astro::AstroLibExtensionInterface>();
        iss = std::make_unique<Iss>(userData, bridge);
        // Close to the built-in element set's epoch (2012-12-21 07:33 UTC).
        iss->setCurrentTimestamp(epoch);
    }

    const double epoch = astro::Time::getGMT(2012, 11, 21, 9);
    std::shared_ptr<app::UserData> userData;
    std::shared_ptr<astro::AstroLibExtensionInterface> bridge;
    std::unique_ptr<Iss> iss;
};

TEST_F(IssTest, TheTrackIsSampledOnceAMinuteAroundTheInstant)
{
    EXPECT_EQ(Iss(userData, bridge).currentTime(), runtime->now()) << "a new state starts now";
    ASSERT_EQ(iss->orbit().size(), 121u);
    ASSERT_EQ(iss->orbitLatLng().size(), 121u);
    const std::string tle = userData->issTle().toStdString();
    const auto samples = bridge->getGeocentricISSPosition(tle, {epoch - 30 * 60000.0, epoch, epoch + 90 * 60000.0});
    EXPECT_DOUBLE_EQ(iss->orbit()[0].x(), samples[0].x());
    EXPECT_DOUBLE_EQ(iss->orbit()[120].z(), samples[2].z());
    EXPECT_DOUBLE_EQ(iss->currentPosition()->y(), samples[1].y());
    const astro::LatLng here = astro::LatLng::createFromVector3(samples[1]);
    EXPECT_DOUBLE_EQ(iss->currentLatLng()->lat, here.lat);
    EXPECT_DOUBLE_EQ(iss->currentLatLng()->lng, iss->orbitLatLng()[30].lng);
    EXPECT_LE(std::abs(here.lat), 51.7) << "the ground track stays within the inclination";

    EXPECT_NEAR(iss->height(), 410, 40);
    EXPECT_NEAR(iss->speed(), 7.66, 0.1);

    iss->setNumFutureDates(10);
    EXPECT_EQ(iss->orbit().size(), 41u);
    iss->setNumPastDates(10);
    EXPECT_EQ(iss->orbitLatLng().size(), 21u);
    EXPECT_DOUBLE_EQ(iss->currentLatLng()->lat, here.lat);
    EXPECT_DOUBLE_EQ(iss->currentLatLng()->lat, iss->orbitLatLng()[10].lat);
}

TEST_F(IssTest, TheSameInstantKeepsTheCachesAndAnyOtherDropsThem)
{
    iss->orbitLatLng();
    iss->height();
    iss->speed();
    const int calls = iss->bridgeCalls();
    EXPECT_EQ(calls, 3) << "one call for the whole track, one each for height and speed";

    iss->setCurrentTime(epoch);
    iss->setCurrentTime(std::nullopt);
    iss->setCurrentTimestamp(epoch);
    iss->setCurrentTimestamp(NAN);
    // Instants are whole milliseconds: the clock's fractions of one change nothing.
    iss->setCurrentTimestamp(epoch + 0.25);
    iss->setCurrentTime(epoch + 0.75);
    iss->setNumPastDates(30);
    iss->setNumFutureDates(90);
    iss->orbit();
    iss->orbitLatLng();
    iss->currentPosition();
    iss->height();
    iss->speed();
    EXPECT_EQ(iss->bridgeCalls(), calls);
    EXPECT_EQ(iss->currentTime(), epoch);

    const double before = iss->height();
    iss->setCurrentTime(epoch + 1);
    EXPECT_EQ(iss->currentTimestamp(), epoch + 1);
    iss->orbitLatLng();
    EXPECT_NE(iss->height(), before);
    EXPECT_EQ(iss->bridgeCalls(), calls + 2);

    userData->setIssTle(QStringLiteral("not an element set"));
    iss->orbit();
    EXPECT_EQ(iss->bridgeCalls(), calls + 2) << "a new element set counts from the next change";
}

TEST_F(IssTest, ABadElementSetGivesNoPositionAndIsAskedAgain)
{
    userData->setIssTle(QStringLiteral("1 25544U garbage"));
    iss->setCurrentTimestamp(epoch + 60000);
    EXPECT_FALSE(iss->currentPosition());
    EXPECT_FALSE(iss->currentLatLng());
    ASSERT_EQ(iss->orbit().size(), 121u);
    EXPECT_TRUE(std::isnan(iss->orbit()[30].x()));
    EXPECT_FALSE(iss->orbitLatLng()[30].isValid());
    const int calls = iss->bridgeCalls();
    EXPECT_TRUE(std::isnan(iss->height()) || iss->height() == 0.0);
    iss->height();
    EXPECT_EQ(iss->bridgeCalls(), calls + 2) << "a height of 0 or not a number is asked for again";
}

} // namespace
