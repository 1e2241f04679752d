// The start in each role, the worker tasks each role runs, their rhythm, and
// the frame sequence of the dedicated server.
#include <algorithm>

#include "GameFixture.h"

namespace stratum::test {
namespace {

class Roles : public GameFixture {
protected:
    void make_server_files(const std::string& ops, const std::string& x_size, const std::string& y_size) {
        make_dirs(data_dir() + "/local_server");
        ASSERT_TRUE(write_file_atomic(data_dir() + "/local_server/ops.txt", ops));
        ConfigFile properties;
        properties.set_value("server", "spawn_protection_x_size", x_size);
        properties.set_value("server", "spawn_protection_y_size", y_size);
        ASSERT_TRUE(properties.save(data_dir() + "/local_server/server.properties"));
    }
};

TEST_F(Roles, EachRoleStartsItsTasksInItsOrder) {
    write_options();
    make_world();
    start_game();
    EXPECT_EQ(game->started_tasks,
              (std::vector<std::string>{"process_item", "process_tick_cycle", "process_dispatch", "process_set_block",
                                        "process_light", "process_refresh", "process_entity_spawn",
                                        "process_remove_outdated_chunks"}));
    game->queue_free();
    run(1);

    static_load().run().is_dedicated_server = true;
    make_server_files("", "0", "0");
    start_game();
    EXPECT_EQ(game->started_tasks,
              (std::vector<std::string>{"process_item", "process_tick_cycle", "process_dispatch", "process_light",
                                        "process_set_block", "process_entity_spawn",
                                        "process_remove_outdated_chunks"}));
}

TEST_F(Roles, DedicatedServerRunsOnlyTheFirstTwoFrameStepsAndHasNoPlayer) {
    static_load().run().is_dedicated_server = true;
    write_options();
    make_world();
    make_server_files("Alice\r\n  bob \r\n\r\nCa rol\n", "16", "-1");
    auto ui = std::make_unique<RecordingInterface>();
    RecordingInterface* calls = ui.get();
    start_game(std::move(ui));
    ASSERT_TRUE(game->start_failure.empty());
    EXPECT_FALSE(game->is_game_frozen);
    EXPECT_EQ(game->total_chunk_num, 1);
    EXPECT_EQ(game->loaded_chunk_num, 1);
    EXPECT_TRUE(game->chunks().empty());
    // Windows line ends and blanks do not hide an operator.
    EXPECT_EQ(game->op_list, (std::vector<std::string>{"alice", "bob", "carol"}));
    EXPECT_EQ(game->spawn_protection_size, (GridPos{16, -1}));

    game->interface_state().ui_freeze_timer = 1.0;
    run(45);
    EXPECT_TRUE(calls->calls.empty());
    EXPECT_EQ(game->interface_state().ui_freeze_timer, 1.0);  // step 3 never runs
    EXPECT_GT(game->update_chunk_timer, 0.0);  // step 2 does
    EXPECT_EQ(game->get_local_player(), nullptr);
    EXPECT_TRUE(game->chunks().empty());

    // Step 1 does run: a being that crosses into a loaded chunk changes lists.
    game->set_chunk({0, 0}, ChunkBlocks{});
    game->set_chunk({1, 0}, ChunkBlocks{});
    Entity* item = game->create_entity(Value::array({"item", "DIRT", vec2(790, 10), 1, 0, 2, "server-item"}));
    ASSERT_NE(item, nullptr);
    item->position = {810, 10};
    run(1);
    EXPECT_EQ(item->chunk_pos, (GridPos{1, 0}));
    EXPECT_EQ(game->chunks().record(GridPos{1, 0})->entity_list, std::vector<std::string>{"server-item"});
}

TEST_F(Roles, InteractiveFrameRunsTheInterfaceStepsOnlyOnceUnfrozen) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    auto ui = std::make_unique<RecordingInterface>();
    RecordingInterface* calls = ui.get();
    start_game(std::move(ui));
    game->interface_state().ui_freeze_timer = 5.0;
    run(30);
    ASSERT_TRUE(game->is_game_frozen);
    EXPECT_TRUE(calls->calls.empty());
    EXPECT_EQ(game->interface_state().ui_freeze_timer, 5.0);
    run(5 * Game::CHUNK_STEP_FRAMES + 60);
    ASSERT_FALSE(game->is_game_frozen);
    calls->calls.clear();
    run(1);
    EXPECT_EQ(calls->calls, (std::vector<std::string>{"inventory_model", "details", "player_data", "mouse"}));
    EXPECT_LT(game->interface_state().ui_freeze_timer, 5.0);
}

TEST_F(Roles, ServerStartStopsWithoutItsPropertiesFile) {
    static_load().run().is_dedicated_server = true;
    write_options();
    make_world();
    start_game();
    EXPECT_FALSE(game->start_failure.empty());
    EXPECT_TRUE(game->started_tasks.empty());
}

TEST_F(Roles, DispatchRunsOncePerFrameAndTheClockAtMostTwentyTicksASecond) {
    write_options();
    make_world();
    static_load().run().is_muti_mode = true;  // an opened world: this peer hosts
    auto net = std::make_unique<RecordingNetwork>(1);
    RecordingNetwork* relay = net.get();
    start_game(nullptr, std::move(net));
    Entity* item = game->create_entity(Value::array({"item", "DIRT", vec2(100, 100), 1, 0, 2, "item-1"}));
    ASSERT_NE(item, nullptr);
    // One client has entered: the host's passes have someone to send to.
    auto copy = std::make_unique<TestPlayer>();
    copy->player_peer_id = 2;
    copy->player_name = "Guest";
    copy->uuid = player_uuid("Guest");
    game->entities().enter_player(*game->players->add_child(std::move(copy)));

    auto dispatched = [&] {
        std::size_t n = 0;
        for (const auto& c : relay->relayed) n += c.uuid == "item-1" && c.name == "apply_changed_state_dict";
        return n;
    };
    struct Case {
        double fps;
        std::int64_t ticks;
        std::size_t dispatches;
    };
    // A second at 60, 120 and 5 frames a second: one dispatch pass a frame
    // (never 200 a second) and 20 ticks, the slow frames included (the clock
    // keeps its own due times). At 240 a second a frame is shorter than the
    // dispatch wait, so a pass comes every second frame.
    for (const Case c : {Case{60, 20, 60}, Case{120, 20, 120}, Case{240, 20, 120}, Case{5, 20, 5}}) {
        SCOPED_TRACE(c.fps);
        relay->relayed.clear();
        const std::int64_t tick_before = game->clock().tick();
        const int frames = static_cast<int>(c.fps);
        for (int i = 0; i < frames; ++i) {
            item->changed_state_dict["position"] = vec2(i, 0);
            loop->run_frame(1.0 / c.fps);
        }
        const std::int64_t ticks = (game->clock().tick() - tick_before + 24000) % 24000;
        EXPECT_LE(ticks, c.ticks);
        EXPECT_GE(ticks, c.ticks - 1);
        EXPECT_EQ(dispatched(), c.dispatches);
    }
}

TEST_F(Roles, TasksThatWatchTheGameEndWhenItIsLeft) {
    write_options();
    make_world();
    start_game();
    run(2);
    EXPECT_EQ(game->dispatch_thread.running_count(), 1u);
    static_load().run().is_in_game = false;
    run(2);
    for (TaskGroup* ended : {&game->item_thread, &game->dispatch_thread, &game->set_block_thread, &game->light_thread,
                             &game->refresh_thread})
        EXPECT_EQ(ended->running_count(), 0u);
    // The clock and the chunk expiry end with the scene only.
    EXPECT_EQ(game->tick_cycle_thread.running_count(), 1u);
    EXPECT_EQ(game->remove_chunks_thread.running_count(), 1u);
}

TEST_F(Roles, ClientAsksTheHostForEverythingAndKeepsOnlyPlaceholders) {
    write_options(Value::object({{"render_chunk", "1"}}));
    static_load().run().is_muti_mode = true;
    auto net = std::make_unique<RecordingNetwork>(7);
    RecordingNetwork* host = net.get();
    start_game(nullptr, std::move(net));
    run(2);
    ASSERT_NE(game->get_local_player(), nullptr);
    EXPECT_EQ(game->get_local_player()->get_name(), "7");
    // The three requests, then the wait for the player's saved state.
    const std::vector<std::string> first{"world_info", "player_info", "inventory"};
    ASSERT_GE(host->requests.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(host->requests.begin(), host->requests.begin() + 3), first);
    EXPECT_EQ(game->total_chunk_num, 0);
    EXPECT_TRUE(game->started_tasks.empty());

    // The host's answer puts the player in chunk (2, 0).
    game->get_local_player()->position = {2 * 800 + 10, 10};
    game->is_player_info_updated = true;
    run(61);
    EXPECT_EQ(game->total_chunk_num, 9);
    std::size_t asked = 0;
    for (const auto& r : host->requests) asked += r.rfind("chunk ", 0) == 0;
    EXPECT_GE(asked, 9u);
    EXPECT_EQ(game->started_tasks,
              (std::vector<std::string>{"process_set_block", "process_light", "process_tick_cycle", "process_dispatch",
                                        "process_refresh", "process_remove_outdated_chunks"}));
    // A client writes no world file, whatever happens.
    EXPECT_FALSE(dir_exists(data_dir() + "/worlds"));
}

TEST_F(Roles, ClientPlaceholderWhoseAnswerNeverComesGoesFiveSecondsAfterItLeavesTheRange) {
    write_options(Value::object({{"render_chunk", "1"}}));
    static_load().run().is_muti_mode = true;
    auto net = std::make_unique<RecordingNetwork>(7);
    RecordingNetwork* host = net.get();
    start_game(nullptr, std::move(net));
    run(2);
    PlayerEntity* local = game->get_local_player();
    ASSERT_NE(local, nullptr);
    local->position = {25, -21};  // chunk (0, -1)
    game->is_player_info_updated = true;
    run(61);
    // The host never answers; the regular passes ask again and hold a
    // placeholder for each chunk of the square, one every 30 frames.
    game->unfreeze_game();
    run(10 * Game::CHUNK_STEP_FRAMES);
    ASSERT_EQ(game->chunks().size(), 9u);
    for (const auto& [pos, chunk] : game->chunks()) EXPECT_FALSE(chunk.record.is_loaded) << chunk_key(pos);
    EXPECT_EQ(game->loaded_chunk_num, 0);
    EXPECT_NE(std::find(host->requests.begin(), host->requests.end(), "chunk -1.-2"), host->requests.end());

    // In range they stay ...
    run_seconds(8.0);
    EXPECT_EQ(game->chunks().size(), 9u);
    // ... and once left they go, uncounted, unsaved.
    local->position = {10 * 800 + 25, -21};
    run_seconds(5.0 + 9 * 0.5 + 0.5);
    for (std::int64_t x = -1; x <= 1; ++x)
        for (std::int64_t y = -2; y <= 0; ++y) EXPECT_FALSE(game->chunks().contains({x, y})) << x << "," << y;
    EXPECT_TRUE(game->chunks().contains(GridPos{10, -1}));
    EXPECT_EQ(game->loaded_chunk_num, 0);
    EXPECT_FALSE(dir_exists(data_dir() + "/worlds"));
}

}  // namespace
}  // namespace stratum::test
