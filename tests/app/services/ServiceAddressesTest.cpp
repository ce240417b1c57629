#include "app/services/ServiceAddresses.h"
#include "toolkit/support/QtPrinters.h"

#include <gtest/gtest.h>

using app::ServiceAddresses;

namespace {

TEST(ServiceAddresses, JoinsWithExactlyOneSlash)
{
    for (const char* base : {"https://h.example", "https://h.example/", "https://h.example//"})
        for (const char* path : {"x/y", "/x/y"})
            EXPECT_EQ(ServiceAddresses::join(QString::fromLatin1(base), QString::fromLatin1(path)),
                      QStringLiteral("https://h.example/x/y"))
                << base << " + " << path;
    EXPECT_EQ(ServiceAddresses::join(QStringLiteral("https://h.example/"), QStringLiteral("/")),
              QStringLiteral("https://h.example/"));
}

TEST(ServiceAddresses, BuildsTheServicesAddressesAndEachMonitoredOneOnce)
{
    const platform::Config config =
        platform::Config::parse(QStringLiteral("[portal]\nbaseUrl = https://portal.example\n"
                                               "[orbitElements]\nbaseUrl = https://svc.example/\n"
                                               "[geocoding]\nbaseUrl = https://svc.example\n"));
    EXPECT_EQ(ServiceAddresses::contentStatus(config),
              QStringLiteral("https://portal.example/lumesta/portaldata/69/AppService.asmx/GetNewsStatus"));
    EXPECT_EQ(ServiceAddresses::orbitElements(config),
              QStringLiteral("https://svc.example/getOrbitElements.ashx?satid=25544"));
    EXPECT_EQ(ServiceAddresses::monitored(config), (QStringList {QStringLiteral("https://portal.example/lumesta/"),
                                                                 QStringLiteral("https://svc.example/")}));
}

TEST(ServiceAddresses, AWholeElementSetAddressReplacesBaseAndPathAndIsWatchedByItsHost)
{
    const platform::Config config = platform::Config::parse(
        QStringLiteral("[portal]\nbaseUrl = https://portal.example\n"
                       "[orbitElements]\nbaseUrl = https://old.example/\n"
                       "url = https://elements.example:8443/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE\n"
                       "[geocoding]\nbaseUrl = https://geo.example/\n"));
    EXPECT_EQ(ServiceAddresses::orbitElements(config),
              QStringLiteral("https://elements.example:8443/NORAD/elements/gp.php?CATNR=25544&FORMAT=TLE"));
    EXPECT_EQ(ServiceAddresses::monitored(config),
              (QStringList {QStringLiteral("https://portal.example/lumesta/"),
                            QStringLiteral("https://elements.example:8443/"), QStringLiteral("https://geo.example/")}));
}

} // namespace
