#pragma once
// The shared state of one started task: the chain of its suspended coroutine
// frames (the task itself, then each sub-task it awaits), the scheduler it
// waits on, and whether it is running, done or cancelled. Its owner (a
// TaskGroup) and the scheduler's wait lists hold it; the frames are destroyed
// exactly once, innermost first, by the state. Used by Task, Scheduler,
// TaskGroup and the awaitables of Wait.h, not by game code.
#include <coroutine>
#include <exception>
#include <memory>
#include <vector>

#include "platform/core/NodeRegistry.h"

namespace stratum {

class Scheduler;

class TaskState : public std::enable_shared_from_this<TaskState> {
public:
    // `owner`: the node the task belongs to, if any (see is_held).
    explicit TaskState(std::weak_ptr<Scheduler> scheduler, NodeId owner = {})
        : scheduler_(std::move(scheduler)), owner_(owner) {}
    ~TaskState();
    TaskState(const TaskState&) = delete;
    TaskState& operator=(const TaskState&) = delete;

    // Runs the innermost frame `frame` up to its next wait; then, if the task
    // ended (or was cancelled while it ran), destroys its frames and reports an
    // error that escaped it.
    void resume(std::coroutine_handle<> frame);
    // Ends the task: its frames are destroyed now, or right after the current
    // run if the task is running (its code may free its own owner).
    void cancel();

    // Waiting or running, and not cancelled.
    bool is_alive() const { return !frames_.empty() && !cancel_requested_; }
    bool is_finished() const { return frames_.empty(); }
    // Its owner node is queued for deletion (or already gone): the task is not
    // resumed any more and ends when the node is freed.
    bool is_held() const;
    bool is_cancel_requested() const { return cancel_requested_; }
    std::coroutine_handle<> innermost() const { return frames_.empty() ? nullptr : frames_.back(); }
    std::shared_ptr<Scheduler> scheduler() const { return scheduler_.lock(); }

    // Frame bookkeeping for Task.
    void push_frame(std::coroutine_handle<> frame) { frames_.push_back(frame); }
    void pop_frame() { frames_.pop_back(); }
    void mark_done(std::exception_ptr error) {
        done_ = true;
        error_ = std::move(error);
    }

private:
    void destroy_frames();
    void report(const std::exception_ptr& error) const;

    std::vector<std::coroutine_handle<>> frames_;  // outermost first
    std::weak_ptr<Scheduler> scheduler_;
    NodeId owner_;
    std::exception_ptr error_;
    bool running_ = false;
    bool done_ = false;
    bool cancel_requested_ = false;
};

}  // namespace stratum
