#pragma once
// Walks over a tree of widgets: laying them out and drawing them.
#include "platform/core/Node.h"

namespace stratum {

class DrawContext;

// Lays out every widget beneath `root` (root included), children before their
// parents, so that a holder measures children that are already up to date.
// Hidden widgets are laid out too: showing one must not make it jump.
void layout_tree(Node& root);

// Draws every visible Node2D beneath `root` in drawing order (DrawOrder.h),
// each with its global transform pushed onto the context.
void draw_tree(DrawContext& context, Node& root);

}  // namespace stratum
