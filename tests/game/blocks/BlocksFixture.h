/*
 * Gives a test a new main loop and a Game whose services write what the scene asks of them into
 * plain logs held by the test class. The scene owns the recorders, but these only point at the
 * logs, so the logs must outlive the loop. A test builds its world with put and add_player, then
 * queues changes with request and runs them with drain, or steps the break overlay, and reads the
 * logs or the cells. The data tables and run flags sit in the process-wide static_load() and carry
 * over from test to test, so set up and tear down put the flags back.
 */
#pragma once
// A game scene on the packaged data tables with recording stand-ins for the
// sound, the network, the interface, the drops and the players, and a few
// loaded chunks to build small worlds in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/DestroyLight.h"
#include "game/DropSink.h"
#include "game/Game.h"
#include "game/SetBlockRequest.h"
#include "game/TestPlayer.h"
#include "platform/core/MainLoop.h"
#include "world/StaticLoad.h"

namespace stratum::test {

struct PlayedSound {
    std::string type, sub_type;
    Vector2 position;
    double pitch;
};

class RecordingSound : public SoundService {
public:
    std::vector<PlayedSound>* log;
    explicit RecordingSound(std::vector<PlayedSound>* l) : log(l) {}
    void play_random_audio_at_position(const std::string& type, const std::string& sub_type, Vector2 position,
                                       double pitch) override {
        log->push_back({type, sub_type, position, pitch});
    }
};

struct NetLog {
    // An input, unlike the lists below: get_own_peer_id reads it on each call, so as_host and
    // as_client can change the peer after the scene was made.
    std::int64_t own_peer_id = 1;
    // [uuid, method, args, peers, is_to_send]
    std::vector<Value> entity_calls;
    // [cell, block id, layer, is_pre_load]
    std::vector<Value> set_block_calls;
    std::vector<GridPos> light_calls;
    std::vector<Value> created;
};

class RecordingNetwork : public MultiplayerService {
public:
    NetLog* log;
    explicit RecordingNetwork(NetLog* l) : log(l) {}
    std::int64_t get_own_peer_id() const override { return log->own_peer_id; }
    void rpc_entity_func_by_uuid(const std::string& uuid, const std::string& name, const Value& args,
                                 const Value& peers, bool is_to_send) override {
        log->entity_calls.push_back(Value::array({uuid, name, args, peers, is_to_send}));
    }
    void send_create_entity(const Value& args) override { log->created.push_back(args); }
    void send_set_block(GridPos cell, std::int64_t block_id, BlockLayer layer, bool is_pre_load) override {
        // The cell is stored as a vec2i value and the layer as block_layer_word gives it, so an
        // expected entry must be built the same way to compare equal.
        log->set_block_calls.push_back(
            Value::array({vec2i(cell.x, cell.y), block_id, block_layer_word(layer), is_pre_load}));
    }
    void send_update_chunk_light_by_pos(GridPos chunk) override { log->light_calls.push_back(chunk); }
};

struct UiLog {
    // [position, type, item name]
    std::vector<Value> particles;
    std::vector<Vector2> selections;
    std::vector<int> redrawn_slots;
    // [grid name, item, amount]
    std::vector<Value> inventory_grids;
};

class RecordingInterface : public GameInterface {
public:
    UiLog* log;
    explicit RecordingInterface(UiLog* l) : log(l) {}
    void set_block_selection_pos(Game&, Vector2 pos, bool is_timer_refresh) override {
        // Calls without the timer flag are dropped, so the length of selections counts timer
        // refreshes and not selection changes.
        if (is_timer_refresh) log->selections.push_back(pos);
    }
    void refresh_item_grid(Game&, int sort) override { log->redrawn_slots.push_back(sort); }
    void init_inventory_grid(Game&, const std::string& grid, const std::string& item, std::int64_t amount) override {
        log->inventory_grids.push_back(Value::array({grid, item, amount}));
    }
};

// Records the break particles the scene asks for and makes none.
class RecordingParticles : public EntityFactory {
public:
    UiLog* log;
    explicit RecordingParticles(UiLog* l) : log(l) {}
    std::unique_ptr<Node2D> make_destroy_particle(Game&, Vector2 pos, const std::string& type,
                                                  const std::string& item) override {
        log->particles.push_back(Value::array({vec2(pos.x, pos.y), type, item}));
        return nullptr;
    }
};

struct DropLog {
    // [kind ("world" or the breaker's name), name, amount, position]
    std::vector<Value> drops;
};

class RecordingDrops : public DropSink {
public:
    DropLog* log;
    explicit RecordingDrops(DropLog* l) : log(l) {}
    void create_item(Game&, const ItemDrop& d) override {
        log->drops.push_back(Value::array({"world", d.name, d.amount, vec2(d.position.x, d.position.y)}));
    }
    void summon_item(Game&, PlayerEntity& breaker, const ItemDrop& d) override {
        // The first field tells the two kinds of drop apart, so no player in a drop test should be
        // named "world".
        log->drops.push_back(Value::array({breaker.player_name, d.name, d.amount, vec2(d.position.x, d.position.y)}));
    }
};

// A player that records what the queue and the overlay ask of it.
class FakePlayer : public TestPlayer {
public:
    // Set by add_player. The wear hook below uses it without a null check, so a player made by
    // hand needs it too.
    Game* scene = nullptr;
    // The solid block of the cell the player breaks when its tool wore.
    std::vector<std::int64_t> wear_saw_block;
    GridPos watched_cell;
    std::vector<Value> signs_placed;
    std::vector<GridPos> destroy_calls;

