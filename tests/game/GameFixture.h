#pragma once
// A headless game on a temporary data folder: the packaged data tables, an
// options file, a world on disk, and a main loop driven frame by frame with a
// fixed step. Fakes of the services record what the scene asks of them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/util/Uuid.h"
#include "TestPlayer.h"
#include "support/TempDir.h"
#include "world/StaticLoad.h"

namespace stratum::test {

inline constexpr double kFrame = 1.0 / 60.0;

// A dropped stack that the tests push around by hand.
class FakeItem : public Entity {
public:
    FakeItem() : Entity("item") {}
    std::string item_name = "DIRT";
    std::int64_t amount = 3;
    std::string get_entity_name() const override { return item_name; }
    std::int64_t get_item_amount() const override { return amount; }
    void update_state_dict() override {}
    void rectify_changed_state_dict() override {}
    void apply_changed_state_dict(const Value&) override {}
};

// Makes FakeItems from ["item", name, position, amount, speed, no-collect, uuid].
class FakeFactory : public EntityFactory {
public:
    std::unique_ptr<PlayerEntity> make_player(std::int64_t) override { return std::make_unique<TestPlayer>(); }
    std::unique_ptr<Entity> make_entity(Game& game, const Value& args) override {
        if (!args.is_array() || args.size() < 7 || args[0] != "item") return nullptr;
        auto item = std::make_unique<FakeItem>();
        item->uuid = value_string(args[6], item->uuid);
        item->set_name(item->uuid);
        item->item_name = value_string(args[1]);
        item->amount = value_int(args[3], 1);
        double x = 0, y = 0;
        read_vec2(args[2], x, y);
        item->position = {x, y};
        item->last_pos = item->position;
        item->chunk_pos = chunk_of_point(x, y);
        game.register_entity_in_chunk(*item);
        return item;
    }
};

// Every frame step of the interface it was asked to run, by name.
class RecordingInterface : public GameInterface {
public:
    std::vector<std::string> calls;
    void update_inventroy_player_model(Game&) override { calls.push_back("inventory_model"); }
    void update_game_details(Game&, bool) override { calls.push_back("details"); }
    void update_local_player_data(Game&) override { calls.push_back("player_data"); }
    void process_mouse_action(Game&) override { calls.push_back("mouse"); }
};

// A network that records the relay and the requests, as a given peer.
class RecordingNetwork : public MultiplayerService {
public:
    explicit RecordingNetwork(std::int64_t own_id = 1) : own_id_(own_id) {}
    std::int64_t get_own_peer_id() const override { return own_id_; }
    struct Call {
        std::string uuid, name;
        Value args;
    };
    std::vector<Call> relayed;
    std::vector<std::string> requests;
    void rpc_entity_func_by_uuid(const std::string& uuid, const std::string& name, const Value& args, const Value&,
                                 bool) override {
        relayed.push_back({uuid, name, args});
    }
    void request_for_world_info(std::int64_t, bool) override { requests.push_back("world_info"); }
    void request_for_player_info(std::int64_t, const std::string&) override { requests.push_back("player_info"); }
    void request_for_update_player_inventory(std::int64_t, const std::string&) override {
        requests.push_back("inventory");
    }
    void request_for_update_chunk(std::int64_t, bool, std::int64_t x, std::int64_t y) override {
        requests.push_back("chunk " + chunk_key(x, y));
    }

private:
    std::int64_t own_id_;
};

class GameFixture : public ::testing::Test {
protected:
    TempDir dir;
    std::unique_ptr<MainLoop> loop;
    Game* game = nullptr;
    std::vector<std::string> console;

    void SetUp() override {
        set_data_dir_override(dir.path().string());
        StaticLoad& sl = static_load();
        sl.console = [this](const std::string& line) { console.push_back(line); };
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        sl.run().is_muti_mode = false;
        sl.run().is_dedicated_server = false;
        sl.run().is_on_mobile_platform = false;
        sl.run().game = nullptr;
        sl.run().select_world = "test";
        sl.run().world_path.clear();
        sl.run().region_path.clear();
        sl.run().player_path.clear();
        loop = std::make_unique<MainLoop>();
    }

    void TearDown() override {
        loop.reset();
        // The writer thread finishes before the folder goes.
        static_load().world_store().wait_for_writes();
        static_load().world_store().take_write_failures();
        static_load().world_store().writer().forget_failed();
        static_load().run().game = nullptr;
        static_load().console = [](const std::string&) {};
    }

    // The options file of a first start, with these changes.
    void write_options(const Value& changes = Value::object()) {
        static_load().options_store().generate_options(Value::object());
        static_load().options_store().save_options(changes);
    }

    // The world "test" as the world menu makes it: level.dat and the four
    // chunks around the origin, flat terrain.
    void make_world(const std::string& name = "test") {
        flush_writes();
        ASSERT_TRUE(DeveloperStart::create_world_if_missing(name, std::string("12345"), "flat"));
    }

    std::string world_dir(const std::string& name = "test") const { return data_dir() + "/worlds/" + name; }
    std::string chunk_file(std::int64_t x, std::int64_t y, const std::string& name = "test") const {
        return world_dir(name) + "/regions/" + WorldFiles::chunk_file_name(x, y);
    }

    // A game with these services, entered into the loop (its start runs).
    Game* start_game(std::unique_ptr<GameInterface> ui = nullptr, std::unique_ptr<MultiplayerService> net = nullptr) {
        GameServices services;
        services.entity_factory = std::make_unique<FakeFactory>();
        services.interface = std::move(ui);
        services.network = std::move(net);
        game = loop->root().add_child(std::make_unique<Game>(std::move(services)));
        return game;
    }

    void run(int frames, double dt = kFrame) { loop->run_frames(frames, dt); }
    // Until the writer thread has put every queued file on disk.
    static void flush_writes() { static_load().world_store().wait_for_writes(); }
    void run_seconds(double s, double dt = kFrame) { run(static_cast<int>(s / dt + 0.5), dt); }
};

}  // namespace stratum::test
