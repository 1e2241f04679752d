/*
 * Keeps the scene tree, in which parents own children through unique_ptr and plain pointers lead
 * back to the parent and the loop. Attaching to a node inside a loop runs three passes over the
 * new subtree: enter, ready, then held tasks. Removing a child runs the exit pass before unlinking
 * it. Hooks may reshape the tree during a pass, so the passes walk handles and check each child
 * again before descending. Queueing a node only flags its subtree and tells the loop, which does
 * the freeing.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/MainLoop.h"

namespace stratum {

NodeId node_id_of(const Node* node) { return node ? node->get_id() : NodeId{}; }

Node::Node(std::string name) : id_(NodeRegistry::acquire(this)), name_(std::move(name)) {}

Node::~Node() {
    // Tasks first: destructors of their locals may still look at this node.
    tasks_.cancel_all();
    held_tasks_.clear();
    // Released before the children are destroyed, so their destructors can no longer reach this
    // half-destroyed node through a handle.
    NodeRegistry::release(id_);
    id_ = {};
    children_.clear();
}

Node* Node::get_child(std::size_t index) const {
    return index < children_.size() ? children_[index].get() : nullptr;
}

std::vector<Node*> Node::get_children() const {
    std::vector<Node*> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.push_back(c.get());
    return out;
}

std::vector<NodeHandle<Node>> Node::child_handles() const {
    std::vector<NodeHandle<Node>> out;
    out.reserve(children_.size());
    for (const auto& c : children_) out.emplace_back(c.get());
    return out;
}

Node* Node::attach(std::unique_ptr<Node> child) {
    if (!child) return nullptr;
    // A node that already has an owner cannot be taken again; leave it to that owner.
    bool owned_elsewhere = child->parent_ != nullptr;
    // The walk up from this node refuses a node added to itself or to one of its own descendants,
    // which would make a cycle of owners.
    for (const Node* p = this; p && !owned_elsewhere; p = p->parent_) owned_elsewhere = (p == child.get());
    if (owned_elsewhere) {
        (void)child.release();
        return nullptr;
    }
    Node* raw = child.get();
    raw->parent_ = this;
    if (dying_) raw->refresh_dying(true);
    raw->slot_hint_ = children_.size();
    children_.push_back(std::move(child));
    // Runs after the child is linked, so its hooks already see their parent and siblings.
    if (loop_) raw->enter_from(loop_);
    return raw;
}

std::size_t Node::slot_of(const Node* child) const {
    const std::size_t n = children_.size();
    if (!child || child->parent_ != this) return n;
    // Removals can leave the hint past the end: with hint 5 and three children left, the search
    // starts at 2. An empty list gives 0, which fails the next check.
    std::size_t at = std::min(child->slot_hint_, n == 0 ? 0 : n - 1);
    if (at < n && children_[at].get() == child) return at;
    // Earlier siblings removed since: it moved towards the front.
    for (std::size_t i = at; i-- > 0;) {
        if (children_[i].get() == child) return child->slot_hint_ = i;
    }
    // A child can also have moved back: when move_child brings the last of three to index 0, the
    // other two shift by one.
    for (std::size_t i = at + 1; i < n; ++i) {
        if (children_[i].get() == child) return child->slot_hint_ = i;
    }
    return n;
}

std::unique_ptr<Node> Node::remove_child(Node* child) {
    if (slot_of(child) == children_.size()) return nullptr;
    // The child is still linked here, so its exit hooks can use its parent and its loop.
    if (child->loop_) child->propagate_exit();
    const std::size_t at = slot_of(child);  // exit hooks may have reshaped the list
    if (at == children_.size()) return nullptr;
    std::unique_ptr<Node> owned = std::move(children_[at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    owned->parent_ = nullptr;
    // Drops only the state inherited from the old ancestors; a child queued itself stays dying.
    if (owned->dying_) owned->refresh_dying(false);
    return owned;
}

void Node::move_child(Node* child, std::size_t index) {
    const std::size_t at = slot_of(child);
    if (at == children_.size()) return;
    std::unique_ptr<Node> owned = std::move(children_[at]);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(at));
    // Clamped after the erase, so the index counts the remaining siblings: with three children, 2
    // or more means the end.
    index = std::min(index, children_.size());
    owned->slot_hint_ = index;
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), std::move(owned));
}

void Node::enter_from(MainLoop* loop) {
    // A hook may delete this node or take it out of the tree, so each later pass goes through the
    // handle and checks the loop first.
    const NodeHandle<Node> self(this);
    propagate_enter(loop);
    if (Node* n = self.get(); n && n->loop_ == loop) n->propagate_ready();
    if (Node* n = self.get(); n && n->loop_ == loop) n->propagate_start_held();
}

void Node::propagate_enter(MainLoop* loop) {
    if (loop_) return;  // already entered through a nested add
    loop_ = loop;
    // It was queued while outside a tree, when there was no loop to tell.
    if (queued_free_) loop->queue_free_node(*this);
    enter_tree();
    // Children added by enter_tree() have already entered, because loop_ was set before the hook;
    // the nested call returns at once for them.
    for (const auto& h : child_handles()) {
        Node* c = h.get();
        if (c && c->parent_ == this && loop_ == loop) c->propagate_enter(loop);
    }
}

void Node::propagate_ready() {
    for (const auto& h : child_handles()) {
        Node* c = h.get();
        if (c && c->parent_ == this && c->loop_) c->propagate_ready();
    }
    if (!ready_done_ && loop_) {
        // Set before the hook and not cleared on exit, so entering a tree again does not repeat
        // ready().
        ready_done_ = true;
        ready();
    }
}

void Node::propagate_start_held() {
    if (!loop_) return;
    std::vector<Task> held;
    // Swapped out because a started task may change held_tasks_ or take the node out of the tree;
    // in the latter case the remaining tasks are held again.
    held.swap(held_tasks_);
    for (Task& t : held) {
        if (loop_) {
            tasks_.start(loop_->scheduler(), std::move(t), id_);
        } else {
            held_tasks_.push_back(std::move(t));
        }
    }
    for (const auto& h : child_handles()) {
        Node* c = h.get();
        if (c && c->parent_ == this) c->propagate_start_held();
    }
}

void Node::propagate_exit() {
    for (const auto& h : child_handles()) {
        Node* c = h.get();
        if (c && c->parent_ == this && c->loop_) c->propagate_exit();
    }
    if (loop_) {
        // loop_ is cleared only after the hook, so exit_tree() can still reach the loop.
        exit_tree();
        loop_ = nullptr;
    }
}

void Node::cancel_tasks_recursive() {
    tasks_.cancel_all();
    held_tasks_.clear();
    for (const auto& h : child_handles()) {
        if (Node* c = h.get(); c && c->parent_ == this) c->cancel_tasks_recursive();
    }
}

void Node::release_ids_recursive() {
    for (const auto& c : children_) c->release_ids_recursive();
    NodeRegistry::release(id_);
    id_ = {};
}

Node* Node::child_named(std::string_view name) const {
    for (const auto& c : children_) {
        if (c->name_ == name) return c.get();
    }
    return nullptr;
}

Node* Node::get_node(std::string_view path) const {
    if (path.empty()) return nullptr;
    const Node* cur = this;
    std::size_t pos = 0;
    if (path.front() == '/') {
        while (cur->parent_) cur = cur->parent_;
        pos = 1;
    }
    // With "a/b" the parts are "a" and "b", then pos is 4 and the loop ends. A trailing slash
    // gives one empty part, which is skipped.
    while (pos <= path.size()) {
        std::size_t end = path.find('/', pos);
        if (end == std::string_view::npos) end = path.size();
        const std::string_view part = path.substr(pos, end - pos);
        if (part == "..") {
            cur = cur->parent_;
        } else if (!part.empty() && part != ".") {
            cur = cur->child_named(part);
        }
        if (!cur) return nullptr;
        pos = end + 1;
    }
    return const_cast<Node*>(cur);
}

Node* Node::find_child(std::string_view name, bool recursive) const {
    for (const auto& c : children_) {
        // Each child's subtree is searched before the next sibling, so a deep match under the
        // first child wins over a later direct child.
        if (c->name_ == name) return c.get();
        if (recursive) {
            if (Node* found = c->find_child(name, true)) return found;
        }
    }
    return nullptr;
}

std::string Node::get_path() const {
    if (!parent_) return "/";
    std::vector<const Node*> chain;
    // Stops before the top node, whose name is left out: root, a, b gives "/a/b".
    for (const Node* n = this; n->parent_; n = n->parent_) chain.push_back(n);
    std::string path;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        path += '/';
        path += (*it)->name_;
    }
    return path;
}

Node* Node::get_top() {
    Node* n = this;
    while (n->parent_) n = n->parent_;
    return n;
}

void Node::queue_free() {
    if (queued_free_) return;
    if (loop_ && this == &loop_->root()) return;  // the root lives as long as its loop
    queued_free_ = true;
    // If an ancestor is already dying, the whole subtree carries the flag and needs no walk.
    if (!dying_) refresh_dying(false);
    if (loop_) loop_->queue_free_node(*this);
}

void Node::refresh_dying(bool ancestor_dying) {
    dying_ = ancestor_dying || queued_free_;
    for (const auto& c : children_) c->refresh_dying(dying_);
}

void Node::start_task(Task task) {
    if (!task.is_valid()) return;
    if (loop_) {
        tasks_.start(loop_->scheduler(), std::move(task), id_);
    } else {
        held_tasks_.push_back(std::move(task));
    }
}

void Node::process(double) {}

}  // namespace stratum
