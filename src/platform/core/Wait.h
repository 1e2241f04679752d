#pragma once
// The waits of a Task, all measured on the main loop:
//
//   co_await next_frame();      resumes in the next frame
//   co_await frames(n);         resumes n frames later (n below 1 counts as 1)
//   co_await seconds(t);        resumes in the first frame at or after game time
//                               now + t (and at least one frame later)
//   auto v = co_await wait_signal(sig);
//                               resumes after the next emit of sig, in the
//                               task pass of the frame after the emit, with a
//                               copy of that emit's arguments (nothing for no
//                               arguments, the value for one, a tuple for more)
//
// Every wait ends in a later frame than the one it began in, so a task resumes
// at most once a frame: a 0.005 s wait resumes every frame at 60 frames a
// second and at 10 alike, never several times in one frame to catch up. A timed
// wait counts from the moment it begins, so time lost to a slow frame is not
// made up by the next waits.
//
// A signal wait resumes on the frame pass, not inside emit(), so the emitter's
// work is never interrupted by the waiting task. If the signal is destroyed
// first, the task waits until its owner goes.
//
// After any wait, check again through handles what the task holds (Task.h).
#include <coroutine>
#include <cstdint>
#include <optional>
#include <tuple>
#include <utility>

#include "platform/core/Scheduler.h"
#include "platform/core/Signal.h"
#include "platform/core/Task.h"
#include "platform/core/TaskState.h"

namespace stratum {

class FrameWait {
public:
    explicit FrameWait(std::uint64_t frames) : frames_(frames < 1 ? 1 : frames) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}

private:
    std::uint64_t frames_;
};

class TimeWait {
public:
    explicit TimeWait(double seconds) : seconds_(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Task::Handle h) const;
    void await_resume() const noexcept {}

private:
    double seconds_;
};

inline FrameWait next_frame() { return FrameWait(1); }
inline FrameWait frames(std::int64_t n) { return FrameWait(n < 1 ? 1 : static_cast<std::uint64_t>(n)); }
inline TimeWait seconds(double t) { return TimeWait(t); }

template <class... Args>
class SignalWait {
public:
    explicit SignalWait(Signal<Args...>& signal) : signal_(&signal) {}
    SignalWait(const SignalWait&) = delete;
    SignalWait& operator=(const SignalWait&) = delete;
    ~SignalWait() { connection_.disconnect(); }

    bool await_ready() const noexcept { return false; }

    void await_suspend(Task::Handle h) {
        TaskState* state = h.promise().state;
        std::weak_ptr<TaskState> weak_state = state->shared_from_this();
        connection_ = signal_->connect([this, weak_state, h](const Args&... args) {
            // The task's frames (and this object with them) may be gone already.
            auto task = weak_state.lock();
            if (!task || !task->is_alive() || task->innermost() != h || args_) return;
            args_.emplace(args...);
            connection_.disconnect();
            if (auto s = task->scheduler()) s->wait_until_frame(task, h, s->frame_count() + 1);
        });
    }

    auto await_resume() {
        connection_.disconnect();
        if constexpr (sizeof...(Args) == 0) {
            return;
        } else if constexpr (sizeof...(Args) == 1) {
            return std::get<0>(std::move(*args_));
        } else {
            return std::move(*args_);
        }
    }

private:
    Signal<Args...>* signal_;
    std::optional<std::tuple<Args...>> args_;
    Connection connection_;
};

template <class... Args>
SignalWait<Args...> wait_signal(Signal<Args...>& signal) {
    return SignalWait<Args...>(signal);
}

}  // namespace stratum
