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

LoadedChunk::SkyRow full_sky_row(std::int64_t sky_light) {
    LoadedChunk::SkyRow row;
    row.fill(static_cast<std::uint8_t>(std::clamp<std::int64_t>(sky_light, 0, 255)));
    return row;
}

// The eight neighbours in the order their relights are queued.
std::array<GridPos, 8> neighbours_of(GridPos c) {
    return {GridPos{c.x, c.y - 1},     GridPos{c.x, c.y + 1},     GridPos{c.x - 1, c.y},
            GridPos{c.x + 1, c.y},     GridPos{c.x + 1, c.y + 1}, GridPos{c.x + 1, c.y - 1},
            GridPos{c.x - 1, c.y + 1}, GridPos{c.x - 1, c.y - 1}};
}

}  // namespace

Task Game::process_light() {
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        if (light_.is_paused()) continue;
        if (light_.jobs().empty()) {
            if (!light_.repeated_jobs().empty()) light_.move_repeated_up();
            continue;
        }
        process_light_jobs();
    }
}

void Game::process_light_jobs() {
    ChunkLightQueue& queue = light_.jobs();
    const ChunkLightQueue jobs = queue;
    for (const auto& [pos, job] : jobs) {
        if (!chunks_.contains(pos)) {
            queue.erase(pos);
            continue;
        }
        if (!chunks_.sky_row(GridPos{pos.x, pos.y - 1})) chunks_.set_sky_row(pos, full_sky_row(clock_.sky_light()));
        const bool is_create = job == LightJob::create;
        if (is_create) {
            if (ChunkLight* old = get_chunk_light(pos)) old->destroy();
            auto* light = lights->add_child(std::make_unique<ChunkLight>(*this, pos));
            light->init(LightJob::update);
        } else if (ChunkLight* light = get_chunk_light(pos)) {
            light->update_chunk_light(pos, job);
        } else {
            // Nothing to relight: the job does not count as this frame's one.
            queue.erase(pos);
            continue;
        }
        queue.erase(pos);
        // A new light shows its finished image once its neighbours are lit again.
        if (is_create) queue_chunk_light(pos, LightJob::relight);
        return;
    }
}

void Game::refresh_all_light() {
    light_.set_paused(true);
    for (const auto& [pos, chunk] : chunks_) {
        if (!chunk.light.node.get()) continue;
        if (!chunks_.sky_row(GridPos{pos.x, pos.y - 1})) chunks_.set_sky_row(pos, full_sky_row(clock_.sky_light()));
    }
    for (const auto& [pos, chunk] : chunks_) queue_chunk_light(pos, LightJob::relight);
    light_.set_paused(false);
}

void Game::refresh_around_light(GridPos chunk) {
    light_.set_paused(true);
    for (const GridPos n : neighbours_of(chunk)) {
        if (get_chunk_light(n)) queue_chunk_light(n, LightJob::relight);
    }
    light_.set_paused(false);
}

void Game::init_light() {
    for (const auto& [pos, chunk] : chunks_) {
        if (Node* light = chunk.light.node.get()) light->queue_free();
    }
    for (const GridPos pos : chunks_.positions()) light_.unregister_light(pos);
    for (const GridPos pos : chunks_.positions()) {
        auto* light = lights->add_child(std::make_unique<ChunkLight>(*this, pos));
        light->init(LightJob::relight);
    }
    refresh_all_light();
}

void Game::update_chunk_light_by_pos(GridPos chunk_pos) {
    // The dedicated server relights only what the light jobs of loading and
    // the sky give it; its clients relight their own chunks.
    if (is_dedicated_server()) return;
    queue_chunk_light(chunk_pos, LightJob::update);
}

void Game::destroy_chunk_light(GridPos chunk_pos) {
    if (ChunkLight* light = get_chunk_light(chunk_pos)) {
        light->destroy();
    } else {
        light_.unregister_light(chunk_pos);
        light_.erase_sky_levels(chunk_pos);
        light_.drop_mini_map_light(chunk_pos);
    }
}

void Game::update_mini_map_chunk_light(GridPos chunk_pos, const LightOverlay& image) {
    if (is_dedicated_server() || !chunks_.contains(chunk_pos)) return;
    if (!mini_map_lights) {
        mini_map_lights = add_child(std::make_unique<Node2D>("MiniMapLights"));
        // Drawn by the mini-map, in its own space, never over the world.
        mini_map_lights->visible = false;
    }
    ChunkLight* copy = light_.mini_map_light(chunk_pos);
    if (!copy) {
        copy = mini_map_lights->add_child(std::make_unique<ChunkLight>(*this, chunk_pos));
        light_.set_mini_map_light(chunk_pos, *copy);
    }
    copy->update_texture_from_image(image);
}

// ---- the refresh queue ----

std::string Game::selected_item_name() const {
    const PlayerEntity* p = get_local_player();
    return p && !p->in_hand_item_name.empty() ? p->in_hand_item_name : std::string("AIR");
}

Task Game::process_refresh() {
    std::vector<InterfaceRefresh>& queue = light_.refreshes();
    std::vector<InterfaceRefresh>& repeated = light_.repeated_refreshes();
    const auto waiting = [&queue](InterfaceRefresh r) { return std::find(queue.begin(), queue.end(), r) != queue.end(); };
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        // A name label waiting for an item in the selected slot does not hold
        // back the refreshes that came in meanwhile.
        const bool only_waiting_label =
            selected_item_name() == "AIR" && std::all_of(queue.begin(), queue.end(), [](InterfaceRefresh r) {
                return r == InterfaceRefresh::item_name_label;
            });
        if (queue.empty() || only_waiting_label) {
            for (const InterfaceRefresh r : repeated) {
                if (r == InterfaceRefresh::item_name_label && waiting(r)) continue;
                queue.push_back(r);
            }
            repeated.clear();
            continue;
        }
        const std::vector<InterfaceRefresh> snapshot = queue;
        for (const InterfaceRefresh r : snapshot) {
            const auto remove_first = [&queue, r] {
                if (auto it = std::find(queue.begin(), queue.end(), r); it != queue.end()) queue.erase(it);
            };
            switch (r) {
                case InterfaceRefresh::item_grid:
                    // One hotbar slot a frame.
                    for (int sort = 0; sort < 9; ++sort) {
                        interface().refresh_item_grid(*this, sort);
                        co_await next_frame();
                    }
                    break;
                case InterfaceRefresh::inventory:
                    interface().refresh_inventory(*this);
                    break;
                case InterfaceRefresh::crafting_inventory:
                    interface().refresh_crafting_inventory(*this);
                    break;
                case InterfaceRefresh::item_name_label: {
                    const std::string name = selected_item_name();
                    if (name == "AIR") continue;
                    interface().set_item_name_label(*this, name);
                    interface_state_.item_name_timer = StaticLoad::ITEM_NAME_SHOW_TIME;
                    break;
                }
            }
            remove_first();
        }
    }
}

}  // namespace stratum
