#pragma once
// Task: the coroutine type of the game's cooperative tasks, all run on the one
// main loop.
//
//     Task Game::process_light() {
//         while (true) {
//             co_await next_frame();
//             ...                       // one pass, never interrupted
//         }
//     }
//     game->start_task(game->process_light());
//
// - A Task does nothing until it is started (Node::start_task, MainLoop::start_task,
//   TaskGroup::start) or awaited. Starting runs it at once up to its first wait.
// - `co_await other_task()` runs a sub-task inside this one and goes on when it
//   ends; an error escaping the sub-task is thrown at the co_await.
// - The waits (Wait.h) suspend only this task; the world may change meanwhile.
//   After every wait a task must check again what it holds: nodes through
//   NodeHandle::get() (nullptr once gone), never through raw pointers or
//   references kept across the wait, and entries of tables by their keys.
// - A task belongs to its owner (a node, the loop, or a TaskGroup). When the
//   owner goes, the task's frames are destroyed (its locals' destructors run)
//   and it is never resumed again.
// - An error escaping a task ends that task only; the loop logs it and goes on.
#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/core/TaskState.h"

namespace stratum {

class Task {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        TaskState* state = nullptr;           // set when started or awaited
        std::coroutine_handle<> continuation;  // the awaiting task, for a sub-task
        std::exception_ptr error;

        Task get_return_object() noexcept { return Task(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() const noexcept { return {}; }
        FinalAwaiter final_suspend() const noexcept { return {}; }
        void return_void() const noexcept {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };

    // Awaiting a Task: runs it as a sub-task of the awaiting one.
    struct Awaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        std::coroutine_handle<> await_suspend(Handle parent) noexcept;
        void await_resume();
    };

    Task() = default;
    Task(Task&& o) noexcept : handle_(std::exchange(o.handle_, nullptr)) {}
    Task& operator=(Task&& o) noexcept;
    Task(const Task&) = delete;
    Task& operator=(const Task&) = delete;
    ~Task();

    // Holds a coroutine that has not been started yet.
    bool is_valid() const { return static_cast<bool>(handle_); }

    Awaiter operator co_await() && noexcept { return Awaiter{std::exchange(handle_, nullptr)}; }

    // Starts the task as `state` (fresh, not yet holding frames), running it up
    // to its first wait. Does nothing for an empty Task. Game code starts tasks
    // through a node, the loop or a TaskGroup instead.
    void start_in(const std::shared_ptr<TaskState>& state) &&;

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

}  // namespace stratum
