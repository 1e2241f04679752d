/*
 * Walks a node tree recursively, handing each visible Node2D the global transform and modulate
 * multiplied up on the way down. Siblings are copied and sorted only when their z_index values are
 * out of order.
 */
#include "platform/core/DrawOrder.h"

#include <algorithm>
#include <vector>

namespace stratum {
namespace {

// A plain node counts as 0, so it comes after siblings with a negative z_index.
int z_of(const Node* n) {
    const auto* n2 = dynamic_cast<const Node2D*>(n);
    return n2 ? n2->z_index : 0;
}

void visit(Node& node, const Transform2D& parent_global, const Color& parent_modulate, const DrawVisitor& fn) {
    Transform2D global;  // a plain node starts a fresh space
    Color modulate;
    if (auto* n2 = dynamic_cast<Node2D*>(&node)) {
        if (!n2->visible) return;
        global = parent_global * n2->get_transform();
        modulate = parent_modulate * n2->modulate;
        fn(*n2, global, modulate);
    }
    for_each_child_in_draw_order(node, false, [&](Node& c) { visit(c, global, modulate, fn); });
}

}  // namespace

bool children_in_draw_order(const Node& node) {
    for (std::size_t i = 1; i < node.get_child_count(); ++i) {
        if (z_of(node.get_child(i - 1)) > z_of(node.get_child(i))) return false;
    }
    return true;
}

std::vector<Node*> draw_ordered_children(const Node& node) {
    std::vector<Node*> children = node.get_children();
    // The sort has to be stable: z_index values 1, 0, 1 put the second child first and keep the
    // other two in child order.
    std::stable_sort(children.begin(), children.end(), [](const Node* l, const Node* r) { return z_of(l) < z_of(r); });
    return children;
}

void visit_draw_order(Node& root, const DrawVisitor& fn) {
    if (!fn) return;
    auto* root2d = dynamic_cast<Node2D*>(&root);
    if (root2d && !root2d->is_visible_in_tree()) return;
    // Start from what the root inherits from its own ancestors.
    Transform2D base;
    Color base_modulate;
    // visit() multiplies in the root's own values, so the base must stop at the parent.
    if (const auto* parent2d = root2d ? dynamic_cast<const Node2D*>(root.get_parent()) : nullptr) {
        base = parent2d->get_global_transform();
        base_modulate = parent2d->get_global_modulate();
    }
    visit(root, base, base_modulate, fn);
}

}  // namespace stratum
