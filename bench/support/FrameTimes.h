#pragma once

// Per-frame timing of the frame benchmarks: the CPU time of the running
// thread (what a frame costs the UI thread, not what the machine's other load
// adds) and the wall time, each as mean and worst.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>

namespace bench {

class FrameTimes {
public:
    // Times one frame: the callable runs once between the two readings.
    template <typename F>
    void time(F&& frame)
    {
        const double cpu0 = threadCpuMs();
        const auto wall0 = std::chrono::steady_clock::now();
        frame();
        const double wall = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
        const double cpu = threadCpuMs() - cpu0;
        cpuTotal_ += cpu;
        wallTotal_ += wall;
        cpuWorst_ = std::max(cpuWorst_, cpu);
        wallWorst_ = std::max(wallWorst_, wall);
        ++frames_;
    }

    // Writes frame_cpu_mean_ms, frame_cpu_worst_ms, frame_wall_mean_ms and frame_wall_worst_ms.
    void report(benchmark::State& state) const
    {
        const double n = frames_ > 0 ? static_cast<double>(frames_) : 1.0;
        state.counters["frame_cpu_mean_ms"] = cpuTotal_ / n;
        state.counters["frame_cpu_worst_ms"] = cpuWorst_;
        state.counters["frame_wall_mean_ms"] = wallTotal_ / n;
        state.counters["frame_wall_worst_ms"] = wallWorst_;
    }

    static double threadCpuMs()
    {
        timespec ts {};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
        return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
    }

private:
    double cpuTotal_ = 0.0;
    double wallTotal_ = 0.0;
    double cpuWorst_ = 0.0;
    double wallWorst_ = 0.0;
    long frames_ = 0;
};

} // namespace bench
