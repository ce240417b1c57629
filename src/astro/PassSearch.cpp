#include "astro/PassSearch.h"

#include "astro/QuadResults.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace astro {

namespace {

// asin of a sine that rounding may have carried just past ±1.
double elevationAngle(double sine)
{
    return std::asin(std::clamp(sine, -1.0, 1.0));
}

struct Extremum {
    double time;
    double sine;
};

// The state of one refinement: the times found so far and the highest elevation met.
class Refinement {
public:
    Refinement(const PassSky& sky, std::size_t satellite, const PassCriteria& criteria, double step, double t0,
               double sine0, const Vector3& sun)
        : sky_(sky),
          satellite_(satellite),
          minElevation_(criteria.minElevation),
          lightTests_(criteria.lightTests()),
          step_(step),
          h_(0.5 * step),
          sun_(sun),
          best_ {t0, sine0}
    {
    }

    PassSky::Sample sample(double instant) const
    {
        if (lightTests_) {
            return sky_.sample(satellite_, instant, sun_);
        }
        return {sky_.elevationSine(satellite_, instant), 0.0};
    }

    // Forward rounds from the triple (first, middle, middle + h) while the advanced middle is
    // before bound and no set time was found.
    void forward(double bound)
    {
        do {
            const PassSky::Sample mid = sample(forwardMiddle_);
            const double endTime = forwardMiddle_ + h_;
            const PassSky::Sample end = sample(endTime);
            consider(forwardMiddle_, mid.elevationSine);
            consider(endTime, end.elevationSine);
            const QuadResults fit =
                QuadResults::quad(forwardFirst_.elevationSine, mid.elevationSine, end.elevationSine, h_);
            if (fit.rootCount == 1 && forwardFirst_.elevationSine > 0.0) {
                found.setTime = forwardMiddle_ + fit.xRoot1;
            }
            fitTriple(fit, forwardFirst_, mid, end, forwardMiddle_);
            forwardFirst_ = end;
            forwardMiddle_ += step_;
        } while (forwardMiddle_ < bound && !found.setTime);
    }

    // The mirror image: rounds from (middle − h, middle, last) while the moved middle is after
    // bound and no rise time was found.
    void backward(double bound)
    {
        do {
            const PassSky::Sample mid = sample(backwardMiddle_);
            const double startTime = backwardMiddle_ - h_;
            const PassSky::Sample start = sample(startTime);
            consider(backwardMiddle_, mid.elevationSine);
            consider(startTime, start.elevationSine);
            const QuadResults fit =
                QuadResults::quad(start.elevationSine, mid.elevationSine, backwardLast_.elevationSine, h_);
            if (fit.rootCount == 1 && start.elevationSine < 0.0) {
                found.riseTime = backwardMiddle_ + fit.xRoot1;
            }
            fitTriple(fit, start, mid, backwardLast_, backwardMiddle_);
            backwardLast_ = start;
            backwardMiddle_ -= step_;
        } while (backwardMiddle_ > bound && !found.riseTime);
    }

    void startLoops(double t0, const PassSky::Sample& atT0)
    {
        forwardMiddle_ = t0 + h_;
        forwardFirst_ = atT0;
        backwardMiddle_ = t0 - h_;
        backwardLast_ = atT0;
    }

    // The end of the triple after the last forward round evaluated.
    double forwardNextTry() const { return forwardMiddle_ + h_; }

    // The highest sampled instant or fitted vertex.
    const Extremum& maximum() const { return best_; }

    double shadowValueAt(double instant) const { return sky_.sample(satellite_, instant, sun_).shadowValue; }

    PassTimes found;

private:
    void consider(double instant, double sine)
    {
        if (sine > best_.sine) {
            best_ = {instant, sine};
        }
    }

