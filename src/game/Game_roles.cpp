// The start of the scene and of each role, and the making of players.
#include <algorithm>
#include <cctype>

#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "platform/audio/AudioGain.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Applied to the saved setting and to the options file alike, because the radius sizes whole
// squares of chunks: r gives (2 * r + 1) squared positions, so an unchecked number from a
// hand-edited file would grow the start area quadratically.
std::int64_t clamp_render_chunk(std::int64_t r) {
    return std::clamp(r, StaticLoad::RENDER_CHUNK_MIN, StaticLoad::RENDER_CHUNK_MAX);
}

// The chunks of the chunk files in a regions folder; other names are ignored.
std::set<GridPos> list_chunk_files(const std::string& region_path) {
    std::set<GridPos> chunks;
    for (const auto& name : list_dir(region_path, false, true))
        if (auto pos = WorldFiles::parse_chunk_file_name(name)) chunks.insert(GridPos{pos->at(0), pos->at(1)});
    return chunks;
}

}  // namespace

void Game::ready() { start_scene(); }

// The client branch returns before the freeze and touches no world file. The other two roles load
// the world here, and a failed init leaves its reason in start_failure, which is handed to the
// menu on the way out.
void Game::start_scene() {
    StaticLoad& sl = static_load();
    sl.run().update_game_node(this);
    sl.run().update_select_world_path();
    if (sl.run().is_on_mobile_platform) {
        interface().set_screen_visible(*this, "mobile", true);
        interface().set_touch_as_pointer(*this, false);
    }
    if (role_ == Role::client) {
        // The client loading screen makes the player and starts the role.
        menus().show_client_loading(*this);
        return;
    }
    freeze_game();
    menus().show_world_loading(*this);
    if (role_ == Role::dedicated_server) {
        if (!init_game_as_dedicated_server()) {
            menus().leave_game_after_failed_start(*this, start_failure);
            return;
        }
        // Opened only after init has succeeded, so no peer can ask for the world before its level
        // data, operators and chunk list are in place.
        network().start_server(*this);
        unfreeze_game();
        return;
    }
    if (!init_game_as_single()) {
        menus().leave_game_after_failed_start(*this, start_failure);
        return;
    }
    // Comes last because init_game_as_single has by then set start_position and loaded the chunks
    // around it.
    create_player(MultiplayerService::HOST_PEER_ID);
}

// Lays the options file over the values already in force. False means the file could not be loaded
// and nothing was changed: the single role ignores that and plays on with its defaults, while the
// client ends its start there.
bool Game::read_game_options(bool is_client) {
    StaticLoad& sl = static_load();
    ConfigFile file;
    if (file.load(sl.options_store().options_file_path()) != ConfigFile::LoadResult::ok) return false;
    // A key missing from the file falls back to the same key of the game data, so a partial
    // options file is still usable.
    auto option = [&](const char* key) {
        return value_text(file.get_value("options", key), value_text(value_at(sl.game_data().options, key)));
    };
    // A client keeps the name it already sent to the host with its requests for player info and
    // inventory.
    if (!is_client) option_player_name = option("player_name");
    option_render_chunk = clamp_render_chunk(read_int(option("render_chunk")));
    block_selection_box = option("block_selection_box");
    const std::string mini_map = option("mini_map");
    // Any other text leaves both the setting and the visible map as they were.
    if (mini_map == "on" || mini_map == "off") {
        mini_map_on = mini_map;
        interface().set_mini_map_visible(*this, mini_map == "on");
    }
    mini_map_zoom = static_cast<double>(read_int(option("mini_map_zoom")));
    // The option is a percentage: 150 becomes a zoom of 1.5.
    interface().set_mini_map_zoom(*this, mini_map_zoom / 100.0);
    const std::string smooth = option("smooth_lighting");
    // Acts only on a real change of mode, which spares a refresh of all light when the option
    // matches the current state.
    if ((smooth == "on" && !light_.is_smooth()) || (smooth == "off" && light_.is_smooth())) {
        light_.set_smooth(smooth == "on");
        smooth_lighting_on = smooth;
        refresh_all_light();
    }
    // A volume of 0 is silence (a finite floor), never minus infinity.
    music().set_volume_db(volume_to_db(static_cast<double>(read_int(option("bgm_volume")))));
    sound_audio_manager().volume_db = volume_to_db(static_cast<double>(read_int(option("sound_volume"))));
    // A pack name the game does not ship falls back to the default pack.
    resource_pack = StaticLoad::known_resource_pack(value_text(file.get_value("options", "resource_pack"), sl.default_resource_pack));
    const std::string particles = option("particle_effect");
    if (particles == "off") is_particle_effect_on = false;
    if (particles == "on") is_particle_effect_on = true;
    return true;
}

