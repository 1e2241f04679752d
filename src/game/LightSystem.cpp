/*
 * Reads and writes the light part of each chunk's record in the chunk store, and sorts light jobs
 * and interface refreshes into a first and a repeat buffer. Setters do nothing for a chunk that is
 * not loaded, and getters then return null. Whether a chunk has a registered light decides how
 * queue treats its job, so register_light and unregister_light change what later requests become.
 */
#include "game/LightSystem.h"

#include <algorithm>

#include "game/ChunkLight.h"
#include "game/Game.h"

namespace stratum {

ChunkLight* LightSystem::light_of(GridPos chunk) const {
    const LoadedChunk* c = chunks_.find(chunk);
    return c ? c->light.node.get() : nullptr;
}

void LightSystem::register_light(GridPos chunk, ChunkLight& light) {
    if (LoadedChunk* c = chunks_.find(chunk)) c->light.node = NodeHandle<ChunkLight>(&light);
}

// The sky levels and the mini-map copy stay in the record; erase_sky_levels and
// drop_mini_map_light clear those.
void LightSystem::unregister_light(GridPos chunk) {
    if (LoadedChunk* c = chunks_.find(chunk)) {
        c->light.node.reset();
        c->light.levels.reset();
    }
}

// The pointer leads into the chunk's record, so it must not be kept past unregister_light or the
// unloading of the chunk.
const LightSystem::Levels* LightSystem::levels(GridPos chunk) const {
    const LoadedChunk* c = chunks_.find(chunk);
    return c && c->light.levels ? &*c->light.levels : nullptr;
}

void LightSystem::store_levels(GridPos chunk, const Levels& levels) {
    if (LoadedChunk* c = chunks_.find(chunk)) c->light.levels = levels;
}

const LightSystem::Levels* LightSystem::sky_levels(GridPos chunk) const {
    const LoadedChunk* c = chunks_.find(chunk);
    return c && c->light.sky_levels ? &*c->light.sky_levels : nullptr;
}

void LightSystem::store_sky_levels(GridPos chunk, const Levels& levels) {
    if (LoadedChunk* c = chunks_.find(chunk)) c->light.sky_levels = levels;
}

void LightSystem::erase_sky_levels(GridPos chunk) {
    if (LoadedChunk* c = chunks_.find(chunk)) c->light.sky_levels.reset();
}

ChunkLight* LightSystem::mini_map_light(GridPos chunk) const {
    const LoadedChunk* c = chunks_.find(chunk);
    return c ? c->light.mini_map.get() : nullptr;
}

void LightSystem::set_mini_map_light(GridPos chunk, ChunkLight& copy) {
    if (LoadedChunk* c = chunks_.find(chunk)) c->light.mini_map = NodeHandle<ChunkLight>(&copy);
}

void LightSystem::drop_mini_map_light(GridPos chunk, const Node* keep) {
    LoadedChunk* c = chunks_.find(chunk);
    if (!c) return;
    // Freeing comes before the reset, since the handle is the way to the copy.
    if (ChunkLight* copy = c->light.mini_map.get(); copy && copy != keep) copy->queue_free();
    c->light.mini_map.reset();
}

bool LightSystem::has_mini_map_lights() const {
    return std::any_of(chunks_.begin(), chunks_.end(), [](const auto& entry) {
        return entry.second.light.mini_map != NodeHandle<ChunkLight>();
    });
}

void LightSystem::queue(GridPos chunk, LightJob job) {
    if (!light_of(chunk)) {
        // The job asked for is ignored here, and a chunk already waiting is not sent to the second
        // buffer.
        jobs_.set(chunk, LightJob::create);
    } else if (!jobs_.contains(chunk)) {
        jobs_.set(chunk, job);
    } else {
        repeated_.set(chunk, job);
    }
}

void LightSystem::move_repeated_up() {
    // This overwrites jobs_, so a job still waiting there would be lost.
    jobs_ = repeated_;
    repeated_.clear();
}

void LightSystem::append_refresh(InterfaceRefresh refresh) {
    if (std::find(refreshes_.begin(), refreshes_.end(), refresh) == refreshes_.end()) {
        refreshes_.push_back(refresh);
    } else {
        // Only the first list is checked for duplicates: three requests for inventory leave one
        // there and two here.
        repeated_refreshes_.push_back(refresh);
    }
}

}  // namespace stratum
