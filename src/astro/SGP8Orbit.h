#pragma once

#include "astro/SGP8Drag.h"
#include "astro/Vector3.h"

#include <optional>
#include <string>

namespace astro {

// A satellite orbit from a two-line element set, propagated by the SGP8 model (near-Earth form;
// there is no deep-space branch whatever the period).
//
// The element set is line 1 of the two-line format (69 characters) followed by line 2 (69
// characters), directly (138 characters, as the app stores it) or after one line break, LF or
// CR LF; line 2 may end with one. Fields are read leniently; any other text (a line too short or too long, a blank line
// between the two) or a field without a number gives elements that are not numbers, and every
// position computed from such an orbit has components that are not numbers. Nothing here throws.
//
// Positions are in km and velocities in km/s, in the element set's inertial frame (true equator,
// mean equinox), which the Greenwich hour angle turns into the Earth-fixed frame. Instants are ms
// since 1970-01-01 UTC. Everything that does not depend on the instant is done once here.
//
// Example: the built-in ISS set of epoch 2012-12-21 07:33:29.861 UTC (1356075209861 ms) has
// getPeriod() 1 / 15.51984345 day, and at its epoch GetPos gives about (234, -6782, 5) km.
class SGP8Orbit {
public:
    // Constants of the model, in Earth radii and minutes.
    static constexpr double CK2 = 0.000541308;      // ½ J2
    static constexpr double CK = 6.2098875e-7;      // -⅜ J4
    static constexpr double E6A = 0.000001;         // convergence limit of Kepler's equation
    static constexpr double QOMS2T = 1.88027916e-9; // (q0 - s)⁴
    static constexpr double s = 1.01222928;         // atmosphere parameter
    static constexpr double TOTHRD = 0.6666666666666666;
    static constexpr double XJ3 = -0.00000253881; // J3
    static constexpr double XKE = 0.0743669161;   // √GM
    static constexpr double XKMPER = 6378.135;    // km per Earth radius
    static constexpr double XMNPDA = 1440.0;      // minutes per day
    static constexpr double RHO = 0.15696615;     // reference air density
    static constexpr double A3COF = -XJ3 / CK2;   // 0.004690139440023056

    // The orbital elements read from the element set.
    struct Elements {
        double BSTAR;  // drag term, per Earth radius
        double XINCL;  // inclination, rad
        double XNODEO; // right ascension of the ascending node, rad
        double EO;     // eccentricity
        double OMEGAO; // argument of perigee, rad
        double XMO;    // mean anomaly, rad
        double XNO;    // mean motion, rad/min
    };

    // The position and, when asked for, the velocity at one instant.
    struct PosVel {
        Vector3 position;                // km, inertial
        std::optional<Vector3> velocity; // km/s, inertial; empty unless asked for
    };

    // Reads the element set and initialises the model; never fails.
    explicit SGP8Orbit(std::string twoLines = {});

    // The epoch, ms since 1970 UTC.
    double getEpoch() const { return epoch_; }
    // The position at instant (ms since 1970 UTC) and, with withVelocity, the velocity.
    PosVel GetPosVel(double instant, bool withVelocity) const;
    // The position (km, inertial) at instant (ms since 1970 UTC).
    Vector3 GetPos(double instant) const;
    // Height of the perigee in km above a sphere of radius 6378.14 km, from the mean motion and
    // the eccentricity alone (no J2, no drag): good for coarse limits only.
    double getRoughPerigeeHeight() const;
    // The period in days: 1 / revolutions per day.
    double getPeriod() const;
    // The element-set text this orbit was built from.
    const std::string& twoLines() const { return twoLines_; }

    const Elements& elements() const { return elements_; }
    // The revolution number at the epoch; empty when the field holds no number.
    std::optional<int> getEpochOrbitNumber() const { return epochOrbitNumber_; }
    // The drag model with the mean motion XNODP corrected for J2 (rad/min) and EO.
    const SGP8Drag& drag() const { return drag_; }

private:
    void initialise();
    // The position at instant and, when velocity is given, the velocity into it.
    Vector3 propagate(double instant, Vector3* velocity) const;

    std::string twoLines_;
    double epoch_;        // ms since 1970 UTC
    double orbitsPerDay_; // revolutions per day
    std::optional<int> epochOrbitNumber_;
    Elements elements_;

    // Quantities of the initialisation, under the names of the model's equations.
    double cosi_;
    double sini_;
    double THETA2_;
    double TTHMUN_;
    double UNM5TH_;
    double UNMTH2_;
    double SINIO2_;
    double COSIO2_;
    double XNODP_; // mean motion corrected for J2, rad/min
    double AM0_;   // (XKE / XNODP)^⅔, the semi-major axis at XNODP, Earth radii
    // 1 / XNODP, 1 / COSIO2 and cosi / (1 + cosi), so that propagation multiplies where the
    // model divides (the products differ from the quotients by an ulp of terms far below the
    // results' ulp).
    double INVERSE_XNODP_;
    double INVERSE_COSIO2_;
    double COSI_OVER_1_PLUS_COSI_;
    double XMDT1_; // secular rates, rad/min
    double XGDT1_;
    double XHDT1_;
    double XLLDOT_;
    double OMGDT_;
    double XNODOT_;
    SGP8Drag drag_;
};

} // namespace astro
