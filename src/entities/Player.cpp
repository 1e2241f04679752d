// The player's fields, its entering the game, and the local start.
#include "entities/Player.h"

#include <algorithm>

#include "entities/PlayerModel.h"
#include "game/Game.h"
#include "platform/image/Png.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "platform/util/Uuid.h"
#include "world/StaticLoad.h"

namespace stratum {

// The body gets two callbacks bound to this object's address: one asks whether a cell is solid,
// the other passes a sensor's contact to the matching entered or exited handler.
Player::Player()
    : body_([this](std::int64_t x, std::int64_t y) { return is_solid_cell({x, y}); },
            [this](PlayerBody::Sensor sensor, PhysicsObject body, bool entered) {
                using S = PlayerBody::Sensor;
                switch (sensor) {
                    case S::up: entered ? _on_up_area_body_entered(body) : _on_up_area_body_exited(body); break;
                    case S::down: entered ? _on_down_area_body_entered(body) : _on_down_area_body_exited(body); break;
                    case S::top: entered ? _on_top_area_body_entered(body) : _on_top_area_body_exited(body); break;
                    case S::ground:
                        entered ? _on_ground_area_body_entered(body) : _on_ground_area_body_exited(body);
                        break;
                }
            }) {
    const GameData& data = static_load().game_data();
    effect_dict = data.default_effect_dict;
    for (const auto& v : data.default_item_bar_names) item_bar_names.push_back(value_string(v, "AIR"));
    for (const auto& v : data.default_item_bar_amounts) item_bar_amounts.push_back(value_int(v));
    // Both lists end with exactly 36 slots whatever the packaged lists hold: 9 names are followed
    // by 27 times "AIR", and entries past the 36th are dropped. Slot i of one list belongs to slot
    // i of the other.
    item_bar_names.resize(36, "AIR");
    item_bar_amounts.resize(36, 0);
    fire_damage_timer = 1.0;
}

Player::~Player() = default;

void Player::ready() {
    // Every player enters frozen, with every achievement step undone and a
    // full state_dict.
    freeze();
    init_achievement_progress_dict();
    // Comes after the two calls above, so that the dictionary already holds the frozen state. The
    // local player is released at the end of init_local.
    update_state_dict();
}

// The order matters: the options give the name, the name gives the uuid and finds the player file,
// and the file may replace the start position set here. Only then are the values that depend on
// the position worked out.
void Player::init_local(std::int64_t peer_id) {
    Game* g = game();
    position = {0.0, -21.0};
    player_peer_id = peer_id;
    read_local_options();
    uuid = player_uuid(player_name);
    if (g && !static_load().run().is_muti_mode) {
        // The fixed start of a new player may lie inside hilly ground, where
        // the body could never move: it starts on top instead.
        if (!read_player_file()) rise_clear_of_solid();
        // Counted again from the slots and the pointer's stack, whether they came from the file or
        // are still the packaged start.
        inventory_dict = calculate_inventory_dict(inventory_value());
        if (gamemode != "creative") is_flying = false;
        // The turn starts at its end value, so the model faces the right way at once instead of
        // turning there in the first frames.
        turn_state = static_cast<double>(face_state);
        update_player_face_rotation();
    }
    // Taken after the file and the raising have settled the position; set earlier, it would make
    // the first frame see a jump from the start point.
    last_pos = position;
    chunk_pos = chunk_of_point(position.x, position.y);
    if (g && !g->is_client()) g->start_task(g->update_new_chunk(true));
    unfreeze();
    if (g) {
        g->interface().update_game_details(*g, true);
        if (static_load().run().is_muti_mode) g->network().send_create_new_peer_player(player_peer_id);
    }
}

void Player::read_local_options() {
    StaticLoad& sl = static_load();
    const Value& defaults = sl.game_data().options;
    ConfigFile file;
    // An options file that cannot be read gives the packaged defaults: the
    // player still gets its name, uuid and registration, which every lookup
    // by peer needs.
    const bool readable = file.load(sl.options_store().options_file_path()) == ConfigFile::LoadResult::ok;
    // Looks in the options file first, then in the packaged options, and uses the fallback when
    // neither has the key.
    auto option = [&](const char* key, const char* fallback) {
        const std::string packaged = value_text(value_at(defaults, key), fallback);
        return readable ? value_text(file.get_value("options", key), packaged) : packaged;
    };
    player_name = option("player_name", "Player");
    const std::string auto_jump = option("auto_jump", "off");
    is_auto_jump = auto_jump == "on";
    // The option is a percentage of 1.6 added to a zoom of 1: "0" gives 1.0, "50" gives 1.8 and
    // "100" gives 2.6.
    const double zoom = 1.0 + 1.6 * static_cast<double>(read_int(option("fov_zoom", "0"))) / 100.0;
    camera_zoom = {zoom, zoom};
    // The file's number is held to the allowed range, as the text may contain any number.
    render_chunk = std::clamp(read_int(option("render_chunk", "1")), StaticLoad::RENDER_CHUNK_MIN,
                              StaticLoad::RENDER_CHUNK_MAX);
    skin_path = readable ? value_text(file.get_value("options", "skin_path"), "null") : std::string("null");
    take_skin(*skin_path);
}

// Tries the chosen file, then the default skin's file. The bytes are kept only once the model has
// taken them, so skin_texture_buffer matches the skin shown. skin_path keeps the player's choice
// even when its file fails.
void Player::take_skin(const std::string& path) {
    // A skin that does not load, or passes the caps, leaves the default skin.
    if (path != "null") {
        std::string bytes;
        if (read_file(path, bytes, MAX_SKIN_BYTES) && set_player_model_skin_by_texture_buffer(bytes)) {
            skin_texture_buffer = std::move(bytes);
            return;
        }
    }
    std::string bytes;
    const std::string& fallback = static_load().options_store().default_skin_path;
    if (!fallback.empty() && read_file(fallback, bytes, MAX_SKIN_BYTES) && set_player_model_skin_by_texture_buffer(bytes)) {
        skin_texture_buffer = std::move(bytes);
    } else {
        // With no usable file there are no bytes to keep, and the model's own default skin serves.
        skin_texture_buffer.reset();
    }
}

bool Player::read_player_file() {
    Game* g = game();
    if (!g) return false;
    StaticLoad& sl = static_load();
    const std::string world_mode = value_text(value_at(g->world_info_dictionary, "gamemode"), "survival");
    // Set before the file is opened, so that a player without a record plays in the world's mode,
    // or in survival when the world names none.
    gamemode = world_mode;
    PlayerFile file = sl.world_store().open_player_file(player_name, world_mode, achievement_progress_dict);
    if (file.damaged) {
        // Started with the defaults; the damaged file stays beside the new one.
        sl.pop_notification(g, "WARNING", file.set_aside_path.empty() ? "PLAYER_FILE_UNREADABLE" : "PLAYER_FILE_SET_ASIDE");
    }
    // Apart from the damage check above: a damaged file only brings a notice, and this flag
    // decides whether there is a record to take. On false, init_local keeps the start values and
    // raises the player out of the ground.
    if (!file.loaded) return false;
    take_player_record(file.record);
    update_achievement_progress_dict(file.record.achievement_progress_dict);
    g->interface().refresh_achievement_info(*g);
    return true;
}

Value Player::inventory_value() const {
    Value names = Value::array(), amounts = Value::array();
    for (const auto& n : item_bar_names) names.push_back(n);
    for (const auto a : item_bar_amounts) amounts.push_back(a);
    // The pointer's stack lies outside the 36 slots; left out, items being moved would be missing
    // from the totals of calculate_inventory_dict, which takes this same order.
    return Value::array({names, amounts, mouse_item_name, mouse_item_amount});
}

}  // namespace stratum