    // Reads the block at the moment of the call, so the log shows whether the tool wore before or
    // after the cell was changed. The checks on the arguments run on each call, in whichever test
    // causes it.
    void wear_and_update_in_hand_tool(std::int64_t damage, bool is_on_server) override {
        EXPECT_EQ(damage, 1);
        EXPECT_FALSE(is_on_server);
        wear_saw_block.push_back(scene->get_block_id(watched_cell, BlockLayer::solid));
    }
    void place_sign(const Value& args) override { signs_placed.push_back(args); }
    // Reports success but leaves the block and destroy_timer alone. A test that wants the block
    // gone has to queue a request with block id 0.
    bool destroy_block(GridPos cell) override {
        destroy_calls.push_back(cell);
        return true;
    }
};

// The scene without its start: a test builds the world it needs by hand.
class BareGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

// Starts from this header's own path: tests/game/blocks plus ../../../Assets/Data becomes
// Assets/Data beside tests. If the compiler was handed a relative path, the result is relative too
// and depends on the working directory.
inline std::string packaged_data_dir() {
    return (std::filesystem::path(__FILE__).parent_path() / "../../../Assets/Data").lexically_normal().string();
}

class BlocksTest : public ::testing::Test {
protected:
    // The logs are declared before loop because members are destroyed in reverse order: the scene,
    // whose services point at them, goes first.
    std::vector<PlayedSound> sounds;
    NetLog net;
    UiLog ui;
    DropLog drops;
    std::unique_ptr<MainLoop> loop;
    // Borrowed from the tree under loop, so it is valid only until that loop is replaced or reset.
    Game* game = nullptr;

    void SetUp() override {
        StaticLoad& sl = static_load();
        // Loading the tables once per process is enough, since static_load() keeps them. The flag
        // is set last, so a load that throws is tried again by the next test.
        static bool loaded = false;
        if (!loaded) {
            sl.console = [](const std::string&) {};
            sl.load_data_tables(packaged_data_dir());
            // Only paths are filled in here. Stage 1 gets Assets/Textures/GUI/destroy1.png, which
            // the overlay tests compare with texture_path; stage 0 has no entry because it shows
            // no picture.
            for (int stage = 1; stage <= 8; ++stage)
                sl.edit_assets().destroy_light_textures[stage] = "Assets/Textures/GUI/destroy" + std::to_string(stage) + ".png";
            loaded = true;
        }
        sl.run().is_muti_mode = false;
        sl.run().is_dedicated_server = false;
        make_game();
    }

    // A fresh scene on a fresh loop with the recording services, or with
    // these drops and this factory in their place; chunks (-1..1, -1..1)
    // are loaded.
    void make_game(std::unique_ptr<DropSink> sink = nullptr, std::unique_ptr<EntityFactory> factory = nullptr) {
        // A second call within a test destroys the earlier scene, so player and overlay pointers
        // taken from it dangle. The logs are not cleared and keep their old entries.
        loop = std::make_unique<MainLoop>();
        GameServices services;
        services.sound = std::make_unique<RecordingSound>(&sounds);
        services.network = std::make_unique<RecordingNetwork>(&net);
        services.interface = std::make_unique<RecordingInterface>(&ui);
        // With a sink passed in, the recorder is not made, and drops stays empty unless that sink
        // writes to it.
        services.drops = sink ? std::move(sink) : std::make_unique<RecordingDrops>(&drops);
        services.entity_factory = factory ? std::move(factory) : std::make_unique<RecordingParticles>(&ui);
        game = loop->root().add_child(std::make_unique<BareGame>(std::move(services)));
        static_load().run().update_game_node(game);
        // Three by three chunks with (0, 0) in the middle, so tests can use small negative cells
        // as well. Use load_chunk for more.
        for (std::int64_t cy = -1; cy <= 1; ++cy)
            for (std::int64_t cx = -1; cx <= 1; ++cx) load_chunk({cx, cy});
    }

