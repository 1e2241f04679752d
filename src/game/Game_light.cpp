// The light queue and the refresh queue of the scene. The light loop starts at
// most one chunk-light job a frame; a job's own pass and the relights it causes
// follow on later frames (ChunkLight). Both queues are double-buffered: a job
// asked for again while it still waits goes into the second buffer and runs
// once more after the first has emptied.
#include <algorithm>
#include <memory>

#include "game/ChunkLight.h"
#include "game/Game.h"
#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool in_game() { return static_load().run().is_in_game; }

std::array<std::uint8_t, Game::CHUNK_SIDE> full_sky_row(std::int64_t sky_light) {
    std::array<std::uint8_t, Game::CHUNK_SIDE> row;
    row.fill(static_cast<std::uint8_t>(std::clamp<std::int64_t>(sky_light, 0, 255)));
    return row;
}

// The eight neighbours in the order their relights are queued.
std::array<GridPos, 8> neighbours_of(GridPos c) {
    return {GridPos{c.x, c.y - 1},     GridPos{c.x, c.y + 1},     GridPos{c.x - 1, c.y},
            GridPos{c.x + 1, c.y},     GridPos{c.x + 1, c.y + 1}, GridPos{c.x + 1, c.y - 1},
            GridPos{c.x - 1, c.y + 1}, GridPos{c.x - 1, c.y - 1}};
}

constexpr const char* NAME_LABEL_KEY = "refresh_item_name_label";

}  // namespace

ChunkLight* Game::get_chunk_light(const std::string& chunk_name) const {
    const auto it = chunk_lights.find(chunk_name);
    return it == chunk_lights.end() ? nullptr : dynamic_cast<ChunkLight*>(it->second.get());
}

void Game::queue_chunk_light(const std::string& chunk_name, const std::string& job) {
    if (get_chunk_light(chunk_name)) {
        if (!chunk_light_to_process.contains(chunk_name)) {
            chunk_light_to_process.set(chunk_name, job);
        } else {
            chunk_light_to_process_double.set(chunk_name, job);
        }
    } else {
        chunk_light_to_process.set(chunk_name, "create");
    }
}

Task Game::process_light() {
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        if (is_light_pause) continue;
        if (chunk_light_to_process.empty()) {
            if (!chunk_light_to_process_double.empty()) {
                chunk_light_to_process = chunk_light_to_process_double;
                chunk_light_to_process_double.clear();
            }
            continue;
        }
        process_light_jobs();
    }
}

void Game::process_light_jobs() {
    const ChunkLightQueue jobs = chunk_light_to_process;
    for (const auto& [key, state] : jobs) {
        GridPos pos;
        if (!loaded_chunks.contains(key) || !parse_chunk_key(key, pos.x, pos.y)) {
            chunk_light_to_process.erase(key);
            continue;
        }
        if (!chunk_sky_light_datas.contains(chunk_key(GridPos{pos.x, pos.y - 1})))
            chunk_sky_light_datas[key] = full_sky_row(current_sky_light);
        const bool is_create = state == "create";
        if (is_create) {
            if (ChunkLight* old = get_chunk_light(key)) old->destroy();
            auto* light = lights->add_child(std::make_unique<ChunkLight>(*this, pos));
            light->init("update");
        } else if (ChunkLight* light = get_chunk_light(key)) {
            light->update_chunk_light(pos, state);
        } else {
            // Nothing to relight: the job does not count as this frame's one.
            chunk_light_to_process.erase(key);
            continue;
        }
        chunk_light_to_process.erase(key);
        // A new light shows its finished image once its neighbours are lit again.
        if (is_create) queue_chunk_light(key, "null");
        return;
    }
}

void Game::refresh_all_light() {
    is_light_pause = true;
    for (const auto& [key, handle] : chunk_lights) {
        GridPos pos;
        if (!handle.get() || !parse_chunk_key(key, pos.x, pos.y)) continue;
        if (!chunk_sky_light_datas.contains(chunk_key(GridPos{pos.x, pos.y - 1})))
            chunk_sky_light_datas[key] = full_sky_row(current_sky_light);
    }
    for (const auto& [key, chunk] : loaded_chunks) queue_chunk_light(key, "null");
    is_light_pause = false;
}

void Game::refresh_around_light(const std::string& chunk_name) {
    GridPos pos;
    if (!parse_chunk_key(chunk_name, pos.x, pos.y)) return;
    is_light_pause = true;
    for (const GridPos n : neighbours_of(pos)) {
        const std::string key = chunk_key(n);
        if (get_chunk_light(key)) queue_chunk_light(key, "null");
    }
    is_light_pause = false;
}

