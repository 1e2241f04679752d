#pragma once
// A quiet game scene for the clock, light and nature tests: the packaged data
// tables, a main loop stepped by hand, and a Game that starts no role when it
// enters the loop, so each test lays out exactly the chunks, the clock and the
// light it needs. Chunks are drawn as 16 rows of 16 characters.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/ChunkLight.h"
#include "support/TileScene.h"

namespace stratum::test {

// What the host sends to the other peers, as the scene asks for it.
class HostNetwork : public MultiplayerService {
public:
    explicit HostNetwork(std::int64_t own_id = HOST_PEER_ID) : own_id_(own_id) {}
    std::int64_t get_own_peer_id() const override { return own_id_; }
    // This peer becomes another one, with nothing sent yet.
    void become(std::int64_t own_id) {
        own_id_ = own_id;
        world_infos.clear();
        set_blocks.clear();
        relit_chunks.clear();
    }

    struct WorldInfo {
        std::int64_t tick_timer, world_day;
        double cloud_offset;
        bool is_fresh;
    };
    std::vector<WorldInfo> world_infos;
    void reply_for_world_info(std::int64_t tick_timer, std::int64_t world_day, double cloud_offset,
                              bool is_fresh) override {
        world_infos.push_back({tick_timer, world_day, cloud_offset, is_fresh});
    }

    struct SetBlock {
        GridPos cell;
        std::int64_t block_id;
        std::string layer;
        bool is_pre_load;
    };
    std::vector<SetBlock> set_blocks;
    void send_set_block(GridPos cell, std::int64_t block_id, BlockLayer layer, bool is_pre_load) override {
        set_blocks.push_back({cell, block_id, block_layer_word(layer), is_pre_load});
    }
    std::vector<GridPos> relit_chunks;
    void send_update_chunk_light_by_pos(GridPos chunk_pos) override { relit_chunks.push_back(chunk_pos); }

private:
    std::int64_t own_id_;
};

class LightFixture : public ::testing::Test, protected TileScene {
protected:
    HostNetwork* network = nullptr;

    void SetUp() override {
        static_load().console = [](const std::string&) {};
        GameServices services;
        auto net = std::make_unique<HostNetwork>();
        network = net.get();
        services.network = std::move(net);
        services.interface = make_interface();
        open_scene(std::move(services));
        static_load().run().update_game_node(game);
    }

    void TearDown() override { close_scene(); }

    // The interface the scene is made with (the headless one by default).
    virtual std::unique_ptr<GameInterface> make_interface() { return nullptr; }

    // Multiplayer as this peer.
    void play_as_peer(std::int64_t own_id) {
        network->become(own_id);
        static_load().run().is_muti_mode = true;
    }

    static std::int64_t id(const std::string& name) { return static_load().get_block_id_by_name(name); }

    // The characters of a chunk picture: the block and its layer.
    struct Legend {
        std::string name;
        BlockLayer layer = BlockLayer::solid;
    };
    static const std::map<char, Legend>& legend() {
        static const std::map<char, Legend> table = {
            {'#', {"STONE"}},        {'D', {"DIRT"}},          {'G', {"GRASS_BLOCK"}}, {'F', {"FARM_LAND"}},
            {'g', {"GLASS"}},        {'T', {"TORCH"}},         {'R', {"REEDS"}},       {'S', {"SAND"}},
            {'p', {"SAPLING_OAK"}},  {'t', {"TORCH", BlockLayer::no_reach}},
            {'l', {"LEAVES", BlockLayer::no_reach}}, {'L', {"LOG_OAK", BlockLayer::no_reach}}, {'0', {"WHEAT_STAGE_0"}}, {'6', {"WHEAT_STAGE_6"}},
            {'7', {"WHEAT_STAGE_7"}},
        };
        return table;
    }

    // Loads a chunk from 16 rows of 16 characters ('.' and anything unknown is air).
    void put_chunk(GridPos chunk, const std::vector<std::string>& rows) {
        ChunkBlocks blocks;
        for (int y = 0; y < 16 && y < static_cast<int>(rows.size()); ++y) {
            for (int x = 0; x < 16 && x < static_cast<int>(rows[y].size()); ++x) {
                const auto it = legend().find(rows[y][x]);
                if (it == legend().end()) continue;
                auto& grid = it->second.layer == BlockLayer::no_reach ? blocks.no_reach_blocks : blocks.blocks;
                grid[y][x] = id(it->second.name);
            }
        }
        game->set_chunk(chunk, blocks);
    }
    void put_filled_chunk(GridPos chunk, const std::string& name) {
        ChunkBlocks blocks;
        blocks.blocks = filled_grid(id(name));
        game->set_chunk(chunk, blocks);
    }

    // Changes one cell the way block placement leaves it: the layer and the
    // chunk's block byte.
    void put_block(GridPos cell, const std::string& name, BlockLayer layer = BlockLayer::solid) {
        const std::int64_t block = name == "AIR" ? 0 : id(name);
        game->blocks().set(cell, layer == BlockLayer::no_reach ? layer : BlockLayer::solid, static_cast<int>(block), false);
        const GridPos chunk = chunk_of_cell(cell);
        auto& bytes = game->chunks().make_bytes(chunk);
        bytes[static_cast<std::size_t>((cell.y - chunk.y * 16) * 16 + (cell.x - chunk.x * 16))] =
            static_cast<std::uint8_t>(block);
    }

    void set_sky_row(GridPos chunk, std::uint8_t level) {
        LoadedChunk::SkyRow row;
        row.fill(level);
        game->chunks().set_sky_row(chunk, row);
    }

    // A light made and given its first pass at once, as the start does.
    ChunkLight* make_light(GridPos chunk, LightJob state = LightJob::relight) {
        auto* light = game->lights->add_child(std::make_unique<ChunkLight>(*game, chunk));
        light->init(state);
        return light;
    }

    const ChunkLight::Levels& stored(GridPos chunk) { return game->light().levels(chunk)[0]; }
    static std::uint8_t at(const ChunkLight::Levels& levels, int x, int y) {
        return levels[static_cast<std::size_t>(y * 16 + x)];
    }

    void run(int frames) { loop->run_frames(frames, 1.0 / 60.0); }
};

}  // namespace stratum::test