    // The scene is destroyed first, while the logs and the flags it ran with are still in place.
    // The flags are then cleared because as_host and as_client leave multiplayer mode on.
    void TearDown() override {
        loop.reset();
        game = nullptr;
        static_load().run().is_muti_mode = false;
        static_load().run().is_dedicated_server = false;
    }

    // Reads nothing from disk: the record is marked loaded and its bytes are zeroed. Calling it
    // again on a chunk wipes the blocks put there.
    void load_chunk(GridPos chunk) {
        game->chunks().add(chunk).record.is_loaded = true;
        game->chunks().make_bytes(chunk).fill(0);
    }

    static std::int64_t id(const std::string& name) { return static_load().get_block_id_by_name(name); }

    // Silent writes that build the world of a test.
    void put(GridPos cell, const std::string& name, BlockLayer layer = BlockLayer::solid) {
        // A failed ASSERT in a helper leaves only the helper, so the test runs on after a refused
        // write; the block name in the message tells which one it was.
        ASSERT_TRUE(game->set_block(cell, id(name), layer, true)) << name;
    }
    std::string at(GridPos cell, BlockLayer layer = BlockLayer::solid) const {
        return static_load().get_block_name_by_id(game->get_block_id(cell, layer));
    }

    void as_host() {
        static_load().run().is_muti_mode = true;
        net.own_peer_id = 1;
    }
    // The id must not be 1, which is the one as_host takes.
    void as_client(std::int64_t own = 2) {
        static_load().run().is_muti_mode = true;
        net.own_peer_id = own;
    }

    // The returned player belongs to the scene's tree and lives as long as that scene. init_local
    // is not called here, so name, peer id and item bar come from the lines below and not from a
    // player file.
    FakePlayer& add_player(std::int64_t peer_id, const std::string& name, bool is_local) {
        auto made = std::make_unique<FakePlayer>();
        made->scene = game;
        made->player_name = name;
        made->player_peer_id = peer_id;
        // The node is named after the peer id and not the player: peer 7 becomes "7".
        made->set_name(std::to_string(peer_id));
        made->is_other = !is_local;
        // Names and amounts are parallel lists of 36 slots. hold indexes both without a bounds
        // check, so they must keep the same length.
        made->item_bar_names.assign(36, "AIR");
        made->item_bar_amounts.assign(36, 0);
        FakePlayer* p = game->players->add_child(std::move(made));
        game->entities().add(*p);
        // Adding a second local player moves this handle to the new one.
        if (is_local) game->player = NodeHandle<PlayerEntity>(p);
        return *p;
    }

    // The item name is kept both in the selected slot and in in_hand_item_name. Both are written
    // here so that they agree whichever one the scene reads.
    void hold(FakePlayer& p, const std::string& item, std::int64_t amount) {
        p.item_bar_names[static_cast<std::size_t>(p.selected_item_grid)] = item;
        p.item_bar_amounts[static_cast<std::size_t>(p.selected_item_grid)] = amount;
        p.in_hand_item_name = item;
    }

    // Only queues the change; the cell stays as it is until process_set_block_pass or drain runs.
    void request(const FakePlayer& p, std::int64_t block_id, GridPos cell, BlockLayer layer = BlockLayer::solid,
                 bool is_to_sync = true) {
        SetBlockRequest r;
        r.time = SetBlockRequest::now_ms();
        r.requester = p.uuid;
        r.block_id = block_id;
        r.cell = cell;
        r.layer = layer;
        r.is_to_sync = is_to_sync;
        game->append_set_block_request(r);
    }

    // Runs batches until the queue is empty (at most `limit`).
    int drain(int limit = 8) {
        int batches = 0;
        // The limit keeps a queue that never empties from hanging the test. A result equal to the
        // limit does not prove the queue is empty, so check the queue itself in that case.
        while (!game->set_block_queue().empty() && batches < limit) {
            game->process_set_block_pass();
            ++batches;
        }
        return batches;
    }

    std::size_t dig_sounds() const {
        std::size_t n = 0;
        // The comparison adds 1 or 0. The count covers the whole test, as nothing here clears
        // sounds.
        for (const auto& s : sounds) n += s.type == "dig";
        return n;
    }
};

}  // namespace stratum::test
