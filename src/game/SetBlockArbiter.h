#pragma once
// The arbitration of one batch of the set-block queue: which requests may
// change their cell, and which are refused and why. It only decides; the
// scene applies the winners and reports the failures.
//
// In queue order: a request refused for spawn protection fails with
// no_permission. Otherwise the first request for a cell and layer claims
// the cell, and a later one on the same layer fails with conflict unless it
// is a "destroy" request or is older than the standing winner, in which case
// it takes the cell and the displaced winner fails instead. A request for
// another layer of a claimed cell fails with conflict too, so that its
// requester undoes a change that will not be made.
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "game/GridPos.h"
#include "game/SetBlockRequest.h"
#include "platform/io/Value.h"

namespace stratum {

class SetBlockArbiter {
public:
    // Why a request failed; peers read the word of it.
    enum class Reason { no_permission, conflict };
    static const char* reason_word(Reason reason);
    static constexpr Reason NO_PERMISSION = Reason::no_permission;
    static constexpr Reason CONFLICT = Reason::conflict;

    struct Failure {
        SetBlockRequest request;
        // The block the requester's cell must show again.
        std::int64_t shown_block_id = 0;
        Reason reason = Reason::conflict;
        // [time, requester, shown id, cell, layer, is_to_sync, reason].
        Value to_value() const;
    };

    struct Outcome {
        // One per claimed cell, in the order the cells were first claimed.
        std::vector<SetBlockRequest> winners;
        // In the order they were decided.
        std::vector<Failure> failures;
    };

    // True when the request must be refused for spawn protection.
    using ProtectionTest = std::function<bool(const SetBlockRequest&)>;
    // The block standing on a layer of a cell.
    using BlockReader = std::function<std::int64_t(GridPos cell, BlockLayer layer)>;

    static Outcome arbitrate(std::span<const SetBlockRequest> batch, const ProtectionTest& is_refused,
                             const BlockReader& block_at);

    // Whether a cell lies in the protected area of (sx, sy): every cell when
    // both are -1; the columns -sx..sx-1 when sx > 0; the rows -sy..sy-1 when
    // sy > 0. Other values protect nothing by themselves.
    static bool is_protected(GridPos cell, GridPos protection_size);
};

}  // namespace stratum