    // Steps shared by both loops: the vertex, the crossings of the minimum elevation and the
    // shadow crossings of the triple (first, mid, last) centred on middle.
    void fitTriple(const QuadResults& fit, const PassSky::Sample& first, const PassSky::Sample& mid,
                   const PassSky::Sample& last, double middle)
    {
        // A vertex counts where the fit has a maximum (the middle value above the mean of the
        // outer two) inside the triple's bracket; its elevation is sampled, not taken from the fit.
        const bool hasMaximum = first.elevationSine + last.elevationSine < 2.0 * mid.elevationSine;
        if (hasMaximum && fit.xe >= -h_ && fit.xe <= h_) {
            const double instant = middle + fit.xe;
            consider(instant, sky_.elevationSine(satellite_, instant));
        }

        const double firstAbove = first.elevationSine - minElevation_;
        const QuadResults crossing =
            QuadResults::quad(firstAbove, mid.elevationSine - minElevation_, last.elevationSine - minElevation_, h_);
        if (crossing.rootCount == 1) {
            if (firstAbove < 0.0) {
                found.ceRiseTime = middle + crossing.xRoot1;
            } else {
                found.ceSetTime = middle + crossing.xRoot1;
            }
        } else if (crossing.rootCount == 2 && crossing.ye >= 0.0) {
            found.ceRiseTime = middle + crossing.xRoot1;
            found.ceSetTime = middle + crossing.xRoot2;
        }

        if (lightTests_) {
            const QuadResults shadow = QuadResults::quad(first.shadowValue, mid.shadowValue, last.shadowValue, h_);
            if (shadow.rootCount == 1) {
                if (first.shadowValue < 0.0) {
                    found.exitShadowTime = middle + shadow.xRoot1;
                } else {
                    found.enterShadowTime = middle + shadow.xRoot1;
                }
            }
        }
    }

    const PassSky& sky_;
    std::size_t satellite_;
    double minElevation_;
    bool lightTests_;
    double step_;
    double h_;
    Vector3 sun_;
    Extremum best_;
    double forwardMiddle_ = 0.0;
    PassSky::Sample forwardFirst_ {};
    double backwardMiddle_ = 0.0;
    PassSky::Sample backwardLast_ {};
};

bool validWindow(double from, double to)
{
    return std::isfinite(from) && std::isfinite(to) && from < to;
}

bool sunAboveLimit(const PassSky& sky, double instant, double sunLimit)
{
    return sky.observerSunElevation(instant) > sunLimit;
}

// The instant in (lo, hi) where the Sun crosses the limit, loAbove telling on which side it is at
// lo.
double sunCrossing(const PassSky& sky, double lo, double hi, bool loAbove, double sunLimit)
{
    while (hi - lo > PassSearch::SUN_PRECISION_MS) {
        const double mid = 0.5 * (lo + hi);
        if (sunAboveLimit(sky, mid, sunLimit) == loAbove) {
            lo = mid;
        } else {
            hi = mid;
        }
    }
    return 0.5 * (lo + hi);
}

// The first stretch of [begin, end] with the Sun at or below the limit: dusk when it starts after
// begin, dawn when it ends before end. Nothing when the Sun stays above the limit throughout.
struct DarkStretch {
    double begin;
    double end;
};
std::optional<DarkStretch> firstDarkStretch(const PassSky& sky, double begin, double end, double sunLimit)
{
    const int samples = std::max(1, static_cast<int>(std::ceil((end - begin) / PassSearch::SUN_SAMPLE_MS)));
    double previous = begin;
    bool previousAbove = sunAboveLimit(sky, begin, sunLimit);
    std::optional<double> darkFrom;
    if (!previousAbove) {
        darkFrom = begin;
    }
    for (int k = 1; k <= samples; ++k) {
        const double instant = k == samples ? end : begin + (end - begin) * k / samples;
        const bool above = sunAboveLimit(sky, instant, sunLimit);
        if (above != previousAbove) {
            const double crossing = sunCrossing(sky, previous, instant, previousAbove, sunLimit);
            if (!above) {
                darkFrom = crossing;
            } else if (darkFrom) {
                return DarkStretch {*darkFrom, crossing};
            }
        }
        previous = instant;
        previousAbove = above;
    }
    if (darkFrom) {
        return DarkStretch {*darkFrom, end};
    }
    return std::nullopt;
}

// skipsForDaylight for the scan's instants in increasing order, asking the sky only where the
// answer is open: an elevation E of the Sun, seen at instant t0, stays on its side of the
// threshold (the limit + DAYLIGHT_MARGIN) until t0 + |E − threshold| / maxSunElevationRate.
// Example: the Sun 20° above the threshold at noon keeps the scan in daylight for at least
// 20° / 0.2527° a minute = 79 minutes, so the next 15 scan instants need no Sun position.
class DaylightScan {
public:
    DaylightScan(const PassSky& sky, const PassCriteria& criteria)
        : sky_(sky),
          lightTests_(criteria.lightTests()),
          threshold_(criteria.sunLimit + PassSearch::DAYLIGHT_MARGIN),
          rate_(sky.maxSunElevationRate())
    {
    }

