#pragma once
// The drawing order of a tree: visit_draw_order calls `fn` for every visible
// Node2D under `root` (root included), parents before their children, and
// among the children of one node by z_index (lower first), equal z_index
// keeping child order. z_index orders siblings only; a child always comes
// after its parent. A hidden Node2D is skipped with its subtree; plain nodes
// are walked through (and start a fresh coordinate space, as in Node2D).
// Each call gets the node's global transform and modulate, accumulated on
// the way down. `fn` must not add or remove nodes.
#include <functional>

#include "platform/core/Color.h"
#include "platform/core/Node2D.h"
#include "platform/core/Transform2D.h"

namespace stratum {

using DrawVisitor = std::function<void(Node2D& node, const Transform2D& global, const Color& modulate)>;

void visit_draw_order(Node& root, const DrawVisitor& fn);

}  // namespace stratum
