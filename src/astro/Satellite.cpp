#include "astro/Satellite.h"

#include <utility>

namespace astro {

void Satellite::setName(std::string name)
{
    m_name = std::move(name);
}

void Satellite::setOrbit(SGP8Orbit orbit)
{
    m_orbit = std::move(orbit);
}

void Satellite::setId(int id)
{
    m_id = id;
}

} // namespace astro
