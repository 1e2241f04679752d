/*
 * Decides a batch in one pass, keeping one winner per cell and turning each losing request into a
 * failure that carries the block to show instead. The world is read only through the two
 * callbacks, and either may be empty: then nothing is protected, or the standing block reads as 0.
 */
#include "game/SetBlockArbiter.h"

#include <optional>
#include <unordered_map>

namespace stratum {

namespace {

struct CellHash {
    std::size_t operator()(const GridPos& c) const noexcept {
        // Unsigned, so negative coordinates wrap in a defined way when multiplied and shifted.
        const auto x = static_cast<std::uint64_t>(c.x);
        const auto y = static_cast<std::uint64_t>(c.y);
        return static_cast<std::size_t>((x * 0x9E3779B97F4A7C15ULL) ^ (y + 0x632BE59BD9B4E019ULL + (x << 6)));
    }
};

}  // namespace

Value SetBlockArbiter::Failure::to_value() const {
    return Value::array({request.time, request.requester, shown_block_id, vec2i(request.cell.x, request.cell.y),
                         block_layer_word(request.layer), request.is_to_sync, reason_word(reason)});
}

const char* SetBlockArbiter::reason_word(Reason reason) {
    return reason == Reason::no_permission ? "no_permission" : "conflict";
}

bool SetBlockArbiter::is_protected(GridPos cell, GridPos size) {
    if (size.x == -1 && size.y == -1) return true;
    // Either axis is enough: size (16, 0) protects x = -16 to 15 at any height, and (-1, 5)
    // protects just the rows -5 to 4.
    if (size.x > 0 && -size.x <= cell.x && cell.x < size.x) return true;
    if (size.y > 0 && -size.y <= cell.y && cell.y < size.y) return true;
    return false;
}

SetBlockArbiter::Outcome SetBlockArbiter::arbitrate(std::span<const SetBlockRequest> batch,
                                                    const ProtectionTest& is_refused, const BlockReader& block_at) {
    Outcome out;
    // Cell -> index of its winner in out.winners; the index is the cell's
    // place in the claim order and survives a change of winner.
    std::unordered_map<GridPos, std::size_t, CellHash> claimed;
    claimed.reserve(batch.size());
    out.winners.reserve(batch.size());
    // At most every request fails: one allocation rather than regrowth.
    out.failures.reserve(batch.size());

    for (const SetBlockRequest& request : batch) {
        // Destroy requests skip the protection test.
        if (!request.is_destroy() && is_refused && is_refused(request)) {
            const std::int64_t standing = block_at ? block_at(request.cell, request.layer) : 0;
            out.failures.push_back({request, standing, NO_PERMISSION});
            continue;
        }
        // The size is read before the push below, so it is the index the new winner will get.
        auto [it, fresh] = claimed.try_emplace(request.cell, out.winners.size());
        if (fresh) {
            out.winners.push_back(request);
            continue;
        }
        SetBlockRequest& winner = out.winners[it->second];
        // Tested ahead of the destroy and age rules, so neither can win a cell across layers.
        if (winner.layer != request.layer) {
            // The cell is taken on another layer: this change will not be made.
            const std::int64_t standing = block_at ? block_at(request.cell, request.layer) : 0;
            out.failures.push_back({request, standing, CONFLICT});
            continue;
        }
        // Equal times keep the standing winner. With a winner queued at 100, a request at 90 for
        // block 7 takes the cell, and the old winner fails showing 7; it is copied into the
        // failures before being overwritten.
        if (request.is_destroy() || request.time < winner.time) {
            out.failures.push_back({winner, request.block_id, CONFLICT});
            winner = request;
        } else {
            out.failures.push_back({request, winner.block_id, CONFLICT});
        }
    }
    return out;
}

}  // namespace stratum