    bool skips(double instant)
    {
        if (!lightTests_) {
            return false;
        }
        if (instant < knownUntil_) {
            return knownDaylight_;
        }
        const double elevation = sky_.observerSunElevation(instant);
        knownDaylight_ = elevation > threshold_;
        // Not a number (an unknown Sun) keeps nothing: the next instant asks again.
        knownUntil_ = instant + std::abs(elevation - threshold_) / rate_;
        return knownDaylight_;
    }

private:
    const PassSky& sky_;
    bool lightTests_;
    double threshold_;
    double rate_;
    double knownUntil_ = -std::numeric_limits<double>::infinity();
    bool knownDaylight_ = false;
};

// Whether a scan of the neighbouring window, on the same 5-minute grid, refines this pass: it
// looks from instant on in steps of direction while the satellite stays above the horizon, and
// refines at the first of these instants that it does not pass over for daylight.
bool scanFinds(const PassSky& sky, std::size_t satellite, double instant, double direction,
               const PassCriteria& criteria)
{
    const int limit = static_cast<int>(PassSearch::COMPLETION_LIMIT_MS / PassSearch::SCAN_STEP_MS);
    for (int k = 0; k < limit; ++k, instant += direction) {
        if (!(sky.elevationSine(satellite, instant) > 0.0)) {
            return false;
        }
        if (!PassSearch::skipsForDaylight(sky, instant, criteria)) {
            return true;
        }
    }
    return false;
}

} // namespace

double PassSearch::stepSeconds(double periodDays, double perigeeKm)
{
    if (periodDays < 0.1) {
        return 15.0;
    }
    if (perigeeKm > 30000.0) {
        return 1000.0;
    }
    if (perigeeKm > 5000.0) {
        return 200.0;
    }
    if (perigeeKm > 500.0) {
        return 30.0;
    }
    return 15.0;
}

bool PassSearch::skipsForDaylight(const PassSky& sky, double instant, const PassCriteria& criteria)
{
    return criteria.lightTests() && sky.observerSunElevation(instant) > criteria.sunLimit + DAYLIGHT_MARGIN;
}

