#pragma once
// One entry of the set-block queue: who asks to set which block where, and
// when the ask entered this peer's queue. In the queue and on the wire it is
// the six-field list [time, requester, block id, cell, layer, is_to_sync].
#include <cstdint>
#include <optional>
#include <string>

#include "game/GridPos.h"
#include "platform/io/Value.h"
#include "world/BlockLayer.h"

namespace stratum {

struct SetBlockRequest {
    // The requester of a block the world fells by itself.
    static constexpr const char* DESTROY = "destroy";

    // Milliseconds since the program started, when the request was queued.
    std::int64_t time = 0;
    // The uuid of the requesting player, or DESTROY.
    std::string requester = DESTROY;
    // 0 removes the block.
    std::int64_t block_id = 0;
    GridPos cell;
    // On the wire "solid", "no_reach" or "back"; any other word reads as solid.
    BlockLayer layer = BlockLayer::solid;
    // A player's own change that a client reports to the host once applied.
    bool is_to_sync = false;

    bool is_destroy() const { return requester == DESTROY; }
    Value to_value() const;
    // Reads the six-field form; nullopt for anything else (wrong length or
    // kinds, a cell that is no whole-number pair), so a malformed entry is
    // dropped instead of acted on.
    static std::optional<SetBlockRequest> from_value(const Value& v);

    // The clock of the time field: milliseconds since the program started.
    static std::int64_t now_ms();
    // A request of the world itself to clear one cell of a layer.
    static SetBlockRequest destroy_at(GridPos cell, BlockLayer layer);

    friend bool operator==(const SetBlockRequest&, const SetBlockRequest&) = default;
};

}  // namespace stratum
