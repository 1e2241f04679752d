/*
 * Passes control between coroutine frames by returning handles from await_suspend: awaiting a task
 * switches into the child, and the child's end switches back to the awaiting frame. The task's
 * state has its frames pushed and popped in step.
 */
#include "platform/core/Task.h"

namespace stratum {

Task& Task::operator=(Task&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(o.handle_, nullptr);
    }
    return *this;
}

Task::~Task() {
    if (handle_) handle_.destroy();
}

void Task::start_in(const std::shared_ptr<TaskState>& state) && {
    if (!handle_ || !state || !state->is_finished()) return;
    // Emptied first, so that this Task's destructor does not destroy the frame now handed to the
    // state.
    Handle h = std::exchange(handle_, nullptr);
    h.promise().state = state.get();
    state->push_frame(h);
    state->resume(h);
}

std::coroutine_handle<> Task::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation) {
        // A sub-task: the awaiting frame takes over (and destroys this one in
        // Awaiter::await_resume).
        p.state->pop_frame();
        return p.continuation;
    }
    p.state->mark_done(p.error);
    return std::noop_coroutine();
}

std::coroutine_handle<> Task::Awaiter::await_suspend(Handle parent) noexcept {
    TaskState* state = parent.promise().state;
    child.promise().state = state;
    child.promise().continuation = parent;
    state->push_frame(child);
    return child;
}

void Task::Awaiter::await_resume() {
    if (!child) return;
    // Copied out before destroy() ends the promise that holds it.
    std::exception_ptr error = child.promise().error;
    child.destroy();
    child = nullptr;
    if (error) std::rethrow_exception(error);
}

}  // namespace stratum
