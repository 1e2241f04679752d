#pragma once
// The drawing order of a tree: visit_draw_order calls `fn` for every visible
// Node2D under `root` (root included), parents before their children, and
// among the children of one node by z_index (lower first), equal z_index
// keeping child order. z_index orders siblings only; a child always comes
// after its parent. A hidden Node2D is skipped with its subtree; plain nodes
// are walked through (and start a fresh coordinate space, as in Node2D).
// Each call gets the node's global transform and modulate, accumulated on
// the way down. `fn` must not add or remove nodes.
#include <cstddef>
#include <functional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Node2D.h"
#include "platform/core/Transform2D.h"

namespace stratum {

using DrawVisitor = std::function<void(Node2D& node, const Transform2D& global, const Color& modulate)>;

void visit_draw_order(Node& root, const DrawVisitor& fn);

// The children of one node in the order above, for walks that need their own
// pruning (the widgets' hit test walks them topmost first). `fn` must not add
// or remove children of `node`.
bool children_in_draw_order(const Node& node);  // already sorted: no copy needed
std::vector<Node*> draw_ordered_children(const Node& node);
template <class Fn>
void for_each_child_in_draw_order(const Node& node, bool topmost_first, Fn&& fn) {
    const std::size_t count = node.get_child_count();
    if (children_in_draw_order(node)) {  // the usual case: walk in place
        for (std::size_t k = 0; k < count; ++k) fn(*node.get_child(topmost_first ? count - 1 - k : k));
        return;
    }
    const std::vector<Node*> children = draw_ordered_children(node);
    for (std::size_t k = 0; k < children.size(); ++k) fn(*children[topmost_first ? children.size() - 1 - k : k]);
}

}  // namespace stratum
