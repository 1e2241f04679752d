/*
 * Drives one task's chain of coroutine frames: resume() runs the last entry of frames_, and the
 * task's end or cancel() leads to destroy_frames(), which empties the list. While a frame is
 * running, cancel() only sets a flag, and resume() acts on it once the frame has suspended again.
 */
#include "platform/core/TaskState.h"

#include <cstdio>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Scheduler.h"

namespace stratum {

TaskState::~TaskState() { destroy_frames(); }

void TaskState::resume(std::coroutine_handle<> frame) {
    // Late wake-ups stop here. is_alive() has to come before frames_.back(), which is undefined on
    // an empty vector.
    if (running_ || !is_alive() || frame != frames_.back()) return;
    const std::shared_ptr<TaskState> keep = shared_from_this();
    running_ = true;
    frame.resume();
    running_ = false;
    if (done_ || cancel_requested_) {
        if (done_ && error_) report(error_);
        destroy_frames();
    }
}

bool TaskState::is_held() const {
    if (owner_.is_null()) return false;
    const Node* n = NodeRegistry::resolve(owner_);
    return !n || n->is_dying();
}

void TaskState::cancel() {
    if (frames_.empty()) return;
    cancel_requested_ = true;
    if (running_) return;
    // lock() gives null where shared_from_this() would throw, when no shared_ptr owns the state.
    const std::shared_ptr<TaskState> keep = weak_from_this().lock();
    destroy_frames();
}

void TaskState::destroy_frames() {
    // Innermost first, like unwinding: a sub-task's locals go before its caller's.
    while (!frames_.empty()) {
        std::coroutine_handle<> f = frames_.back();
        // Popped before it is destroyed, so a local's destructor that calls cancel() cannot
        // destroy the same frame twice.
        frames_.pop_back();
        f.destroy();
    }
}

void TaskState::report(const std::exception_ptr& error) const {
    std::string what = "unknown error";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    const std::string line = "task ended by an error: " + what;
    if (auto s = scheduler_.lock()) {
        s->log(line);
    } else {
        std::fprintf(stderr, "stratum: %s\n", line.c_str());
    }
}

}  // namespace stratum
