#pragma once
// One single-player scene without its start: a loaded square of chunks
// around the origin with a stone floor in row 1, and its local player "Mira"
// standing on it, whose chat, sign editor and toasts are read from the
// scene's headless interface.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FakeRelay.h"

namespace stratum::test {

class SinglePlayerFixture : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<MainLoop> loop;
    Game* game = nullptr;
    Player* me = nullptr;
    std::vector<std::string> console;

    void SetUp() override {
        set_data_dir_override(dir.path().string());
        StaticLoad& sl = static_load();
        sl.console = [this](const std::string& line) { console.push_back(line); };
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        sl.run().is_muti_mode = false;
        sl.run().is_dedicated_server = false;
        loop = std::make_unique<MainLoop>();
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        game = loop->root().add_child(std::make_unique<RelayGame>(Game::Role::single, std::move(services)));
        for (std::int64_t x = -2; x <= 2; ++x)
            for (std::int64_t y = -2; y <= 2; ++y) game->chunks().add({x, y}).record.is_loaded = true;
        game->world_info_dictionary = Value::object({{"allow_cheat", "on"}, {"achievement", "on"}});
        auto made = std::make_unique<Player>();
        made->set_name("1");
        made->player_name = "Mira";
        made->uuid = player_uuid("Mira");
        made->player_peer_id = 1;
        made->position = {25.0, -24.0};
        me = game->players->add_child(std::move(made));
        me->unfreeze();
        game->entities().enter_player(*me);
        game->player = NodeHandle<PlayerEntity>(me);
        const std::int64_t stone = sl.get_block_id_by_name("STONE");
        for (std::int64_t x = -8; x <= 8; ++x) game->set_block({x, 1}, stone, BlockLayer::solid, true);
        frames(60);
        rest = me->position;
    }

    // Where Mira stands on the floor.
    Vector2 rest;

    void TearDown() override {
        loop.reset();
        static_load().run().game = nullptr;
        static_load().console = [](const std::string&) {};
    }

    void frames(int n) { loop->run_frames(n, kFrame); }

    std::vector<GameInterface::ChatLine> chat() const { return game->interface().chat_history(); }
};

}  // namespace stratum::test
