#pragma once
// Node2D: a node placed in 2D, with position, scale, rotation (radians, see
// Transform2D), visibility, a modulate colour and a z_index.
//
// The global transform, visibility and modulate combine this node's with its
// Node2D ancestors up to the first ancestor that is not a Node2D: a plain Node
// starts a fresh coordinate space (so a plain node holding the interface keeps
// it still while the world under another one scrolls). A hidden node hides its
// subtree; modulates multiply down the chain.
//
// draw() is called by the drawing layer's draw_tree (gfx/DrawTree.h), in the
// order of visit_draw_order (DrawOrder.h). DrawContext is defined by that layer.
#include <string>

#include "platform/core/Color.h"
#include "platform/core/Node.h"
#include "platform/core/Transform2D.h"
#include "platform/core/Vector2.h"

namespace stratum {

class DrawContext;

class Node2D : public Node {
public:
    explicit Node2D(std::string name = {});

    Vector2 scale{1.0, 1.0};
    double rotation = 0.0;
    bool visible = true;
    Color modulate;
    // Order among siblings: lower draws first (below); equal keeps child order.
    int z_index = 0;
    // Last, so that it shares a line of memory with what a derived kind
    // declares first (a being's chunk): most frames read them together.
    Vector2 position;

    Transform2D get_transform() const;
    Transform2D get_global_transform() const;
    Vector2 get_global_position() const;
    // Places the node so that its global position is `p`.
    void set_global_position(Vector2 p);
    Vector2 to_global(Vector2 local) const;
    Vector2 to_local(Vector2 global) const;

    bool is_visible_in_tree() const;
    Color get_global_modulate() const;

    virtual void draw(DrawContext& context);

private:
    // The Node2D parent, nullptr when the parent is absent or a plain Node.
    const Node2D* parent_2d() const;
};

}  // namespace stratum
