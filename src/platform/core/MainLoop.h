#pragma once
// MainLoop: the one loop the game runs on. It owns the root of the node tree,
// the game clock and the cooperative tasks, and runs one frame at a time:
//
//   run_frame(dt):
//     1. the frame count goes up by one and the game time by dt;
//     2. tasks whose waits have ended resume, in the order they began waiting;
//     3. process(dt) of every node in the tree, in tree order (nodes freed or
//        added during the frame are skipped);
//     4. a scene asked for during the frame takes the current one's place
//        (SceneSwitcher.h);
//     5. nodes queued for deletion are freed, with their subtrees.
//
// The game feeds it FrameClock::tick(); tests call run_frame with a fixed dt,
// headless. Frame numbers start at 1 (0 before the first frame).
//
// Destroying the loop takes the whole tree out (exit hooks run), ends every
// task and frees every node.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/SceneSwitcher.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"
#include "platform/core/TaskGroup.h"

namespace stratum {

// How many nodes ahead a frame's walk over many of them (the process order,
// the beings' chunk check, the item grid) asks for the memory it reads next,
// so that it does not wait on each node's memory in turn.
inline constexpr std::size_t PREFETCH_AHEAD = 16;

class MainLoop {
public:
    MainLoop();
    ~MainLoop();
    MainLoop(const MainLoop&) = delete;
    MainLoop& operator=(const MainLoop&) = delete;

    // The root of the tree (named "root"); always inside the tree.
    Node& root() { return *root_; }

    void run_frame(double dt);
    void run_frames(int count, double dt);

    std::uint64_t frame_count() const { return scheduler_->frame_count(); }
    double game_time() const { return scheduler_->game_time(); }
    // The dt of the current (or last) frame.
    double frame_delta() const { return scheduler_->frame_delta(); }

    // A task owned by the loop itself, started at once; it ends with the loop.
    void start_task(Task task);

    const std::shared_ptr<Scheduler>& scheduler() const { return scheduler_; }
    // Where the errors of tasks are written; stderr by default.
    void set_log(std::function<void(std::string_view)> log) { scheduler_->set_log(std::move(log)); }

    // The one current scene and its replacement.
    SceneSwitcher& scenes() { return scenes_; }
    const SceneSwitcher& scenes() const { return scenes_; }
    // Inside run_frame (a nested run counts too).
    bool is_in_frame() const { return frame_depth_ > 0; }

    void request_quit() { quit_requested_ = true; }
    bool is_quit_requested() const { return quit_requested_; }

private:
    friend class Node;
    friend class SceneSwitcher;

    void queue_free_node(Node& node);
    void free_queued();
    // Frees one node of this tree now, as the free pass would.
    void free_now(Node& node);
    void collect_process_order(Node& node);

    std::shared_ptr<Scheduler> scheduler_;
    std::unique_ptr<Node> root_;
    TaskGroup tasks_;
    std::vector<NodeHandle<Node>> free_queue_;
    std::vector<NodeHandle<Node>> process_order_;
    bool quit_requested_ = false;
    int frame_depth_ = 0;
    SceneSwitcher scenes_{*this};
};

}  // namespace stratum
