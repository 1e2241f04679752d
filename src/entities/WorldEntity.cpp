/*
 * Splits the state handling of a being between host and client. The host refreshes the state
 * dictionary and then collects what differs from the last known values, so the refresh has to come
 * first for new values to be seen. A received position starts a glide that process() advances,
 * while other keys are set at once.
 */
#include "entities/WorldEntity.h"

#include <cmath>

#include "entities/StateSync.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool is_host_of(const Entity& e) {
    // A being without a game counts as not hosted, so both host-only updates do nothing for it.
    const Game* g = e.game();
    return g && g->is_host();
}

}  // namespace

void WorldEntity::update_local_state_dict() {
    if (is_host_of(*this)) update_state_dict();
}

void WorldEntity::update_local_changed_state_dict() {
    if (!is_host_of(*this)) return;
    // Every key is taken as an ordinary change, so this call puts nothing into the server-only
    // set.
    StateSync::detect_changes(state_dict, last_state_dict, changed_state_dict, only_server_change_state_dict,
                              [](std::size_t, const std::string&) { return StateSync::Take::changed; });
}

void WorldEntity::rectify_changed_state_dict() {
    auto at = changed_state_dict.find("position");
    if (at == changed_state_dict.end()) return;
    double x = 0, y = 0;
    // A distance exactly at the limit is still accepted; a value that cannot be read as a vector
    // is replaced.
    if (!read_vec2(*at, x, y) || std::hypot(x - position.x, y - position.y) > StaticLoad::POSITION_MAX_DIFFERENCE)
        *at = vec2(position.x, position.y);
}

void WorldEntity::apply_changed_state_dict(const Value& changes) {
    if (!changes.is_object()) return;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.key() == "position") {
            double x = 0, y = 0;
            // An unreadable or non-finite position is dropped, and a glide already under way goes
            // on.
            if (read_vec2(it.value(), x, y) && std::isfinite(x) && std::isfinite(y))
                glide_.start(position, {x, y}, StaticLoad::DISPATCH_DELTA_TIME);
            continue;
        }
        set_state_field(it.key(), it.value());
    }
}

void WorldEntity::set_state_field(const std::string& key, const Value& value) {
    if (key == "is_on_fire") is_on_fire = value_bool(value, is_on_fire);
}

void WorldEntity::process(double dt) {
    if (glide_.is_active()) position = glide_.advance(dt);
}

}  // namespace stratum
