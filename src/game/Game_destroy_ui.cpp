// The break overlay: for every player this peer knows, the crack stage of the
// block it is breaking, the dig sounds while it breaks, and the break itself
// once the block's time has passed. Each peer predicts every player's break
// this way; the set-block queue settles what is kept.
#include <cmath>

#include "game/DestroyLight.h"
#include "game/Game.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// The dig sounds of a break play lower than those of a placement.
constexpr double DIG_PITCH = 0.7;
// The turn toward the cell happens on the first frames of a hold only.
constexpr double TURN_WINDOW = 0.01;

}  // namespace

double Game::get_block_break_time(std::int64_t block_id, const std::string& held_item) const {
    const StaticLoad& sl = static_load();
    const Value& special = value_at(sl.game_data().special_block_destroy_time, sl.get_block_name_by_id(block_id));
    if (special.is_number()) return value_real(special);
    return sl.get_destroy_total_time(block_id, held_item);
}

void Game::update_destroy_ui() {
    for (PlayerEntity* p : get_all_players()) update_destroy_ui_of(*p);
}

void Game::update_destroy_ui_of(PlayerEntity& p) {
    const StaticLoad& sl = static_load();
    const GridPos cell = p.selected_block_pos;
    std::int64_t id = 0;
    if (p.current_set_layer == BlockLayer::back) {
        id = get_block_id(cell, BlockLayer::back);
    } else {
        id = get_block_id(cell, BlockLayer::solid);
        if (id == 0) id = get_block_id(cell, BlockLayer::no_reach);
    }
    if (id == 0) return;
    DestroyLight* light = get_destroy_light(p.player_peer_id);
    if (p.destroy_timer <= 0) {
        if (light) light->clear_image();
        return;
    }
    if (p.destroy_timer <= TURN_WINDOW) {
        const std::int64_t column = pixel_to_cell(p.position.x);
        if (p.face_state < 0 && column < cell.x) {
            p.face_state = 1;
        } else if (p.face_state > 0 && column > cell.x) {
            p.face_state = -1;
        }
    }
    const double total = get_block_break_time(id, p.in_hand_item_name);
    if (total < 0 || std::isnan(total)) return;
    if (cell != p.destroying_block_pos) {
        p.destroying_block_pos = cell;
        p.destroy_timer = 0;
        if (light) {
            light->update_block_pos(cell);
            light->clear_image();
        }
        return;
    }
    int stage = DestroyLight::crack_stage(p.destroy_timer, total);
    if (DestroyLight::is_dig_sound_frame(p.destroy_timer))
        sound_audio_manager().play_random_audio_at_position("dig", sl.get_block_type_by_id(id), get_cell_centre(cell),
                                                            DIG_PITCH);
    if (stage >= 1 && stage <= DestroyLight::STAGE_COUNT) p.is_punching = true;
    if (sl.get_block_name_by_id(id) == "BEDROCK") {
        // It never cracks visibly and never breaks.
        stage = 0;
        p.is_punching = true;
    }
    if (stage >= DestroyLight::BREAK_STAGE) {
        p.destroy_block(cell);
        return;
    }
    if (light) {
        if (stage >= 1) {
            light->update_block_pos(cell);
            light->show_stage(stage);
        }
        return;
    }
    if (!lights) return;
    auto made = std::make_unique<DestroyLight>();
    made->init_light(std::to_string(p.player_peer_id), cell, 0);
    DestroyLight* added = lights->add_child(std::move(made));
    added->clear_image();
    destroy_light_names[p.player_peer_id] = NodeHandle<Node>(added);
}

}  // namespace stratum
