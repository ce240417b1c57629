// Positions per second of the SGP8 orbit on one core, for the built-in ISS element set.
// The pass search asks for positions only; the views ask for position and velocity.

#include "astro/SGP8Orbit.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const std::string FALLBACK = "1 25544U 98067A   12356.31492895  .00013180  00000-0  21339-3 0  8700"
                             "2 25544 051.6476 271.9428 0017279 070.3316 290.0056 15.51984345211236";
// The same orbit with a drag term heavy enough for the full drag model.
const std::string HEAVY_DRAG = "1 25544U 98067A   12356.31492895  .00013180  00000-0  50000-1 0  8700"
                               "2 25544 051.6476 271.9428 0017279 070.3316 290.0056 15.51984345211236";

// Steps of 20 s through a week after the epoch, as a pass search walks them.
constexpr double STEP_MS = 20000.0;
constexpr double WEEK_MS = 7 * 86400000.0;

void BM_GetPos(benchmark::State& state, const std::string& text)
{
    const astro::SGP8Orbit orbit(text);
    double offset = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit.GetPos(orbit.getEpoch() + offset));
        offset = offset + STEP_MS < WEEK_MS ? offset + STEP_MS : 0.0;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_GetPosVel(benchmark::State& state, const std::string& text)
{
    const astro::SGP8Orbit orbit(text);
    double offset = 0.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(orbit.GetPosVel(orbit.getEpoch() + offset, true));
        offset = offset + STEP_MS < WEEK_MS ? offset + STEP_MS : 0.0;
    }
    state.SetItemsProcessed(state.iterations());
}

} // namespace

BENCHMARK_CAPTURE(BM_GetPos, simplified_drag, FALLBACK);
BENCHMARK_CAPTURE(BM_GetPosVel, simplified_drag, FALLBACK);
BENCHMARK_CAPTURE(BM_GetPos, full_drag, HEAVY_DRAG);
BENCHMARK_CAPTURE(BM_GetPosVel, full_drag, HEAVY_DRAG);
