#include "astro/SGP8Orbit.h"

#include "astro/Earth.h"
#include "astro/Math2.h"
#include "astro/Time.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>
#include <utility>

namespace astro {

namespace {

constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr double TWO_PI = 2.0 * 3.14159265358979323846;
constexpr std::size_t LINE_LENGTH = 69;
constexpr std::size_t ELEMENT_SET_LENGTH = 2 * LINE_LENGTH;
// Earth radii per minute to km/s: 6378.135 / 60.
constexpr double VELOCITY_TO_KM_PER_S = 106.30225;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number of a field: blanks skipped, an optional sign, digits with an
// optional point and fraction, and an optional exponent; the rest of the field is ignored.
// Not a number when the field holds none. from_chars reads independently of the C locale, which
// a host application may have set to a decimal comma.
double readReal(std::string_view field)
{
    std::size_t begin = field.find_first_not_of(" \t");
    if (begin == std::string_view::npos) {
        return NOT_A_NUMBER;
    }
    std::size_t end = begin;
    bool negative = false;
    if (field[end] == '+' || field[end] == '-') {
        negative = field[end] == '-';
        begin = ++end;
    }
    std::size_t digits = 0;
    while (end < field.size() && isDigit(field[end])) {
        ++end;
        ++digits;
    }
    if (end < field.size() && field[end] == '.') {
        ++end;
        while (end < field.size() && isDigit(field[end])) {
            ++end;
            ++digits;
        }
    }
    if (digits == 0) {
        return NOT_A_NUMBER;
    }
    if (end < field.size() && (field[end] == 'e' || field[end] == 'E')) {
        std::size_t exponentEnd = end + 1;
        if (exponentEnd < field.size() && (field[exponentEnd] == '+' || field[exponentEnd] == '-')) {
            ++exponentEnd;
        }
        if (exponentEnd < field.size() && isDigit(field[exponentEnd])) {
            while (exponentEnd < field.size() && isDigit(field[exponentEnd])) {
                ++exponentEnd;
            }
            end = exponentEnd;
        }
    }
    double value = NOT_A_NUMBER;
    const auto result = std::from_chars(field.data() + begin, field.data() + end, value, std::chars_format::general);
    if (result.ec != std::errc() && result.ec != std::errc::result_out_of_range) {
        return NOT_A_NUMBER;
    }
    return negative ? -value : value;
}

// The leading whole number of a field (blanks skipped, optional sign, decimal digits, a leading
// zero keeps base ten); not a number when the field holds none.
double readInteger(std::string_view field)
{
    std::size_t pos = field.find_first_not_of(" \t");
    if (pos == std::string_view::npos) {
        return NOT_A_NUMBER;
    }
    bool negative = false;
    if (field[pos] == '+' || field[pos] == '-') {
        negative = field[pos] == '-';
        ++pos;
    }
    if (pos == field.size() || !isDigit(field[pos])) {
        return NOT_A_NUMBER;
    }
    double value = 0.0;
    for (; pos < field.size() && isDigit(field[pos]); ++pos) {
        value = value * 10.0 + (field[pos] - '0');
    }
    return negative ? -value : value;
}

struct Lines {
    std::string_view line1;
    std::string_view line2;
};

// The two 69-character lines of an element set, joined directly (138 characters) or by one line
// break (LF or CR LF), the second optionally ended by one; nothing for any other text, such as a
// line too short or too long, a blank line between them or a line break inside a line.
std::optional<Lines> splitLines(std::string_view text)
{
    if (text.ends_with("\r\n")) {
        text.remove_suffix(2);
    } else if (text.ends_with('\n')) {
        text.remove_suffix(1);
    }
    std::size_t separator = 0;
    if (text.size() == ELEMENT_SET_LENGTH) {
        separator = 0;
    } else if (text.size() == ELEMENT_SET_LENGTH + 1 && text[LINE_LENGTH] == '\n') {
        separator = 1;
    } else if (text.size() == ELEMENT_SET_LENGTH + 2 && text.substr(LINE_LENGTH, 2) == "\r\n") {
        separator = 2;
    } else {
        return std::nullopt;
    }
    const Lines lines {text.substr(0, LINE_LENGTH), text.substr(LINE_LENGTH + separator)};
    if (lines.line1.find_first_of("\r\n") != std::string_view::npos ||
        lines.line2.find_first_of("\r\n") != std::string_view::npos) {
        return std::nullopt;
    }
    return lines;
}

// The columns begin..end (end excluded) of a line.
std::string_view columns(std::string_view line, std::size_t begin, std::size_t end)
{
    return line.substr(begin, end - begin);
}

using SinCos = Math2::SinCos;

} // namespace

SGP8Orbit::SGP8Orbit(std::string twoLines)
    : twoLines_(std::move(twoLines)),
      epoch_(NOT_A_NUMBER),
      orbitsPerDay_(NOT_A_NUMBER),
      elements_ {NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER},
      drag_(NOT_A_NUMBER, NOT_A_NUMBER, SGP8Drag::Rates {})
{
    if (const std::optional<Lines> lines = splitLines(twoLines_)) {
        const std::string_view line1 = lines->line1;
        const std::string_view line2 = lines->line2;

        double year = readInteger(columns(line1, 18, 20)) + 1900.0;
        if (year < 1957.0) {
            year += 100.0;
        }
        const double day = readReal(columns(line1, 20, 32));
        epoch_ = Time::getGMT(year, 0, 1) + (day - 1.0) * 86400000.0;
        const double mantissa = readReal(columns(line1, 53, 59));
        const double exponent = readInteger(columns(line1, 59, 61));
        elements_.BSTAR = mantissa * std::pow(10.0, exponent) * 1.0e-5;

        elements_.XINCL = readReal(columns(line2, 8, 16)) * Math2::DEGREES_TO_RADIANS;
        elements_.XNODEO = readReal(columns(line2, 17, 25)) * Math2::DEGREES_TO_RADIANS;
        elements_.EO = readReal(columns(line2, 26, 33)) * 1.0e-7;
        elements_.OMEGAO = readReal(columns(line2, 34, 42)) * Math2::DEGREES_TO_RADIANS;
        elements_.XMO = readReal(columns(line2, 43, 51)) * Math2::DEGREES_TO_RADIANS;
        orbitsPerDay_ = readReal(columns(line2, 52, 63));
        elements_.XNO = orbitsPerDay_ * TWO_PI / XMNPDA;
        const double orbitNumber = readInteger(columns(line2, 63, 68));
        if (!std::isnan(orbitNumber)) {
            epochOrbitNumber_ = static_cast<int>(orbitNumber);
        }
    }
    initialise();
}

void SGP8Orbit::initialise()
{
    const Elements& el = elements_;

    // Mean motion and semi-major axis corrected for J2.
    const double A1 = std::pow(XKE / el.XNO, TOTHRD);
    cosi_ = std::cos(el.XINCL);
    THETA2_ = cosi_ * cosi_;
    TTHMUN_ = 3.0 * THETA2_ - 1.0;
    const double EOSQ = el.EO * el.EO;
    const double BETAO2 = 1.0 - EOSQ;
    const double BETAO = std::sqrt(BETAO2);
    const double DEL1 = 1.5 * CK2 * TTHMUN_ / (A1 * A1 * BETAO * BETAO2);
    const double AO = A1 * (1.0 - DEL1 * (0.5 * TOTHRD + DEL1 * (1.0 + 134.0 / 81.0 * DEL1)));
    const double DELO = 1.5 * CK2 * TTHMUN_ / (AO * AO * BETAO * BETAO2);
    const double AODP = AO / (1.0 - DELO);
    XNODP_ = el.XNO / (1.0 + DELO);
    AM0_ = std::pow(XKE / XNODP_, TOTHRD);
    INVERSE_XNODP_ = 1.0 / XNODP_;
    const double B = 2.0 * el.BSTAR / RHO;

    // Secular rates of the mean anomaly, the argument of perigee and the node.
    const double PO = AODP * BETAO2;
    const double POM2 = 1.0 / (PO * PO);
    sini_ = std::sin(el.XINCL);
    SINIO2_ = std::sin(0.5 * el.XINCL);
    COSIO2_ = std::cos(0.5 * el.XINCL);
    INVERSE_COSIO2_ = 1.0 / COSIO2_;
    COSI_OVER_1_PLUS_COSI_ = cosi_ / (1.0 + cosi_);
    const double THETA4 = THETA2_ * THETA2_;
    UNM5TH_ = 1.0 - 5.0 * THETA2_;
    UNMTH2_ = 1.0 - THETA2_;
    const double PARDT1 = 3.0 * CK2 * POM2 * XNODP_;
    const double PARDT2 = PARDT1 * CK2 * POM2;
    const double PARDT4 = 1.25 * CK * POM2 * POM2 * XNODP_;
    XMDT1_ = 0.5 * PARDT1 * BETAO * TTHMUN_;
    XGDT1_ = -0.5 * PARDT1 * UNM5TH_;
    XHDT1_ = -PARDT1 * cosi_;
    XLLDOT_ = XNODP_ + XMDT1_ + 0.0625 * PARDT2 * BETAO * (13.0 - 78.0 * THETA2_ + 137.0 * THETA4);
    OMGDT_ = XGDT1_ + 0.0625 * PARDT2 * (7.0 - 114.0 * THETA2_ + 395.0 * THETA4) +
             PARDT4 * (3.0 - 36.0 * THETA2_ + 49.0 * THETA4);
    XNODOT_ = XHDT1_ + (0.5 * PARDT2 * (4.0 - 19.0 * THETA2_) + 2.0 * PARDT4 * (3.0 - 7.0 * THETA2_)) * cosi_;

    drag_ = SGP8Drag(XNODP_, el.EO, SGP8Drag::rates(XNODP_, AODP, el.EO, el.OMEGAO, el.XINCL, B));
}

SGP8Orbit::PosVel SGP8Orbit::GetPosVel(double instant, bool withVelocity) const
{
    if (!withVelocity) {
        return {propagate(instant, nullptr), std::nullopt};
    }
    Vector3 velocity;
    const Vector3 position = propagate(instant, &velocity);
    return {position, velocity};
}

Vector3 SGP8Orbit::GetPos(double instant) const
{
    return propagate(instant, nullptr);
}

Vector3 SGP8Orbit::propagate(double instant, Vector3* velocity) const
{
    const Elements& el = elements_;
    const double t = (instant - epoch_) / 60000.0;

    // Secular gravity and drag.
    double XMAM = Math2::reduceToTwoPi(el.XMO + XLLDOT_ * t);
    double OMGASM = el.OMEGAO + OMGDT_ * t;
    double XNODES = el.XNODEO + XNODOT_ * t;
    const SGP8Drag::State drag = drag_.at(t);
    const double XN = drag.meanMotion;
    const double EM = drag.eccentricity;
    const double Z7 = 3.5 * TOTHRD * drag.Z1 / XNODP_;
    XMAM = Math2::reduceToTwoPi(XMAM + drag.Z1 + Z7 * XMDT1_);
    OMGASM += Z7 * XGDT1_;
    XNODES += Z7 * XHDT1_;
    // The three angles that grow with time; every other angle below is one of them moved by a
    // small one, whose sine and cosine come by the angle sums.
    const SinCos M = Math2::sinCos(XMAM);
    const SinCos OMEGA = Math2::sinCos(OMGASM);
    const SinCos NODE = Math2::sinCos(XNODES);

    // Kepler's equation. Each estimate is the one before (first: the mean anomaly) moved by a
    // step, and the steps are small: its sine and cosine by the angle sums from the estimate
    // before while the step is below Math2::SMALL_ANGLE, by sinCos otherwise. The step turned is
    // the difference of the two rounded estimates, so that the sine and cosine are those of the
    // estimate as stored. The sine, cosine and ZC5 kept are those of the last estimate a step was
    // evaluated at.
    double ZC2 = XMAM;
    SinCos E = M;
    double STEP = EM * M.sin * (1.0 + EM * M.cos);
    double ZC5 = 0.0;
    for (int i = 0; i < 10; ++i) {
        const double NEXT = ZC2 + STEP;
        const double TURN = NEXT - ZC2;
        ZC2 = NEXT;
        E = std::fabs(TURN) < Math2::SMALL_ANGLE ? Math2::sinCosOfSum(E, TURN) : Math2::sinCos(ZC2);
        ZC5 = 1.0 / (1.0 - EM * E.cos);
        STEP = (XMAM + EM * E.sin - ZC2) * ZC5;
        if (std::fabs(STEP) <= E6A) {
            break;
        }
    }
    const double SINE = E.sin;
    const double COSE = E.cos;

    // Short-period periodics. The semi-major axis (XKE / XN)^⅔ is AM0 · (1 + ε)^(-⅔) with ε the
    // relative change of the mean motion since the epoch (the difference XN - XNODP of two nearby
    // numbers is exact), by the binomial series while ε is small.
    const double EPSILON = (XN - XNODP_) * INVERSE_XNODP_;
    const double AM = std::fabs(EPSILON) < Math2::SMALL_RELATIVE_CHANGE ? AM0_ * Math2::inverseTwoThirdsPower(EPSILON)
                                                                        : std::pow(XKE / XN, TOTHRD);
    const double BETA2M = 1.0 - EM * EM;
    const double SINOS = OMEGA.sin;
    const double COSOS = OMEGA.cos;
    const double AXNM = EM * COSOS;
    const double AYNM = EM * SINOS;
    const double PM = AM * BETA2M;
    const double G1 = 1.0 / PM;
    const double G2 = 0.5 * CK2 * G1;
    const double G3 = G2 * G1;
    const double BETA = std::sqrt(BETA2M);
    const double G4 = 0.25 * A3COF * sini_;
    const double G5 = 0.25 * A3COF * G1;
    const double SNF = BETA * SINE * ZC5;
    const double CSF = (COSE - EM) * ZC5;
    // The true anomaly FM enters as FM - XMAM, which is small (about 2e·sin M) and keeps the sign
    // of sin M, so that FM and XMAM, both in 0..2π, never lie on opposite sides of 0. Its sine
    // and cosine are the angle differences of (SNF, CSF) and M's; the small angle itself by the
    // arcsine series where its cosine is positive and its sine small, by atan2 otherwise. (SNF,
    // CSF) is a unit vector to a few ulps, which the arcsine carries into FM - XMAM relatively:
    // FM - XMAM enters the periodics only multiplied by G3, below 1e-3.
    const double SIN_FM_M = SNF * M.cos - CSF * M.sin;
    const double COS_FM_M = CSF * M.cos + SNF * M.sin;
    double FM = 0.0;
    double FM_M = 0.0;
    if (COS_FM_M > 0.0 && std::fabs(SIN_FM_M) < Math2::SMALL_SINE) {
        FM_M = Math2::smallArcsine(SIN_FM_M);
        FM = XMAM + FM_M;
    } else {
        FM = std::atan2(SNF, CSF);
        if (FM < 0.0) {
            FM += TWO_PI;
        }
        FM_M = FM - XMAM;
    }
    const double SNFG = SNF * COSOS + CSF * SINOS;
    const double CSFG = CSF * COSOS - SNF * SINOS;
    const double SN2F2G = 2.0 * SNFG * CSFG;
    const double CS2F2G = 2.0 * CSFG * CSFG - 1.0;
    const double ECOSF = EM * CSF;
    const double G10 = FM_M + EM * SNF;
    const double RM = PM / (1.0 + ECOSF);
    const double AOVR = AM / RM;
    const double G13 = XN * AOVR;
    const double G14 = -G13 * AOVR;
    const double DR = G2 * (UNMTH2_ * CS2F2G - 3.0 * TTHMUN_) - G4 * SNFG;
    const double DIWC = 3.0 * G3 * sini_ * CS2F2G - G5 * AYNM;
    const double DI = DIWC * cosi_;
    const double SNI2DU = SINIO2_ * (G3 * (0.5 * (1.0 - 7.0 * THETA2_) * SN2F2G - 3.0 * UNM5TH_ * G10) -
                                     G5 * sini_ * CSFG * (2.0 + ECOSF)) -
                          0.5 * G5 * THETA2_ * AXNM * INVERSE_COSIO2_;
    // XLAMB = FM + OMGASM + XNODES + DLAMB, with (SNFG, CSFG) the sine and cosine of FM + OMGASM
    // and DLAMB small: its sine and cosine by the angle sums, directly by sin and cos where DLAMB
    // is not small.
    const double DLAMB =
        G3 * (0.5 * (1.0 + 6.0 * cosi_ - 7.0 * THETA2_) * SN2F2G - 3.0 * (UNM5TH_ + 2.0 * cosi_) * G10) +
        G5 * sini_ * (COSI_OVER_1_PLUS_COSI_ * AXNM - (2.0 + ECOSF) * CSFG);
    const SinCos LAMB =
        std::fabs(DLAMB) < Math2::SMALL_ANGLE
            ? Math2::sinCosOfSum({SNFG * NODE.cos + CSFG * NODE.sin, CSFG * NODE.cos - SNFG * NODE.sin}, DLAMB)
            : Math2::sinCos(FM + OMGASM + XNODES + DLAMB);
    const double Y4 = SINIO2_ * SNFG + CSFG * SNI2DU + 0.5 * SNFG * COSIO2_ * DI;
    const double Y5 = SINIO2_ * CSFG - SNFG * SNI2DU + 0.5 * CSFG * COSIO2_ * DI;
    const double R = RM + DR;

    // Orientation vectors.
    const double SL = LAMB.sin;
    const double CL = LAMB.cos;
    const double T1 = 2.0 * (Y5 * SL - Y4 * CL);
    const double T2 = 2.0 * (Y5 * CL + Y4 * SL);
    const double T3 = 2.0 * std::sqrt(1.0 - Y4 * Y4 - Y5 * Y5);
    const double UX = Y4 * T1 + CL;
    const double UY = -Y4 * T2 + SL;
    const double UZ = Y4 * T3;

    if (velocity != nullptr) {
        // The model's XN·AM·EM·SNF / BETA and XN·AM²·BETA / RM without their divisions: SNF / BETA
        // is SINE·ZC5, and XN·AM / RM is G13.
        const double RDOT = XN * AM * EM * SINE * ZC5 + G14 * (2.0 * G2 * UNMTH2_ * SN2F2G + G4 * CSFG);
        const double RVDOT = AM * BETA * G13 + G14 * DR + AM * G13 * sini_ * DIWC;
        const double VX = Y5 * T1 - SL;
        const double VY = -Y5 * T2 + CL;
        const double VZ = Y5 * T3;
        *velocity =
            Vector3((RDOT * UX + RVDOT * VX) * VELOCITY_TO_KM_PER_S, (RDOT * UY + RVDOT * VY) * VELOCITY_TO_KM_PER_S,
                    (RDOT * UZ + RVDOT * VZ) * VELOCITY_TO_KM_PER_S);
    }
    return Vector3(R * UX * XKMPER, R * UY * XKMPER, R * UZ * XKMPER);
}

double SGP8Orbit::getRoughPerigeeHeight() const
{
    const double n = orbitsPerDay_ * TWO_PI / 86400.0;
    const double a = std::cbrt(Earth::GM / (n * n));
    return a * (1.0 - elements_.EO) - Earth::RADIUS;
}

double SGP8Orbit::getPeriod() const
{
    return 1.0 / orbitsPerDay_;
}

} // namespace astro
