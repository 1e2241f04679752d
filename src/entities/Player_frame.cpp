// The player's frame: 25 steps in a fixed order, each guarded by its role, on
// every peer for every copy. A change made by any step before the state steps
// is found and (on a client) uploaded in the same frame.
#include <array>

#include "entities/Player.h"
#include "game/Game.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

using R = Player::StepRole;

}  // namespace

std::span<const Player::FrameStep> Player::frame_steps() {
    static constexpr std::array<FrameStep, 25> STEPS{{
        {"update_current_velocity", R::owner, &Player::update_current_velocity, nullptr},
        {"move_and_slide", R::every_peer, &Player::move_and_slide, nullptr},
        {"update_sound_by_data", R::every_peer, &Player::update_sound_by_data, nullptr},
        {"update_animation_by_data", R::every_peer, &Player::update_animation_by_data, nullptr},
        {"update_local_effect", R::authority, &Player::update_local_effect, nullptr},
        {"update_local_fire_damage_by_data", R::authority, &Player::update_local_fire_damage_by_data, nullptr},
        {"update_local_hunger", R::authority, &Player::update_local_hunger, nullptr},
        {"update_local_health_recover", R::authority, &Player::update_local_health_recover, nullptr},
        {"update_local_attack_timer", R::authority, &Player::update_local_attack_timer, nullptr},
        {"update_local_punch_timer", R::owner, &Player::update_local_punch_timer, nullptr},
        {"update_is_in_loaded_chunk", R::owner, &Player::update_is_in_loaded_chunk, nullptr},
        {"update_local_eat", R::owner, &Player::update_local_eat, nullptr},
        {"update_shoot_timer", R::owner, &Player::update_shoot_timer, nullptr},
        {"update_local_fall_damage_by_data", R::owner, &Player::update_local_fall_damage_by_data, nullptr},
        // A copy that is not owned here has no velocity of its own.
        {"update_local_velocity", R::owner, &Player::update_local_velocity, &Player::stop_velocity},
        {"update_local_gravity", R::owner, &Player::update_local_gravity, nullptr},
        {"update_local_is_on_ladder", R::every_peer, &Player::update_local_is_on_ladder, nullptr},
        {"update_local_is_reading_sign", R::owner, &Player::update_local_is_reading_sign, nullptr},
        {"update_local_set_block", R::every_peer, &Player::update_local_set_block, nullptr},
        {"update_local_move_by_data", R::owner, &Player::update_local_move_by_data, nullptr},
        {"update_local_item_in_hand", R::owner, &Player::update_local_item_in_hand, nullptr},
        {"update_local_state_dict", R::host_or_owner, &Player::step_update_local_state_dict, nullptr},
        {"update_local_changed_state_dict", R::host_or_owner, &Player::step_update_local_changed_state_dict, nullptr},
        {"upload_local_player_changed_state_dict", R::client_owner, &Player::step_upload_local_player_changed_state_dict,
         nullptr},
        {"update_last_velocity", R::every_peer, &Player::update_last_velocity, nullptr},
    }};
    return STEPS;
}

bool Player::runs_here(StepRole role) const {
    const bool muti = static_load().run().is_muti_mode;
    const Game* g = game();
    const bool host = g && g->is_host();
    switch (role) {
        case StepRole::every_peer:
            return true;
        case StepRole::authority:
            return g && g->is_authority();
        case StepRole::owner:
            return is_owned_here();
        case StepRole::host_or_owner:
            return muti && (host || is_owned_here());
        case StepRole::client_owner:
            return muti && g && g->is_client() && is_owned_here();
    }
    return false;
}

void Player::process(double dt) {
    // A received position is reached within the dispatch interval.
    if (glide_.is_active()) position = glide_.advance(dt);
    for (const FrameStep& step : frame_steps()) {
        if (runs_here(step.role)) {
            frame_step_ran(step.name);
            (this->*step.run)(dt);
        } else if (step.otherwise) {
            (this->*step.otherwise)(dt);
        }
    }
    PlayerEntity::process(dt);
    // The chunk the player waits for stays its chunk, so that the loader
    // finds the player when it sets that chunk.
    if (waiting_chunk_) chunk_pos = *waiting_chunk_;
}

void Player::step_update_local_state_dict(double) { update_local_state_dict(); }
void Player::step_update_local_changed_state_dict(double) { update_local_changed_state_dict(); }
void Player::step_upload_local_player_changed_state_dict(double) { upload_local_player_changed_state_dict(); }

}  // namespace stratum
