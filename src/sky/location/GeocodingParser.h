#pragma once

#include "sky/location/GeoPlaceVO.h"

#include <QString>

namespace sky {

// The two readings of a reverse-geocoding reply (XML whose root holds an "addressparts"
// element with one element per address part). Only the first "addressparts" child of the
// root counts; a text that is no XML, or a root without "addressparts", reads as a reply
// without address parts. The texts come back as the reply has them (entities decoded,
// nothing escaped).
//
//   <reversegeocode><addressparts><village>Dorf</village><city>Kassel</city>
//     <country>Deutschland</country></addressparts></reversegeocode>
//   readHomeGeoString -> "Dorf,Deutschland"; readPlace -> {"Kassel", "", "Deutschland"}
class GeocodingParser {
public:
    // The home place name: the first present of "village", "hamlet", "city" followed by ",",
    // then "country" when present. A part counts as present when its element exists, even
    // empty: "Weiler,", "Deutschland", ",Deutschland", or "" when none of them is there.
    static QString readHomeGeoString(const QString& reply);
    // The "city", "state" and "country" texts ("village" and "hamlet" are not read here).
    static GeoPlaceVO readPlace(const QString& reply);
};

} // namespace sky
