#include "platform/io/Config.h"
#include "support/RuntimeTest.h"

#include <gtest/gtest.h>

namespace {

// The shipped defaults name public services; a test runtime without a configuration of its own
// reads them replaced by unreachable addresses, so no test ever asks those services.
class OfflineConfigTest : public testsupport::RuntimeTest {};

TEST_F(OfflineConfigTest, NoTestReachesThePublicServicesOfTheDefaults)
{
    const platform::Config config = platform::Config::forRuntime();
    ASSERT_TRUE(config.ok());
    for (const char* key : {"orbitElements/url", "geocoding/baseUrl", "map/tileUrl"}) {
        const QString value = config.value(QString::fromLatin1(key));
        EXPECT_TRUE(value.contains(QStringLiteral(".example.invalid/"))) << key << " = " << value.toStdString();
    }
    // The rest is the shipped file as it stands.
    EXPECT_EQ(config.value(QStringLiteral("map/attribution")), QStringLiteral("© OpenStreetMap-Mitwirkende"));
    EXPECT_TRUE(config.contains(QStringLiteral("services/contact")));
}

} // namespace