std::optional<PassSearch::ComputePassResult> PassSearch::computePass(const PassSky& sky, std::size_t satellite,
                                                                     double from, double to, double t0,
                                                                     const PassCriteria& criteria)
{
    if (!validWindow(from, to) || !(t0 >= from && t0 < to)) {
        return std::nullopt;
    }
    // With the light tests on, the elevation sine and the shadow value at t0 come from one sample.
    const bool lightTests = criteria.lightTests();
    const Vector3 sun = lightTests ? sky.sunDirection(t0) : Vector3();
    const PassSky::Sample atT0 =
        lightTests ? sky.sample(satellite, t0, sun) : PassSky::Sample {sky.elevationSine(satellite, t0), 0.0};
    if (!(atT0.elevationSine >= 0.0)) {
        return std::nullopt;
    }

    const double step = sky.refinementStepMs(satellite);
    Refinement refinement(sky, satellite, criteria, step, t0, atT0.elevationSine, sun);
    refinement.startLoops(t0, atT0);

    PassTimes& found = refinement.found;
    refinement.forward(to);
    if (criteria.keepPartial && !found.setTime && !found.ceSetTime) {
        // The window ended before the pass came down through the minimum elevation.
        refinement.forward(to + COMPLETION_LIMIT_MS);
    }
    const double rejectNextTry = refinement.forwardNextTry();
    refinement.backward(from);
    if (criteria.keepPartial && !found.riseTime && !found.ceRiseTime) {
        refinement.backward(from - COMPLETION_LIMIT_MS);
    }

    const Extremum& maximum = refinement.maximum();
    found.maxElevTime = maximum.time;
    const ComputePassResult rejected {std::nullopt, rejectNextTry};

    if (elevationAngle(maximum.sine) < criteria.minElevation) {
        return rejected;
    }
    if (!found.ceRiseTime || !found.ceSetTime) {
        // Without keepPartial the pass is incomplete; with it the completion has failed (a pass
        // climbing to just above the minimum elevation has no crossing of its sine).
        return rejected;
    }
    if (lightTests) {
        if (found.exitShadowTime) {
            if (*found.exitShadowTime > *found.ceSetTime) {
                return rejected;
            }
            if (*found.exitShadowTime < *found.ceRiseTime) {
                found.exitShadowTime.reset();
            }
        }
        if (found.enterShadowTime) {
            if (*found.enterShadowTime < *found.ceRiseTime) {
                return rejected;
            }
            if (*found.enterShadowTime > *found.ceSetTime) {
                found.enterShadowTime.reset();
            }
        }
        if (!found.exitShadowTime && !found.enterShadowTime && refinement.shadowValueAt(maximum.time) < 0.0) {
            return rejected;
        }
        // The lit part is clipped to the sky's dark enough stretch.
        const double litBegin = *found.visibleStart();
        const double litEnd = *found.visibleEnd();
        if (!(litBegin < litEnd)) {
            return rejected;
        }
        const auto dark = firstDarkStretch(sky, litBegin, litEnd, criteria.sunLimit);
        if (!dark || !(dark->begin < dark->end)) {
            return rejected;
        }
        if (dark->begin > litBegin) {
            found.duskTime = dark->begin;
        }
        if (dark->end < litEnd) {
            found.dawnTime = dark->end;
        }
    }

    const double nextTry = found.setTime ? *found.setTime + AFTER_SET_MS : to + AFTER_WINDOW_MS;
    if (criteria.keepPartial) {
        const double start = *found.visibleStart();
        if ((start < from && scanFinds(sky, satellite, from - SCAN_STEP_MS, -SCAN_STEP_MS, criteria)) ||
            (!(start < to) && scanFinds(sky, satellite, to, SCAN_STEP_MS, criteria))) {
            // The search of the neighbouring window finds the pass and reports it whole.
            return ComputePassResult {std::nullopt, nextTry};
        }
    }
    return ComputePassResult {Found {satellite, found}, nextTry};
}

std::vector<PassSearch::Found> PassSearch::search(const PassSky& sky, std::size_t satelliteCount, double from,
                                                  double to, const PassCriteria& criteria)
{
    std::vector<Found> passes;
    if (!validWindow(from, to)) {
        return passes;
    }
    std::vector<double> nextTry(satelliteCount, from);
    DaylightScan daylight(sky, criteria);
    for (double k = 0.0;; k += 1.0) {
        const double instant = from + k * SCAN_STEP_MS;
        if (!(instant < to)) {
            break;
        }
        // Most instants find every satellite waiting out a skip below the horizon: the Sun is
        // asked about an instant only when a satellite is due there.
        const bool anyDue = std::any_of(nextTry.begin(), nextTry.end(), [&](double due) { return due <= instant; });
        if (!anyDue || daylight.skips(instant)) {
            continue;
        }
        for (std::size_t satellite = 0; satellite < satelliteCount; ++satellite) {
            if (nextTry[satellite] > instant) {
                continue;
            }
            const double sine = sky.elevationSine(satellite, instant);
            if (sine < FAR_BELOW_SINE) {
                nextTry[satellite] = instant + FAR_BELOW_SKIP_MS;
            } else if (sine < BELOW_SINE) {
                nextTry[satellite] = instant + BELOW_SKIP_MS;
            } else if (sine > 0.0) {
                const auto result = computePass(sky, satellite, from, to, instant, criteria);
                if (result) {
                    nextTry[satellite] = result->nextTryTime;
                    if (result->pass) {
                        passes.push_back(*result->pass);
                    }
                }
            }
        }
    }
    return passes;
}

} // namespace astro
