#pragma once
// The frame counter, the game clock and the wait lists of the cooperative
// tasks. MainLoop owns one and drives it; the waits of Wait.h register here.
//
// Frames are numbered from 1; before the first frame the count is 0. The game
// time is the sum of the frame deltas so far.
// A wait registered during frame N (or before the first frame, N = 0) ends in
// a later frame, never in N itself, so a task resumes at most once a frame and
// a loop of waits cannot spin.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

namespace stratum {

class TaskState;

class Scheduler {
public:
    // A timed wait counts as over when the clock is within this of its end,
    // so a 0.05 s wait at 60 frames a second takes three frames despite the
    // rounding of 1/60.
    static constexpr double TIME_EPSILON = 1e-6;

    Scheduler();

    std::uint64_t frame_count() const { return frame_count_; }
    double game_time() const { return game_time_; }
    double frame_delta() const { return frame_delta_; }

    // Begins a frame: the count goes up by one, the clock by dt (a negative
    // or non-finite dt counts as 0).
    void advance(double dt);
    // Resumes, in the order they began waiting, the tasks whose waits have
    // ended by this frame. Waits begun meanwhile end in later frames.
    void run_due();

    // Resume `frame` of `task` in the first frame numbered `frame_number` or later.
    void wait_until_frame(std::shared_ptr<TaskState> task, std::coroutine_handle<> frame,
                          std::uint64_t frame_number);
    // Resume it in the first frame after this one whose game time has reached `time`.
    void wait_until_time(std::shared_ptr<TaskState> task, std::coroutine_handle<> frame, double time);

    std::size_t waiting_count() const { return waiting_.size(); }

    // Where errors of tasks go; stderr by default.
    void set_log(std::function<void(std::string_view)> log);
    void log(std::string_view line) const;

private:
    struct Entry {
        std::shared_ptr<TaskState> task;
        std::coroutine_handle<> frame;
        std::uint64_t frame_due;
        double time_due;
    };

    std::vector<Entry> waiting_;
    std::vector<Entry> due_;
    std::uint64_t frame_count_ = 0;
    double game_time_ = 0.0;
    double frame_delta_ = 0.0;
    std::function<void(std::string_view)> log_;
};

}  // namespace stratum
