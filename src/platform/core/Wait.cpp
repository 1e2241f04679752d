/*
 * Puts a suspended coroutine on its scheduler's wait lists, by frame number or by game time.
 */
#include "platform/core/Wait.h"

namespace stratum {

void FrameWait::await_suspend(Task::Handle h) const {
    TaskState* state = h.promise().state;
    if (state->is_cancel_requested()) return;  // ended while running: stays suspended until destroyed
    // Once the scheduler is gone nothing is registered, and the coroutine stays suspended until
    // its frame is destroyed.
    if (auto s = state->scheduler()) s->wait_until_frame(state->shared_from_this(), h, s->frame_count() + frames_);
}

void TimeWait::await_suspend(Task::Handle h) const {
    TaskState* state = h.promise().state;
    if (state->is_cancel_requested()) return;
    if (auto s = state->scheduler()) s->wait_until_time(state->shared_from_this(), h, s->game_time() + seconds_);
}

}  // namespace stratum
