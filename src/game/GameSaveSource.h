#pragma once
// What the world savers read of a running Game: its chunk records, layers,
// entities, players and clock.
#include "world/WorldSaveSource.h"

namespace stratum {

class Game;

class GameSaveSource : public WorldSaveSource {
public:
    explicit GameSaveSource(Game& game) : game_(game) {}

    bool may_save_world() const override;
    std::vector<std::string> loaded_chunk_keys() const override;
    Chunk* find_chunk(const std::string& key) override;
    ChunkBlocks read_chunk_blocks(std::int64_t cx, std::int64_t cy) const override;
    EntitySaveView* find_entity(const std::string& uuid) const override;
    std::map<std::int64_t, PlayerSaveView*> player_peers() const override;
    const Value& world_info_dictionary() const override;
    std::int64_t tick_timer() const override;
    std::int64_t world_day() const override;

private:
    Game& game_;
};

}  // namespace stratum
