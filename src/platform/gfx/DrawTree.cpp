/*
 * Draws each node that visit_draw_order hands over between a push and a pop, leaving the transform
 * stack as it was.
 */
#include "platform/gfx/DrawTree.h"

#include "platform/core/DrawOrder.h"
#include "platform/gfx/DrawContext.h"

namespace stratum {

void draw_tree(DrawContext& context, Node& root) {
    visit_draw_order(root, [&context](Node2D& node, const Transform2D& global, const Color&) {
        context.push_transform(global);
        node.draw(context);
        context.pop_transform();
    });
}

}  // namespace stratum
