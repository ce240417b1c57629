#include "astro/Satellite.h"

#include "ElementSets.h"

#include <gtest/gtest.h>

#include <cmath>

namespace astro {
namespace {

TEST(Satellite, HoldsNameOrbitAndId)
{
    Satellite satellite;
    EXPECT_EQ(satellite.getName(), "");
    EXPECT_EQ(satellite.getId(), 0);
    // Until an orbit is set, the orbit gives no numbers.
    EXPECT_TRUE(std::isnan(satellite.getOrbit().getEpoch()));

    satellite.setName("ISS");
    satellite.setId(25544);
    satellite.setOrbit(SGP8Orbit(test::FALLBACK));
    EXPECT_EQ(satellite.getName(), "ISS");
    EXPECT_EQ(satellite.getId(), 25544);
    EXPECT_EQ(satellite.getOrbit().twoLines(), test::FALLBACK);
    const SGP8Orbit direct(test::FALLBACK);
    const double instant = direct.getEpoch() + 3600000.0;
    EXPECT_EQ(satellite.getOrbit().GetPos(instant).x(), direct.GetPos(instant).x());
}

} // namespace
} // namespace astro