// Nothing of the scene is changed until the level data has proved readable, so a false return
// leaves the world info and the clock untouched.
bool Game::load_level_dat() {
    StaticLoad& sl = static_load();
    LevelDat level = sl.world_store().read_level_dat(sl.run().world_path);
    if (!level.ok()) return false;
    world_info_dictionary = level.world_info;
    clock_.set_tick(read_int(value_text(value_at(world_info_dictionary, "tick_timer"))));
    clock_.set_day(read_int(value_text(value_at(world_info_dictionary, "world_day"))));
    // Must be set before any chunk is generated: generate_and_store_chunk writes its result to
    // disk only while this is true.
    is_world_loaded = true;
    calculate_current_sky_light(true);
    return true;
}

bool Game::init_game_as_single() {
    StaticLoad& sl = static_load();
    interface().refresh_achievement_info(*this);

    // Radius and name get usable values first, since the result of read_game_options is ignored
    // below and its file may be missing.
    option_render_chunk = clamp_render_chunk(read_int(value_text(value_at(sl.game_data().options, "render_chunk"), "2")));
    option_player_name = value_text(value_at(sl.game_data().options, "player_name"), "Player");
    read_game_options(false);
    const std::int64_t r = option_render_chunk;

    // The lock is taken before any world file is read. lock_world sets its own start_failure; an
    // empty path skips it and is refused by the next check.
    if (!sl.run().world_path.empty() && !lock_world()) return false;
    if (sl.run().world_path.empty() || !load_level_dat()) {
        // Entering would start a world of default settings that the next save
        // writes over the real one: refuse it.
        start_failure = "WORLD_LEVEL_DAT_UNREADABLE";
        return false;
    }
    database_chunks = list_chunk_files(sl.run().region_path);
    if (database_chunks.empty()) {
        start_failure = "WORLD_HAS_NO_CHUNKS";
        return false;
    }

    // The start area is centred on the player's saved place, or (0, 1)
    // for a player who has never been here.
    PlayerFile file = sl.world_store().read_player_file(option_player_name, value_text(value_at(world_info_dictionary, "gamemode")));
    start_position = file.loaded ? Vector2{file.record.position[0], file.record.position[1]} : Vector2{0.0, 1.0};
    const GridPos centre = chunk_of_point(start_position.x, start_position.y);
    camera_position = start_position;

    // The full square, whether or not each place has a file: r = 2 gives 5 * 5 = 25.
    total_chunk_num = (2 * r + 1) * (2 * r + 1);
    for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x) {
        for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y) {
            const GridPos pos{x, y};
            // Places without a file are passed over, not generated, so load_or_generate_chunk
            // generates here only in place of a file it could not use.
            if (!database_chunks.contains(pos)) continue;
            // A damaged file is set aside and the chunk generated again.
            const ChunkSource source = load_or_generate_chunk(pos);
            set_chunk(pos, source.layers);
            // A chunk that was generated again carries no file, and so brings back no entities.
            if (source.file) create_chunk_entities(pos, *source.file);
            ++loaded_chunk_num;
        }
    }
    // Sky light enters each column of the square from its topmost loaded chunk.
    for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x) {
        // y grows downwards, so counting up from centre.y - r meets the highest chunk first and
        // the break leaves the lower ones alone. With centre.y = 0 and r = 2, if -2 is not loaded,
        // the chunk at -1 gets the row.
        for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y) {
            const GridPos pos{x, y};
            if (!chunks_.contains(pos)) continue;
            LoadedChunk::SkyRow row;
            row.fill(static_cast<std::uint8_t>(clock_.sky_light()));
            chunks_.set_sky_row(pos, row);
            break;
        }
    }

    interface().set_block_selection_pos(*this, interface().get_mouse_world_position(*this));
    update_moon_phase();
    update_resource_pack();
    interface().init_inventory_tabs(*this);
    interface().init_infinite_container(*this);
    init_light();
    // Started last in all three roles, once the state set up above is complete.
    start_worker_tasks(Role::single);
    return true;
}

// Unlike the single role, this loads no chunks and makes no player; it only learns which chunks
// have files.
bool Game::init_game_as_dedicated_server() {
    StaticLoad& sl = static_load();
    if (!sl.run().world_path.empty() && !lock_world()) return false;
    if (sl.run().world_path.empty() || !load_level_dat()) {
        start_failure = "WORLD_LEVEL_DAT_UNREADABLE";
        return false;
    }
    std::string ops;
    // The operator list is optional: without the file the start goes on and adds no names. An
    // unreadable server.properties, in contrast, stops it.
    if (read_file(data_dir() + "/" + sl.server_root_path + "/ops.txt", ops)) {
        for (auto& name : WorldStore::read_operators(ops)) op_list.push_back(std::move(name));
    }
    ConfigFile properties;
    if (properties.load(data_dir() + "/" + sl.server_root_path + "/server.properties") != ConfigFile::LoadResult::ok) {
        start_failure = "SERVER_PROPERTIES_UNREADABLE";
        return false;
    }
    spawn_protection_size = {read_int(value_text(properties.get_value("server", "spawn_protection_x_size"), "0")),
                             read_int(value_text(properties.get_value("server", "spawn_protection_y_size"), "0"))};
    database_chunks = list_chunk_files(sl.run().region_path);
    if (database_chunks.empty()) {
        start_failure = "WORLD_HAS_NO_CHUNKS";
        return false;
    }
    // Chunks come and go with the players; the loading bar is full at once.
    total_chunk_num = 1;
    loaded_chunk_num = 1;
    init_light();
    start_worker_tasks(Role::dedicated_server);
    return true;
}

