#pragma once

// The end of the main of an OpenGL benchmark: once the Qt application exists, makes the one
// offscreen context the benchmarks draw with, names its renderer, runs the benchmarks and lets
// the context go before the application does.
#include "platform/scene3d/internal/OffscreenGl.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace bench {

inline int runWithOffscreenGl(int argc, char** argv, std::unique_ptr<platform::scene3d::OffscreenGl>& gl)
{
    gl = platform::scene3d::OffscreenGl::create();
    if (!gl) {
        std::fprintf(stderr, "no OpenGL context: run under xvfb-run -a\n");
        return 1;
    }
    std::printf("renderer: %s\n", gl->rendererName().toUtf8().constData());
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    gl.reset();
    return 0;
}

} // namespace bench
