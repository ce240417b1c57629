#pragma once

namespace content {

// Binds the records of the content and app pages to their classes. The host calls it
// beside the bindings of the core and the sky views, before the data model and the
// shell are made.
class ContentClasses {
public:
    static void bind();
};

} // namespace content
