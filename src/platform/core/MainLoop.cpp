#include "platform/core/MainLoop.h"

namespace stratum {

MainLoop::MainLoop() : scheduler_(std::make_shared<Scheduler>()), root_(std::make_unique<Node>("root")) {
    root_->enter_from(this);
}

MainLoop::~MainLoop() {
    root_->propagate_exit();
    tasks_.cancel_all();
    root_->cancel_tasks_recursive();
    root_->release_ids_recursive();
    root_.reset();
}

void MainLoop::run_frame(double dt) {
    struct Depth {
        int& depth;
        explicit Depth(int& d) : depth(d) { ++depth; }
        ~Depth() { --depth; }
    } in_frame(frame_depth_);
    scheduler_->advance(dt);
    dt = scheduler_->frame_delta();
    scheduler_->run_due();

    process_order_.clear();
    collect_process_order(*root_);
    // A local copy: process() may run a nested walk (a test driving frames).
    std::vector<NodeHandle<Node>> order;
    order.swap(process_order_);
    for (const auto& h : order) {
        Node* n = h.get();
        if (n && n->loop_ == this && n->processing_ && !n->is_dying()) n->process(dt);
    }
    order.clear();
    process_order_.swap(order);

    // Before the free pass, so that what the new scene queues while entering goes this frame too.
    scenes_.enter_incoming();
    free_queued();
}

void MainLoop::run_frames(int count, double dt) {
    for (int i = 0; i < count; ++i) run_frame(dt);
}

void MainLoop::start_task(Task task) { tasks_.start(scheduler_, std::move(task)); }

void MainLoop::collect_process_order(Node& node) {
    if (node.queued_free_) return;
    process_order_.emplace_back(&node);
    // A scene of a thousand beings: a child's first line of memory is asked for early.
    const auto& children = node.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        if (i + PREFETCH_AHEAD < children.size()) __builtin_prefetch(children[i + PREFETCH_AHEAD].get());
        collect_process_order(*children[i]);
    }
}

void MainLoop::queue_free_node(Node& node) { free_queue_.emplace_back(&node); }

void MainLoop::free_queued() {
    // Exit hooks and task destructors may queue more nodes; those go in the same pass.
    while (!free_queue_.empty()) {
        std::vector<NodeHandle<Node>> batch;
        batch.swap(free_queue_);
        for (const auto& h : batch) {
            Node* n = h.get();
            if (n) free_now(*n);  // null: gone with an ancestor
        }
        // The queue keeps its room for the next frame's frees.
        if (free_queue_.empty()) {
            batch.clear();
            free_queue_.swap(batch);
        }
    }
}

void MainLoop::free_now(Node& node) {
    // Not when taken out of the tree by its owner meanwhile.
    if (node.loop_ != this || !node.parent_) return;
    std::unique_ptr<Node> owned = node.parent_->remove_child(&node);
    if (!owned) return;
    owned->cancel_tasks_recursive();
    owned->release_ids_recursive();
    owned.reset();
}

}  // namespace stratum
