#pragma once
// One buffer of the chunk-light queue: chunk -> job, in the order the chunks
// first arrived. A chunk is present at most once, and setting the job of a
// present chunk keeps its place, so a create that replaces a waiting relight
// does not send the chunk to the back of the line.
#include <cstddef>
#include <utility>
#include <vector>

#include "game/GridPos.h"

namespace stratum {

// What a light job does to a chunk's light.
enum class LightJob {
    // Make the light afresh (the chunk has none, or it is to be replaced).
    create,
    // Light the chunk again from what it and its neighbours hold now.
    relight,
    // The chunk's blocks changed: clear the light it passed on, light it and
    // then its neighbours again.
    update,
};

class ChunkLightQueue {
public:
    using Entry = std::pair<GridPos, LightJob>;
    using const_iterator = std::vector<Entry>::const_iterator;

    bool empty() const { return entries_.empty(); }
    std::size_t size() const { return entries_.size(); }
    bool contains(GridPos chunk) const { return find_index(chunk) != npos; }
    // The job of a chunk, nullptr when it is not queued.
    const LightJob* find(GridPos chunk) const;
    // Sets a chunk's job: in place when present, else at the end.
    void set(GridPos chunk, LightJob job);
    // False when the chunk was not queued.
    bool erase(GridPos chunk);
    void clear() { entries_.clear(); }

    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const std::vector<Entry>& entries() const { return entries_; }

private:
    static constexpr std::size_t npos = static_cast<std::size_t>(-1);
    std::size_t find_index(GridPos chunk) const;

    // A few dozen chunks at most are loaded at a time, so a plain list beats
    // keeping an index beside it.
    std::vector<Entry> entries_;
};

}  // namespace stratum
