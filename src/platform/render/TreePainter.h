#pragma once

class QPainter;

namespace platform {

class DisplayObject;

// Paints a display tree with QPainter: each visible object with its transform,
// opacity and clipping window, its own drawing first, then its children.
class TreePainter {
public:
    static void paint(QPainter& painter, const DisplayObject& root);
};

} // namespace platform
