#pragma once

// Mesa's software renderer keeps what it allocates for its first draws of each kind until the
// process ends, in a driver it has unloaded by then. A suite of OpenGL tests draws each kind it
// uses once up front through warmUpGlDriver, with the leak checker looking away; its tests then
// see only what they allocate themselves.
#include "platform/Runtime.h"
#include "platform/scene3d/internal/OffscreenGl.h"

#include <functional>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace testsupport {

// Runs `draw` once per test program, in a runtime of a 64 × 64 stage with an offscreen context;
// without a context it does nothing (the suite's own set-up reports that).
inline void warmUpGlDriver(const std::function<void(platform::Runtime&, platform::scene3d::OffscreenGl&)>& draw)
{
    static bool done = false;
    if (done)
        return;
    done = true;
#if defined(__SANITIZE_ADDRESS__)
    __lsan_disable();
#endif
    {
        platform::Runtime runtime;
        runtime.stage().setSize(64, 64);
        if (auto gl = platform::scene3d::OffscreenGl::create())
            draw(runtime, *gl);
    }
#if defined(__SANITIZE_ADDRESS__)
    __lsan_enable();
#endif
}

} // namespace testsupport
