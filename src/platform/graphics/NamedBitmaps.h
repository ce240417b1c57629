#pragma once

#include "platform/display/BitmapData.h"

#include <QString>

#include <memory>

namespace platform {

// The editor bitmaps of the app (the globe's textures), looked up by name:
// assets/textures/<name>.png or <name>.jpg in the install directory. Each
// call answers a bitmap of its own over pixels read once and shared until
// someone paints into them (copy on write), so a scene may change its copy
// without touching another's.
//
// Code names bitmaps with literals, `NamedBitmaps::load("Name")`; a test
// checks that every literal so written has its file.
class NamedBitmaps {
public:
    // A programming error (platform::Error) for an unknown name or a file
    // that cannot be read as a picture.
    static std::shared_ptr<BitmapData> load(const QString& name);
    static bool exists(const QString& name);
    // The folder holding the files: <install dir>/assets/textures.
    static QString directory();
    // The file for the name (png before jpg), empty when there is none.
    static QString fileFor(const QString& name);
    // Forgets the pictures read so far.
    static void clearCache();
};

} // namespace platform
