#pragma once
// The one walk that draws a tree: every visible Node2D beneath `root` (root
// included) in drawing order (core/DrawOrder.h), each drawn with its global
// transform pushed onto the context. The game's window, the widgets and the
// pixel tests all draw through it.
#include "platform/core/Node.h"

namespace stratum {

class DrawContext;

void draw_tree(DrawContext& context, Node& root);

}  // namespace stratum
