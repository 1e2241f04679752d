#pragma once
// The light of the scene as a system: the lights of the chunks (kept in the
// chunk store's records), the two buffers of light jobs, the pause of the
// light loop, the smooth-light switch, and the queue of interface refreshes
// that runs beside it.
//
// A chunk's light counts as its light only once its first pass registered
// it, and only while the chunk is loaded. A job asked for a lit chunk that is
// already waiting goes into the second buffer and runs once more after the
// first has emptied; a chunk without light always gets a create.
#include <cstdint>
#include <vector>

#include "game/ChunkLightQueue.h"
#include "game/ChunkStore.h"
#include "game/GridPos.h"

namespace stratum {

class ChunkLight;
class Node;

// The parts of the interface a refresh redraws.
enum class InterfaceRefresh { item_grid, inventory, crafting_inventory, item_name_label };

class LightSystem {
public:
    using Levels = LoadedChunk::Levels;

    explicit LightSystem(ChunkStore& chunks) : chunks_(chunks) {}
    LightSystem(const LightSystem&) = delete;
    LightSystem& operator=(const LightSystem&) = delete;

    // ---- the lights of the chunks ----
    // The light of a chunk, nullptr when it has none.
    ChunkLight* light_of(GridPos chunk) const;
    // The light has had its first pass: it is the chunk's light from now on
    // (nothing happens for a chunk that is not loaded).
    void register_light(GridPos chunk, ChunkLight& light);
    // The chunk has no light and no stored levels any more.
    void unregister_light(GridPos chunk);
    // The levels of the chunk's last pass, nullptr before its first one.
    const Levels* levels(GridPos chunk) const;
    void store_levels(GridPos chunk, const Levels& levels);
    // The sky light alone of the chunk's last full pass.
    const Levels* sky_levels(GridPos chunk) const;
    void store_sky_levels(GridPos chunk, const Levels& levels);
    void erase_sky_levels(GridPos chunk);
    // The chunk's copy on the mini-map, nullptr when it has none.
    ChunkLight* mini_map_light(GridPos chunk) const;
    void set_mini_map_light(GridPos chunk, ChunkLight& copy);
    // Forgets the chunk's copy and frees it, unless the copy is `keep`.
    void drop_mini_map_light(GridPos chunk, const Node* keep = nullptr);
    bool has_mini_map_lights() const;

    // ---- light jobs ----
    // Queues a job by the rule above.
    void queue(GridPos chunk, LightJob job);
    ChunkLightQueue& jobs() { return jobs_; }
    const ChunkLightQueue& jobs() const { return jobs_; }
    ChunkLightQueue& repeated_jobs() { return repeated_; }
    const ChunkLightQueue& repeated_jobs() const { return repeated_; }
    // The second buffer becomes the first (which must be empty).
    void move_repeated_up();

    // While paused the light loop starts no job.
    bool is_paused() const { return paused_; }
    void set_paused(bool paused) { paused_ = paused; }
    bool is_smooth() const { return smooth_; }
    void set_smooth(bool smooth) { smooth_ = smooth; }

    // ---- interface refreshes ----
    // A refresh asked for while it still waits is run once more later.
    void append_refresh(InterfaceRefresh refresh);
    std::vector<InterfaceRefresh>& refreshes() { return refreshes_; }
    const std::vector<InterfaceRefresh>& refreshes() const { return refreshes_; }
    std::vector<InterfaceRefresh>& repeated_refreshes() { return repeated_refreshes_; }
    const std::vector<InterfaceRefresh>& repeated_refreshes() const { return repeated_refreshes_; }

private:
    ChunkStore& chunks_;
    ChunkLightQueue jobs_;
    ChunkLightQueue repeated_;
    bool paused_ = false;
    bool smooth_ = false;
    std::vector<InterfaceRefresh> refreshes_;
    std::vector<InterfaceRefresh> repeated_refreshes_;
};

}  // namespace stratum
