/*
 * Keeps the frame count, the clock and the list of suspended coroutine frames. run_due judges
 * waits against the values advance has set, so advance comes first in a frame.
 */
#include "platform/core/Scheduler.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "platform/core/TaskState.h"

namespace stratum {

Scheduler::Scheduler() = default;

void Scheduler::advance(double dt) {
    if (!std::isfinite(dt) || dt < 0.0) dt = 0.0;
    ++frame_count_;
    frame_delta_ = dt;
    game_time_ += dt;
}

void Scheduler::run_due() {
    due_.clear();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < waiting_.size(); ++i) {
        Entry& e = waiting_[i];
        if (!e.task->is_alive()) continue;  // its owner went: drop it
        if (e.frame_due <= frame_count_ && game_time_ + TIME_EPSILON >= e.time_due && !e.task->is_held()) {
            due_.push_back(std::move(e));
        } else {
            // Closes the gaps in place and keeps the order: of A, B, C with only B due, C moves to
            // index 1 and kept ends at 2.
            if (kept != i) waiting_[kept] = std::move(e);
            ++kept;
        }
    }
    waiting_.resize(kept);

    // Resuming may register new waits (into waiting_) or end other due tasks.
    std::vector<Entry> batch;
    batch.swap(due_);
    for (Entry& e : batch) {
        // Tested again because a task resumed earlier in this batch may have changed this one
        // since it was picked.
        if (e.task->is_alive() && !e.task->is_held() && e.task->innermost() == e.frame) e.task->resume(e.frame);
    }
    batch.clear();
    due_.swap(batch);  // keep the buffer for the next frame
}

void Scheduler::wait_until_frame(std::shared_ptr<TaskState> task, std::coroutine_handle<> frame,
                                 std::uint64_t frame_number) {
    // At frame 7 a request for frame 5 becomes 8.
    if (frame_number <= frame_count_) frame_number = frame_count_ + 1;
    // Minus infinity passes the time test at once, leaving the frame number to decide.
    waiting_.push_back(Entry{std::move(task), frame, frame_number, -std::numeric_limits<double>::infinity()});
}

void Scheduler::wait_until_time(std::shared_ptr<TaskState> task, std::coroutine_handle<> frame, double time) {
    // A NaN would fail every comparison in run_due, so the wait would never end.
    if (std::isnan(time)) time = game_time_;
    waiting_.push_back(Entry{std::move(task), frame, frame_count_ + 1, time});
}

void Scheduler::set_log(std::function<void(std::string_view)> log) { log_ = std::move(log); }

void Scheduler::log(std::string_view line) const {
    if (log_) {
        log_(line);
    } else {
        std::fprintf(stderr, "stratum: %.*s\n", static_cast<int>(line.size()), line.data());
    }
}

}  // namespace stratum
