/*
 * Lays out a node tree depth first, calling update_layout() on a widget once the subtrees of its
 * children are done.
 */
#include "platform/widgets/WidgetTree.h"

#include "platform/widgets/Widget.h"

namespace stratum {

void layout_tree(Node& root) {
    const std::size_t n = root.get_child_count();
    for (std::size_t i = 0; i < n; ++i) {
        if (Node* child = root.get_child(i)) layout_tree(*child);
    }
    if (auto* w = dynamic_cast<Widget*>(&root)) w->update_layout();
}

}  // namespace stratum
