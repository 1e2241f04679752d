/*
 * Works out each global value by starting from the node's own and climbing parent_2d(). Nothing is
 * cached, so a query costs one step per ancestor and reflects the fields as they stand.
 */
#include "platform/core/Node2D.h"

namespace stratum {

Node2D::Node2D(std::string name) : Node(std::move(name)) {}

const Node2D* Node2D::parent_2d() const { return dynamic_cast<const Node2D*>(get_parent()); }

Transform2D Node2D::get_transform() const { return Transform2D::from_parts(position, rotation, scale); }

Transform2D Node2D::get_global_transform() const {
    Transform2D t = get_transform();
    // The ancestor goes on the left, so a point passes through this node's transform first and the
    // outermost one last.
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) t = p->get_transform() * t;
    return t;
}

Vector2 Node2D::get_global_position() const { return get_global_transform().get_origin(); }

void Node2D::set_global_position(Vector2 p) {
    const Node2D* parent = parent_2d();
    // position is in the parent's space, so only the parent's transform is undone, not this
    // node's.
    position = parent ? parent->get_global_transform().inverse().xform(p) : p;
}

Vector2 Node2D::to_global(Vector2 local) const { return get_global_transform().xform(local); }

Vector2 Node2D::to_local(Vector2 global) const { return get_global_transform().inverse().xform(global); }

bool Node2D::is_visible_in_tree() const {
    for (const Node2D* n = this; n; n = n->parent_2d()) {
        if (!n->visible) return false;
    }
    return true;
}

Color Node2D::get_global_modulate() const {
    Color c = modulate;
    for (const Node2D* p = parent_2d(); p; p = p->parent_2d()) c = p->modulate * c;
    return c;
}

void Node2D::draw(DrawContext&) {}

}  // namespace stratum
