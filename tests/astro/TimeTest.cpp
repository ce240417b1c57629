#include "astro/Time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace astro {
namespace {

constexpr double DAY = 86400000.0;

TEST(Time, CenturiesSinceJ2000)
{
    EXPECT_EQ(Time::J2000, 946728000000.0);
    EXPECT_EQ(Time::GetCenturiesSinceJ2000(Time::J2000), 0.0);
    EXPECT_DOUBLE_EQ(Time::GetCenturiesSinceJ2000(Time::J2000 + 36525 * DAY), 1.0);
    EXPECT_DOUBLE_EQ(Time::GetCenturiesSinceJ2000(Time::J2000 - 36525 * DAY / 2), -0.5);
}

TEST(Time, GetGmtOfCalendarFields)
{
    struct Case {
        const char* name;
        double instant;
        double expected;
    };
    const Case cases[] = {
        {"J2000", Time::getGMT(2000, 0, 1, 12), Time::J2000},
        {"1970 start", Time::getGMT(1970, 0, 1), 0.0},
        {"element-set year start", Time::getGMT(2012, 0, 1), 1325376000000.0},
        {"every field", Time::getGMT(2012, 11, 21, 7, 33, 29, 861), 1356075209861.0},
        {"before 1970", Time::getGMT(1900, 0, 1), -2208988800000.0},
        {"leap day 2000", Time::getGMT(2000, 1, 29), 951782400000.0},
        // Out-of-range fields roll over into the next larger one.
        {"defaults: day 0", Time::getGMT(1970), -DAY},
        {"day 0 is last of month before", Time::getGMT(2012, 2, 0), Time::getGMT(2012, 1, 29)},
        {"Feb 30 of leap year", Time::getGMT(2012, 1, 30), Time::getGMT(2012, 2, 1)},
        {"Feb 29 of common year", Time::getGMT(2013, 1, 29), Time::getGMT(2013, 2, 1)},
        {"month 12", Time::getGMT(2012, 12, 1), Time::getGMT(2013, 0, 1)},
        {"month -1", Time::getGMT(2012, -1, 1), Time::getGMT(2011, 11, 1)},
        {"month 25", Time::getGMT(2000, 25, 1), Time::getGMT(2002, 1, 1)},
        {"day 366 of 2012", Time::getGMT(2012, 0, 367), Time::getGMT(2013, 0, 1)},
        {"hour 24", Time::getGMT(2012, 5, 30, 24), Time::getGMT(2012, 6, 1)},
        {"negative minutes", Time::getGMT(2012, 0, 1, 0, -1), Time::getGMT(2011, 11, 31, 23, 59)},
        {"1000 ms", Time::getGMT(2012, 0, 1, 0, 0, 59, 1000), Time::getGMT(2012, 0, 1, 0, 1)},
        {"fractions cut", Time::getGMT(2012.9, 0.9, 1.9, 0.9), Time::getGMT(2012, 0, 1)},
        {"century not leap", Time::getGMT(2100, 1, 29), Time::getGMT(2100, 2, 1)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.instant, c.expected);
    }
}

TEST(Time, GetGmtOfNonNumbersIsNotANumber)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_TRUE(std::isnan(Time::getGMT(nan)));
    EXPECT_TRUE(std::isnan(Time::getGMT(2012, 0, nan)));
    EXPECT_TRUE(std::isnan(Time::getGMT(2012, 0, 1, 0, 0, 0, inf)));
    // Beyond the range of a platform date.
    EXPECT_TRUE(std::isnan(Time::getGMT(300000)));
    EXPECT_TRUE(std::isnan(Time::getGMT(1e300)));
    EXPECT_FALSE(std::isnan(Time::getGMT(275000)));
}

TEST(Time, BeforeAndAfter)
{
    EXPECT_TRUE(Time::before(1.0, 2.0));
    EXPECT_FALSE(Time::before(2.0, 1.0));
    EXPECT_FALSE(Time::before(2.0, 2.0));
    EXPECT_TRUE(Time::after(2.0, 1.0));
    EXPECT_FALSE(Time::after(1.0, 2.0));
    EXPECT_FALSE(Time::after(2.0, 2.0));
}

} // namespace
} // namespace astro
