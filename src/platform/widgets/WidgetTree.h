#pragma once
// Walks over a tree of widgets: laying them out, and (draw_tree, from the
// drawing layer) drawing them.
#include "platform/core/Node.h"
#include "platform/gfx/DrawTree.h"

namespace stratum {

// Lays out every widget beneath `root` (root included), children before their
// parents, so that a holder measures children that are already up to date.
// Hidden widgets are laid out too: showing one must not make it jump.
void layout_tree(Node& root);

}  // namespace stratum
