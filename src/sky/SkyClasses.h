#pragma once

namespace sky {

// Binds the records of the ISS and sky views to their classes (pages and popups).
// The host calls it beside the core's binding, before the data model and the shell
// are made; the core never names a class of this library.
class SkyClasses {
public:
    static void bind();
};

} // namespace sky
