/*
 * Converts requests to and from their list form and stamps the world's own ones. to_value and
 * from_value must agree on field order and count.
 */
#include "game/SetBlockRequest.h"

#include <chrono>

namespace stratum {

Value SetBlockRequest::to_value() const {
    return Value::array({time, requester, block_id, vec2i(cell.x, cell.y), block_layer_word(layer), is_to_sync});
}

std::optional<SetBlockRequest> SetBlockRequest::from_value(const Value& v) {
    if (!v.is_array() || v.size() != 6) return std::nullopt;
    // Length and kinds are checked before anything is read, so the conversions below meet just the
    // kinds they expect.
    if (!v[0].is_number_integer() || !v[1].is_string() || !v[2].is_number_integer() || !v[4].is_string() ||
        !v[5].is_boolean())
        return std::nullopt;
    const Value& cell = v[3];
    if (!cell.is_array() || cell.size() != 2 || !cell[0].is_number_integer() || !cell[1].is_number_integer())
        return std::nullopt;
    SetBlockRequest r;
    r.time = value_int(v[0]);
    r.requester = v[1].get<std::string>();
    r.block_id = value_int(v[2]);
    r.cell = {value_int(cell[0]), value_int(cell[1])};
    r.layer = block_layer_or_solid(v[4].get_ref<const std::string&>());
    r.is_to_sync = v[5].get<bool>();
    return r;
}

std::int64_t SetBlockRequest::now_ms() {
    using clock = std::chrono::steady_clock;
    // Set once, on the first call, which therefore returns about 0; the steady clock never runs
    // back, so later stamps are never smaller.
    static const clock::time_point start = clock::now();
    return std::chrono::duration_cast<std::chrono::milliseconds>(clock::now() - start).count();
}

SetBlockRequest SetBlockRequest::destroy_at(GridPos cell, BlockLayer layer) {
    SetBlockRequest r;
    r.time = now_ms();
    // Makes is_destroy() true, which lets the request displace a same-layer winner whatever its
    // time.
    r.requester = DESTROY;
    r.block_id = 0;
    r.cell = cell;
    r.layer = layer;
    r.is_to_sync = false;
    return r;
}

}  // namespace stratum
