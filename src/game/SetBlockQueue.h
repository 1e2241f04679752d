#pragma once
// The set-block queue: the requests waiting for the next batch, and on the
// host what the last batches made and refused, waiting to be told to the
// peers. Requests are typed here; a peer's list form is read at the edge
// (append_value), so a malformed entry never enters the queue.
#include <cstddef>
#include <map>
#include <vector>

#include "game/GridPos.h"
#include "game/SetBlockArbiter.h"
#include "game/SetBlockRequest.h"
#include "platform/io/Value.h"

namespace stratum {

class SetBlockQueue {
public:
    void append(const SetBlockRequest& request) { pending_.push_back(request); }
    // A request in its six-field list form; false (and nothing queued) when
    // it is malformed.
    bool append_value(const Value& request);
    const std::vector<SetBlockRequest>& pending() const { return pending_; }
    bool empty() const { return pending_.empty(); }
    void clear() { pending_.clear(); }
    // The whole queue as one batch; requests queued meanwhile wait for the next.
    std::vector<SetBlockRequest> take_batch();

    // ---- results for the host's dispatch ----
    // The last change made on a cell.
    void record_success(const SetBlockRequest& request) { successes_[request.cell] = request; }
    void record_failure(const SetBlockArbiter::Failure& failure) { failures_.push_back(failure); }
    const std::map<GridPos, SetBlockRequest>& successes() const { return successes_; }
    const std::vector<SetBlockArbiter::Failure>& failures() const { return failures_; }
    std::map<GridPos, SetBlockRequest> take_successes();
    std::vector<SetBlockArbiter::Failure> take_failures();

private:
    std::vector<SetBlockRequest> pending_;
    std::map<GridPos, SetBlockRequest> successes_;
    std::vector<SetBlockArbiter::Failure> failures_;
};

}  // namespace stratum