void Game::init_light() {
    for (const auto& [key, handle] : chunk_lights) {
        if (Node* light = handle.get()) light->queue_free();
    }
    chunk_lights.clear();
    for (const auto& [key, chunk] : loaded_chunks) {
        GridPos pos;
        if (!parse_chunk_key(key, pos.x, pos.y)) continue;
        auto* light = lights->add_child(std::make_unique<ChunkLight>(*this, pos));
        light->init("null");
    }
    refresh_all_light();
}

void Game::update_chunk_light_by_pos(GridPos chunk_pos) {
    // The dedicated server relights only what the light jobs of loading and
    // the sky give it; its clients relight their own chunks.
    if (is_dedicated_server()) return;
    queue_chunk_light(chunk_key(chunk_pos), "update");
}

void Game::destroy_chunk_light(GridPos chunk_pos) {
    const std::string key = chunk_key(chunk_pos);
    if (ChunkLight* light = get_chunk_light(key)) {
        light->destroy();
    } else {
        chunk_lights.erase(key);
        chunk_light_datas.erase(key);
        chunk_sky_light_all_datas.erase(key);
        if (auto mini = mini_map_chunk_lights.find(key); mini != mini_map_chunk_lights.end()) {
            if (Node* copy = mini->second.get()) copy->queue_free();
            mini_map_chunk_lights.erase(mini);
        }
    }
}

void Game::update_mini_map_chunk_light(GridPos chunk_pos, const LightOverlay& image) {
    if (is_dedicated_server()) return;
    if (!mini_map_lights) {
        mini_map_lights = add_child(std::make_unique<Node2D>("MiniMapLights"));
        // Drawn by the mini-map, in its own space, never over the world.
        mini_map_lights->visible = false;
    }
    const std::string key = chunk_key(chunk_pos);
    auto it = mini_map_chunk_lights.find(key);
    ChunkLight* copy = it == mini_map_chunk_lights.end() ? nullptr : dynamic_cast<ChunkLight*>(it->second.get());
    if (!copy) {
        copy = mini_map_lights->add_child(std::make_unique<ChunkLight>(*this, chunk_pos));
        mini_map_chunk_lights[key] = NodeHandle<Node>(copy);
    }
    copy->update_texture_from_image(image);
}

// ---- the refresh queue ----

void Game::append_process_refresh(const std::string& key) {
    if (std::find(refresh_to_process.begin(), refresh_to_process.end(), key) == refresh_to_process.end()) {
        refresh_to_process.push_back(key);
    } else {
        refresh_to_process_double.push_back(key);
    }
}

std::string Game::selected_item_name() const {
    const PlayerEntity* p = get_local_player();
    return p && !p->in_hand_item_name.empty() ? p->in_hand_item_name : std::string("AIR");
}

Task Game::process_refresh() {
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        // A name label waiting for an item in the selected slot does not hold
        // back the keys that came in meanwhile.
        const bool only_waiting_label =
            selected_item_name() == "AIR" &&
            std::all_of(refresh_to_process.begin(), refresh_to_process.end(),
                        [](const std::string& k) { return k == NAME_LABEL_KEY; });
        if (refresh_to_process.empty() || only_waiting_label) {
            for (const std::string& key : refresh_to_process_double) {
                if (key == NAME_LABEL_KEY &&
                    std::find(refresh_to_process.begin(), refresh_to_process.end(), key) != refresh_to_process.end())
                    continue;
                refresh_to_process.push_back(key);
            }
            refresh_to_process_double.clear();
            continue;
        }
        const std::vector<std::string> snapshot = refresh_to_process;
        for (const std::string& key : snapshot) {
            const auto remove_first = [this, &key] {
                if (auto it = std::find(refresh_to_process.begin(), refresh_to_process.end(), key);
                    it != refresh_to_process.end())
                    refresh_to_process.erase(it);
            };
            if (key == "refresh_item_grid") {
                // One hotbar slot a frame.
                for (int sort = 0; sort < 9; ++sort) {
                    interface_->refresh_item_grid(*this, sort);
                    co_await next_frame();
                }
            } else if (key == "refresh_inventory") {
                interface_->refresh_inventory(*this);
            } else if (key == "refresh_crafting_inventory") {
                interface_->refresh_crafting_inventory(*this);
            } else if (key == NAME_LABEL_KEY) {
                const std::string name = selected_item_name();
                if (name == "AIR") continue;
                interface_->set_item_name_label(*this, name);
                item_name_timer = StaticLoad::ITEM_NAME_SHOW_TIME;
            }
            remove_first();
        }
    }
}

}  // namespace stratum
