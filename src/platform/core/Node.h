#pragma once
// Node: a named element of the scene tree, with a parent and ordered children.
//
// Ownership: a parent owns its children (add_child takes a unique_ptr,
// remove_child gives it back). The tree hangs from the root of a MainLoop;
// a node is inside the tree while it hangs from that root.
//
// Hooks, in order:
// - enter_tree(): on entering the tree, parent before children;
// - ready(): once in the node's life, after it and all its children entered,
//   children before parent;
// - process(dt): every frame while inside the tree and processing is on, in
//   tree order (parent, then children in order); a node added during a frame
//   is first processed in the next one;
// - exit_tree(): on leaving the tree, children before parent.
//
// queue_free() frees the node and its children at the end of the frame; until
// then it stays in place but is not processed again and its tasks (and its
// children's) are not resumed again. Then exit_tree runs, the
// subtree's tasks are destroyed, its handles go null, and it is deleted. A
// node queued while outside a tree is freed at the end of the frame in which
// it enters one. The loop's root is never freed this way.
//
// Tasks: start_task() runs a task owned by this node; a node outside a tree
// holds the task and starts it when it enters one. Tasks keep running while
// their node is outside the tree and end when it is destroyed.
//
// Paths: get_node("a/b/c") walks children by name ("." is the node itself,
// ".." its parent); a path starting with "/" starts at the top of the tree
// (the loop's root), so get_node(n->get_path()) is n. With several children of
// one name, the first counts. Names should not contain '/'.
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/NodeHandle.h"
#include "platform/core/Task.h"
#include "platform/core/TaskGroup.h"

namespace stratum {

class MainLoop;

class Node {
public:
    explicit Node(std::string name = {});
    virtual ~Node();
    Node(const Node&) = delete;
    Node& operator=(const Node&) = delete;

    const std::string& get_name() const { return name_; }
    void set_name(std::string name) { name_ = std::move(name); }

    NodeId get_id() const { return id_; }
    NodeHandle<Node> get_handle() const { return NodeHandle<Node>(this); }

    // --- tree ---
    Node* get_parent() const { return parent_; }
    std::size_t get_child_count() const { return children_.size(); }
    Node* get_child(std::size_t index) const;  // nullptr out of range
    std::vector<Node*> get_children() const;   // a copy, safe to walk while changing the tree

    // Appends `child` (nullptr is refused) and returns it.
    template <class T>
        requires std::derived_from<T, Node>
    T* add_child(std::unique_ptr<T> child) {
        return static_cast<T*>(attach(std::unique_ptr<Node>(std::move(child))));
    }
    // Detaches a child and hands it back (nullptr if it is not a child here).
    std::unique_ptr<Node> remove_child(Node* child);
    // Moves a child to `index` among its siblings (clamped to the end).
    void move_child(Node* child, std::size_t index);

    Node* get_node(std::string_view path) const;
    template <class T>
    T* get_node_as(std::string_view path) const {
        return dynamic_cast<T*>(get_node(path));
    }
    // The first descendant of that name, depth first in child order; only
    // direct children when `recursive` is false.
    Node* find_child(std::string_view name, bool recursive = true) const;
    std::string get_path() const;
    // The top of this node's tree: the loop's root, or the top of a detached subtree.
    Node* get_top();

    bool is_inside_tree() const { return loop_ != nullptr; }
    MainLoop* get_loop() const { return loop_; }

    // --- life ---
    void queue_free();
    bool is_queued_for_deletion() const { return queued_free_; }
    // This node or one of its ancestors is queued for deletion.
    bool is_dying() const { return dying_; }

    void set_process(bool on) { processing_ = on; }
    bool is_processing() const { return processing_; }

    // --- tasks ---
    void start_task(Task task);
    // Tasks of this node that have not ended (not counting ones held until it enters a tree).
    std::size_t running_task_count() const { return tasks_.running_count(); }

    virtual void process(double dt);

protected:
    virtual void enter_tree() {}
    virtual void ready() {}
    virtual void exit_tree() {}

private:
    friend class MainLoop;

    Node* attach(std::unique_ptr<Node> child);
    void enter_from(MainLoop* loop);  // enter, ready and held tasks for this subtree
    void propagate_enter(MainLoop* loop);
    void propagate_ready();
    void propagate_start_held();
    void propagate_exit();
    void cancel_tasks_recursive();
    void release_ids_recursive();
    // Sets dying_ over the subtree from the state of the node's parent.
    void refresh_dying(bool ancestor_dying);
    Node* child_named(std::string_view name) const;
    // Where `child` is in children_, or children_.size() when it is not a child.
    std::size_t slot_of(const Node* child) const;
    std::vector<NodeHandle<Node>> child_handles() const;

    // What the frame reads of every node (its id, place, loop and flags, its
    // children) lies first, in one line of memory; the rest after.
    NodeId id_;
    Node* parent_ = nullptr;
    MainLoop* loop_ = nullptr;
    bool queued_free_ = false;
    // This node or an ancestor is queued for deletion: kept up to date on
    // every queue and every move in the tree, since the frame asks it of
    // every being many times.
    bool dying_ = false;
    bool ready_done_ = false;
    bool processing_ = true;
    std::vector<std::unique_ptr<Node>> children_;
    std::string name_;
    // This node's place among its siblings when last seen; removals of earlier
    // siblings only move it towards the front, so a look-up starts here.
    mutable std::size_t slot_hint_ = 0;
    TaskGroup tasks_;
    std::vector<Task> held_tasks_;
};

}  // namespace stratum
