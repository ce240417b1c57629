#pragma once

#include <QString>

namespace sky {

// A place as the reverse-geocoding reply names it: the texts of its "city", "state" and
// "country" address parts, each empty when the reply lacks it. Outside input: escape before
// it goes into HTML.
struct GeoPlaceVO {
    QString city;
    QString state;
    QString country;

    bool operator==(const GeoPlaceVO&) const = default;
};

} // namespace sky