// A coroutine: it sends its requests, then checks once a second until the player info has arrived.
Task Game::init_game_as_client() {
    StaticLoad& sl = static_load();
    interface().refresh_achievement_info(*this);
    sl.run().select_world = "new world";
    sl.run().update_select_world_path();

    const std::int64_t own = own_peer_id();
    PlayerEntity* local = get_local_player();
    const std::string name = local ? local->player_name : std::string("Player");
    network().request_for_world_info(own, true);
    network().request_for_player_info(own, name);
    network().request_for_update_player_inventory(own, name);
    while (!is_player_info_updated) co_await seconds(1.0);

    if (!read_game_options(true)) co_return;
    // Looked up again, because the player may have been removed while the coroutine was suspended
    // and the earlier pointer would then dangle.
    local = get_local_player();
    if (!local) co_return;
    const std::int64_t r = option_render_chunk;
    local->render_chunk = r;
    // This is why the wait is needed: the square to request is centred on the position received
    // from the host.
    const GridPos centre = chunk_of_point(local->position.x, local->position.y);
    total_chunk_num = (2 * r + 1) * (2 * r + 1);
    for (std::int64_t x = centre.x - r; x <= centre.x + r; ++x)
        for (std::int64_t y = centre.y - r; y <= centre.y + r; ++y) network().request_for_update_chunk(own, true, x, y);

    interface().set_block_selection_pos(*this, interface().get_mouse_world_position(*this));
    update_resource_pack();
    interface().init_inventory_tabs(*this);
    interface().init_infinite_container(*this);
    start_worker_tasks(Role::client);
}

// The list holds uuids, and each one names a record in the "entity" section whose first element is
// the kind. Broken entries are skipped one by one, so the rest still come back.
void Game::create_chunk_entities(GridPos chunk, const ConfigFile& chunk_config) {
    const Value list = chunk_config.get_value("chunk", "entity_list");
    if (!list.is_array()) return;
    for (const Value& id : list) {
        if (!id.is_string()) continue;
        const std::string& uuid = id.get_ref<const std::string&>();
        const Value record = chunk_config.get_value("entity", uuid);
        if (!record.is_array() || record.empty() || !record[0].is_string()) {
            // Listed without a record: the next save writes the list without it.
            chunks_.add(chunk).record.is_to_save = true;
            continue;
        }
        const std::string& kind = record[0].get_ref<const std::string&>();
        // A record shorter than expected yields null values instead of an index past its end.
        auto at = [&](std::size_t i) { return i < record.size() ? record[i] : Value(); };
        if (kind == "item") {
            // The item form differs from the others: its uuid goes last instead of second, and
            // fields 2 and 3 change places.
            create_entity(Value::array({"item", at(1), at(3), at(2), 0, 2, uuid}));
        } else if (kind == "arrow") {
            // Only arrows a player shot come back; a mob's arrow would vanish anyway.
            if (value_string(at(5)) != "player") continue;
            create_entity(Value::array({"arrow", uuid, at(1), at(2), at(3), at(4), at(5), at(6), at(7), at(8)}));
        } else {
            create_entity(Value::array({kind, uuid, at(1), at(2), at(3)}));
        }
    }
}

// The players node takes ownership; the returned pointer is only borrowed, and is null when the
// factory makes nothing.
PlayerEntity* Game::create_player(std::int64_t peer_id) {
    std::unique_ptr<PlayerEntity> made = entity_factory().make_player(peer_id);
    if (!made) return nullptr;
    made->set_name(std::to_string(peer_id));
    made->player_peer_id = peer_id;
    PlayerEntity* p = players->add_child(std::move(made));
    // Outside multiplayer every player counts as local, whatever its peer id.
    const bool is_local = !static_load().run().is_muti_mode || peer_id == own_peer_id();
    if (is_local && !is_dedicated_server()) {
        player = NodeHandle<PlayerEntity>(p);
        p->init_local(peer_id);
    } else {
        p->is_other = true;
    }
    if (is_dedicated_server()) p->unfreeze();
    // The local player is drawn over the others.
    if (PlayerEntity* local = get_local_player(); local && local != p) players->move_child(local, players->get_child_count());
    // Under the uuid its start gave it: every lookup by uuid or by peer finds it.
    entities_.enter_player(*p);
    return p;
}

}  // namespace stratum
