#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/graphics/FrameClip.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <memory>

namespace platform {

// The editor-drawn graphics of the app, looked up by name: one SVG file per
// name, assets/graphics/<name>.svg in the install directory. Each call
// answers a fresh display object; the parsed file is kept and shared.
//
// File convention (docs/architecture.md has the details):
// - The root's width and height (px) give the graphic's size; its viewBox
//   is mapped onto them. Graphic coordinates run from (0, 0) at the top left.
// - Top-level groups with id "frame1", "frame2", ... are the frames, in
//   number order (no gaps); `data-label` names a frame. A file with frames
//   becomes a FrameClip, one without a GraphicPart.
// - Content outside the frame groups shows on every frame (beneath the frames
//   when it comes before them in the file, above when after).
// - An element with an id is a named part: a child of that name whose
//   registration point (x, y) is the top left of its bounds. A named group's
//   own named elements are its children in turn. Unnamed elements are
//   drawing that takes no part of its own.
// - A `rect` with data-placeholder="text" is a text placeholder: an invisible
//   child of its id with the rectangle's position and size.
// - <defs> and <style> at the top level are shared by every piece.
// - Scaling: a graphic stretches with its scaleX/scaleY (or width/height),
//   strokes included; it is drawn as vectors at every scale.
//
// Code names graphics with literals, `NamedGraphics::create("Name")` or
// `"Name"_graphic`; a test checks that every literal so written has its file.
class NamedGraphics {
public:
    // A programming error (platform::Error) for an unknown name or a file
    // that breaks the convention.
    static DisplayObjectPtr create(const QString& name);
    // The same for a graphic that must have frames.
    static FrameClipPtr createClip(const QString& name);
    static bool exists(const QString& name);
    // The folder holding the files: <install dir>/assets/graphics.
    static QString directory();
    static QString fileFor(const QString& name);
    // Forgets the parsed files (tests that write their own graphics).
    static void clearCache();
    // Counts the clearCache() calls: whoever keeps pictures drawn from named
    // graphics compares it to know they may be stale.
    static std::uint64_t cacheGeneration();
};

namespace literals {
// "AppBgAsset"_graphic: the name of a named graphic, as a QString.
inline QString operator""_graphic(const char* text, std::size_t length)
{
    return QString::fromLatin1(text, static_cast<qsizetype>(length));
}
} // namespace literals

} // namespace platform
