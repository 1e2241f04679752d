/*
 * Entries leave by exchange: each take returns the whole container and leaves an empty one behind,
 * so nothing is handed out twice and later entries start a new collection.
 */
#include "game/SetBlockQueue.h"

#include <utility>

namespace stratum {

bool SetBlockQueue::append_value(const Value& request) {
    auto r = SetBlockRequest::from_value(request);
    if (!r) return false;
    pending_.push_back(std::move(*r));
    return true;
}

std::vector<SetBlockRequest> SetBlockQueue::take_batch() { return std::exchange(pending_, {}); }

std::map<GridPos, SetBlockRequest> SetBlockQueue::take_successes() { return std::exchange(successes_, {}); }

std::vector<SetBlockArbiter::Failure> SetBlockQueue::take_failures() { return std::exchange(failures_, {}); }

}  // namespace stratum
