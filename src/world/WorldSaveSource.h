#pragma once
// What the world savers ask of the running game: its chunk records, the
// blocks of its layers, its entities, its players and its clock. The game
// scene implements it.
#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/io/Value.h"
#include "world/Chunk.h"
#include "world/ChunkBlocks.h"

namespace stratum {

class EntitySaveView;
class PlayerSaveView;

class WorldSaveSource {
public:
    virtual ~WorldSaveSource() = default;

    // False on a client (it keeps the world in memory only) and for a world
    // whose level.dat did not load: such a world is never written over.
    virtual bool may_save_world() const = 0;

    // Keys ("<x>.<y>") of the loaded chunk records, and the record of a key
    // (nullptr when there is none).
    virtual std::vector<std::string> loaded_chunk_keys() const = 0;
    virtual Chunk* find_chunk(const std::string& key) = 0;
    // The three layers of a chunk as they stand on the tile layers now.
    virtual ChunkBlocks read_chunk_blocks(std::int64_t cx, std::int64_t cy) const = 0;
    // The live entity of a uuid, nullptr when the registry does not know it.
    virtual EntitySaveView* find_entity(const std::string& uuid) const = 0;

    // Peer id -> player (the scene's player_peer_dict).
    virtual std::map<std::int64_t, PlayerSaveView*> player_peers() const = 0;

    // The world's settings as read at start, and the clock.
    virtual const Value& world_info_dictionary() const = 0;
    virtual std::int64_t tick_timer() const = 0;
    virtual std::int64_t world_day() const = 0;
};

}  // namespace stratum
