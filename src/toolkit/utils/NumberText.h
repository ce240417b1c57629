#pragma once

#include <QString>

namespace toolkit {

// The text of a number as the app writes it everywhere (coordinates, XML
// files): the shortest decimal form that reads back as the same double, with
// "." as the decimal point and never an exponent. 51.3 gives "51.3", 7 gives
// "7", -0 gives "0"; not-a-number and the infinities give "NaN", "Infinity"
// and "-Infinity".
class NumberText {
public:
    static QString shortest(double value);
};

} // namespace toolkit
