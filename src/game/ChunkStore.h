#pragma once
// The loaded chunks of the scene: one LoadedChunk per chunk in one map keyed
// by GridPos, made by add and dropped by erase and nowhere else. A chunk is
// loaded while its record is here (a client's placeholder too, before its
// blocks arrive).
//
// Two parts may come before their chunk does: the block bytes of a chunk a
// peer sent without its solid layer, and the sky row the chunk above hands
// down. They wait beside the records and move into a record when it is made;
// the readers below see them the same either way.
#include <cstddef>
#include <map>
#include <optional>
#include <vector>

#include "game/GridPos.h"
#include "game/LoadedChunk.h"

namespace stratum {

class ChunkStore {
public:
    using BlockBytes = LoadedChunk::BlockBytes;
    using SkyRow = LoadedChunk::SkyRow;
    using Map = std::map<GridPos, LoadedChunk>;

    // ---- records ----
    bool contains(GridPos chunk) const { return chunks_.contains(chunk); }
    LoadedChunk* find(GridPos chunk);
    const LoadedChunk* find(GridPos chunk) const;
    // The chunk record alone, nullptr when the chunk is not loaded.
    Chunk* record(GridPos chunk);
    const Chunk* record(GridPos chunk) const;
    // The chunk's record, made (empty) when missing; the parts waiting for
    // it move in.
    LoadedChunk& add(GridPos chunk);
    // The chunk and every part of it go; false when it was not loaded.
    bool erase(GridPos chunk);

    std::size_t size() const { return chunks_.size(); }
    bool empty() const { return chunks_.empty(); }
    Map::iterator begin() { return chunks_.begin(); }
    Map::iterator end() { return chunks_.end(); }
    Map::const_iterator begin() const { return chunks_.begin(); }
    Map::const_iterator end() const { return chunks_.end(); }
    // The loaded chunks as they stand, for a pass that may outlive some.
    std::vector<GridPos> positions() const;

    // Counts down every set expiry by dt; the chunks whose time ran out.
    std::vector<GridPos> count_down(double dt);
    // Sets the expiry of a loaded chunk (nothing for one that is not).
    void set_expiry(GridPos chunk, double seconds);

    // ---- parts that may come before their chunk ----
    const BlockBytes* bytes(GridPos chunk) const;
    BlockBytes* bytes(GridPos chunk);
    // The bytes of a chunk, made (zero) when it has none.
    BlockBytes& make_bytes(GridPos chunk);

    const SkyRow* sky_row(GridPos chunk) const;
    void set_sky_row(GridPos chunk, const SkyRow& row);
    void erase_sky_row(GridPos chunk);

private:
    struct Waiting {
        std::optional<BlockBytes> bytes;
        std::optional<SkyRow> sky_row;
    };
    void drop_if_empty(std::map<GridPos, Waiting>::iterator it);

    Map chunks_;
    std::map<GridPos, Waiting> waiting_;
};

}  // namespace stratum
