// The single-player start from a world folder on disk, and what it does with
// files it cannot use.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>

#include "GameFixture.h"
#include "platform/i18n/Translation.h"

namespace stratum::test {
namespace {

class SingleStart : public GameFixture {};

TEST_F(SingleStart, LoadsStoredChunksAtOnceThenTheRestOneEveryThirtyFrames) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    start_game();
    ASSERT_TRUE(game->start_failure.empty());
    EXPECT_TRUE(game->is_game_frozen);
    EXPECT_EQ(game->total_chunk_num, 9);
    // No player file: the start area is centred on chunk (0, 0) and holds the
    // four stored chunks; the player stands at (0, -21), in chunk (0, -1), and
    // its pre-load pass brings the five chunks of its own square that are
    // missing, the first of them at once.
    ASSERT_NE(game->get_local_player(), nullptr);
    EXPECT_EQ(game->get_local_player()->position, Vector2(0, -21));
    EXPECT_EQ(game->loaded_chunk_num, 5);
    EXPECT_TRUE(game->chunks().contains(GridPos{-1, -2}));
    // A generated chunk has its file from the moment it is made (its write
    // queued then, and read back from the queue until it is on disk).
    EXPECT_TRUE(static_load().world_store().get_kst_value({-1, -2}).ok);
    flush_writes();
    EXPECT_TRUE(file_exists(chunk_file(-1, -2)));

    std::vector<std::int64_t> counts;
    for (int step = 0; step < 4; ++step) {
        run(Game::CHUNK_STEP_FRAMES - 1);
        counts.push_back(game->loaded_chunk_num);
        run(1);
        counts.push_back(game->loaded_chunk_num);
    }
    EXPECT_EQ(counts, (std::vector<std::int64_t>{5, 6, 6, 7, 7, 8, 8, 9}));
    for (const GridPos chunk : {GridPos{0, -2}, GridPos{1, -2}, GridPos{1, -1}, GridPos{1, 0}})
        EXPECT_TRUE(game->chunks().contains(chunk)) << chunk_key(chunk);
    EXPECT_EQ(MenuService::loading_percent(*game), 100);

    // The loading screen lets the game run a second after the terrain is in
    // and the player stands on it.
    EXPECT_FALSE(game->get_local_player()->is_frozen);
    run(50);
    EXPECT_TRUE(game->is_game_frozen);
    run(20);
    EXPECT_FALSE(game->is_game_frozen);
}

TEST_F(SingleStart, LineOfSightReadsTheRunningScenesSolidLayer) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    start_game();
    ASSERT_TRUE(game->start_failure.empty());
    // Two points in the open air above the start, then a block between them.
    const std::array<double, 2> a{-400, -2000}, b{400, -2000};
    const TileLayer& solid = game->blocks().layer(BlockLayer::solid);
    game->blocks().set({0, -40}, BlockLayer::solid, 0, true);
    EXPECT_FALSE(static_load().calculate_sight_is_blocked(a, b, solid));
    game->blocks().set({0, -40}, BlockLayer::solid, static_cast<int>(static_load().get_block_id_by_name("STONE")), true);
    EXPECT_TRUE(static_load().calculate_sight_is_blocked(a, b, solid));
}

TEST_F(SingleStart, StartAreaIsCentredOnTheSavedPlayerAndClampsTheRenderDistance) {
    struct Case {
        const char* render_chunk;
        std::int64_t total;
    };
    for (const Case c : {Case{"0", 9}, Case{"9", 81}, Case{"3", 49}}) {
        SCOPED_TRACE(c.render_chunk);
        write_options(Value::object({{"render_chunk", c.render_chunk}}));
        make_world();
        // The player was last seen in chunk (-3, 0).
        ConfigFile player;
        player.set_value("player", "position", vec2(-3 * 800 + 10, 40));
        make_dirs(world_dir() + "/players");
        ASSERT_TRUE(player.save_encrypted(world_dir() + "/players/player.dat", static_load().CONFIG_PASSWORD));
        start_game();
        EXPECT_EQ(game->total_chunk_num, c.total);
        EXPECT_EQ(game->start_position, Vector2(-3 * 800 + 10, 40));
        EXPECT_EQ(game->get_local_player()->position, Vector2(-3 * 800 + 10, 40));
        game->queue_free();
        run(1);
        flush_writes();
        std::filesystem::remove_all(world_dir());
    }
}

TEST_F(SingleStart, UnreadableLevelDatIsRefusedAndNeverWrittenOver) {
    write_options();
    make_world();
    // Another pass phrase reads as damage.
    ConfigFile other;
    other.set_value("world", "seed", "1");
    ASSERT_TRUE(other.save_encrypted(world_dir() + "/level.dat", "XX0000000000"));
    std::string before;
    ASSERT_TRUE(read_file(world_dir() + "/level.dat", before));

    start_game();
    EXPECT_FALSE(game->start_failure.empty());
    EXPECT_FALSE(static_load().run().is_in_game);
    EXPECT_TRUE(loop->is_quit_requested());
    EXPECT_TRUE(game->started_tasks.empty());
    EXPECT_EQ(game->get_local_player(), nullptr);
    EXPECT_TRUE(game->chunks().empty());

    game->close_request();
    game->save_world();
    std::string after;
    ASSERT_TRUE(read_file(world_dir() + "/level.dat", after));
    EXPECT_EQ(before, after);
    EXPECT_FALSE(file_exists(world_dir() + "/players/player.dat"));
    // Nor does the close claim that the game was saved.
    for (const auto& line : console) EXPECT_EQ(line.find("游戏已自动保存"), std::string::npos) << line;
}

// A chunk file that cannot be used, under the player and beside it: each is kept
// aside under a new name, generated again from the seed and written anew, the
// player hears of it once, and the loading screen lets the game run.
TEST_F(SingleStart, DamagedChunkUnderThePlayerIsKeptAsideAndGeneratedAgain) {
    struct Case {
        const char* name;
        std::function<void(const std::string& path)> damage;
    };
    const Case cases[] = {
        {"bytes that are no chunk file", [](const std::string& path) { ASSERT_TRUE(write_file_atomic(path, "not a chunk")); }},
        {"another pass phrase",
         [](const std::string& path) {
             ConfigFile other;
             static_load().world_store().set_kst_value(other, Value::object());
             ASSERT_TRUE(other.save_encrypted(path, "XX0000000000"));
         }},
        {"a block id outside the table",
         [](const std::string& path) {
             ConfigFile bad;
             Value rows = grid_to_value(filled_grid(1));
             rows[3][7] = 60000;
             static_load().world_store().set_kst_value(bad, Value::object({{"blocks", rows}}));
             ASSERT_TRUE(bad.save_encrypted(path, static_load().CONFIG_PASSWORD));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.clear();
        write_options(Value::object({{"render_chunk", "1"}}));
        make_world();
        // The player starts at (0, -21), in chunk (0, -1); chunk (-1, 0) is read
        // by the start itself.
        const GridPos under{0, -1};
        ASSERT_TRUE(file_exists(chunk_file(0, -1)));
        for (const GridPos chunk : {under, GridPos{-1, 0}}) {
            std::filesystem::remove(chunk_file(chunk.x, chunk.y));
            c.damage(chunk_file(chunk.x, chunk.y));
        }
        std::string damaged;
        ASSERT_TRUE(read_file(chunk_file(0, -1), damaged));

        start_game();
        run(5 * Game::CHUNK_STEP_FRAMES + 70);
        ASSERT_TRUE(game->start_failure.empty());
        EXPECT_EQ(MenuService::loading_percent(*game), 100);
        ASSERT_NE(game->get_local_player(), nullptr);
        EXPECT_FALSE(game->get_local_player()->is_frozen);
        EXPECT_FALSE(game->is_game_frozen);
        EXPECT_EQ(game->rebuilt_chunks, (std::set<GridPos>{under, GridPos{-1, 0}}));

        // The chunk stands as the seed makes it, and its new file reads.
        const ChunkBlocks expected = static_load().world_store().generate_chunk({0, -1}, std::string_view("12345"), "flat");
        ASSERT_TRUE(game->chunks().contains(under));
        EXPECT_TRUE(game->chunks().record(under)->is_loaded);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                ASSERT_EQ(game->get_block_id(GridPos{x, -16 + y}, BlockLayer::solid), expected.blocks[y][x]);
        EXPECT_TRUE(static_load().world_store().get_kst_value({0, -1}).ok);

        // The damaged bytes are kept whole beside it.
        std::vector<std::string> kept;
        for (const auto& name : list_dir(world_dir() + "/regions", false, true))
            if (name.rfind("r.0.-1.kst.damaged-", 0) == 0) kept.push_back(name);
        ASSERT_EQ(kept.size(), 1u);
        std::string bytes;
        ASSERT_TRUE(read_file(world_dir() + "/regions/" + kept[0], bytes));
        EXPECT_EQ(bytes, damaged);

        // One notice for the run, a console line for each chunk.
        // In the locale the start chose, whichever that is.
        const std::string notice_text = tr("WORLD_CHUNK_REBUILT");
        int notices = 0, lines = 0;
        for (const auto& line : console) {
            notices += line.find(notice_text) != std::string::npos;
            lines += line.find("r.0.-1.kst") != std::string::npos && line.find("kept as") != std::string::npos;
        }
        EXPECT_EQ(notices, 1);
        EXPECT_EQ(lines, 1);

        game->queue_free();
        run(1);
        flush_writes();
        std::filesystem::remove_all(world_dir());
    }
}

// A data folder that cannot be written: the damaged file stays where it was,
// the chunk is generated in memory only, and the world can still be entered.
TEST_F(SingleStart, DamagedChunkInAReadOnlyWorldStaysAndTheGameStillEnters) {
    if (::geteuid() == 0) GTEST_SKIP() << "root writes through permissions";
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    std::filesystem::remove(chunk_file(0, -1));
    ASSERT_TRUE(write_file_atomic(chunk_file(0, -1), "not a chunk"));
    namespace fs = std::filesystem;
    fs::permissions(world_dir() + "/regions", fs::perms::owner_read | fs::perms::owner_exec);
    start_game();
    run(5 * Game::CHUNK_STEP_FRAMES + 70);
    fs::permissions(world_dir() + "/regions", fs::perms::owner_all);
    EXPECT_FALSE(game->is_game_frozen);
    EXPECT_TRUE(game->chunks().contains(GridPos{0, -1}));
    std::string bytes;
    ASSERT_TRUE(read_file(chunk_file(0, -1), bytes));
    EXPECT_EQ(bytes, "not a chunk");
}

TEST(ChunkLayers, GridsFromOutsideAreCheckedBeforeUse) {
    static_load().load_data_tables(asset_path("Data"));
    const Value good = grid_to_value(filled_grid(static_load().get_block_id_by_name("STONE")));
    const Value air = grid_to_value(filled_grid(0));
    Value short_row = good;
    short_row[2].erase(short_row[2].begin());
    Value text_cell = good;
    text_cell[0][0] = "STONE";
    Value negative = good;
    negative[15][15] = -1;
    Value unknown = good;
    unknown[1][1] = 4000;
    Value extra_row = good;
    extra_row.push_back(good[0]);
    struct Case {
        const char* what;
        Value list;
        bool accepted;
        bool has_solid;
    };
    const std::vector<Case> cases = {
        {"three good layers", Value::array({good, air, good}), true, true},
        {"empty solid layer", Value::array({Value::array(), air, air}), true, false},
        {"two layers", Value::array({good, air}), false, false},
        {"not a list", Value("blocks"), false, false},
        {"short row", Value::array({short_row, air, air}), false, false},
        {"seventeen rows", Value::array({good, extra_row, air}), false, false},
        {"text cell", Value::array({good, air, text_cell}), false, false},
        {"negative id", Value::array({negative, air, air}), false, false},
        {"unknown id", Value::array({good, unknown, air}), false, false},
        {"empty back layer", Value::array({good, air, Value::array()}), false, false},
    };
    for (const auto& c : cases) {
        bool has_solid = !c.has_solid;
        const auto layers = Game::read_chunk_layers(c.list, has_solid);
        EXPECT_EQ(layers.has_value(), c.accepted) << c.what;
        if (c.accepted) {
            EXPECT_EQ(has_solid, c.has_solid) << c.what;
        }
    }
}

}  // namespace
}  // namespace stratum::test

namespace stratum::test {
namespace {

// Numbers of level.dat are brought into the clock's range: a tick past the
// day's end no longer overflows at the first tick, a negative one no longer
// stops the day, a text that is no number reads 0.
TEST_F(SingleStart, ClockValuesOfLevelDatAreKeptInRange) {
    struct Case {
        const char* tick;
        const char* day;
        std::int64_t want_tick, want_day;
    };
    for (const Case c : {Case{"9223372036854775807", "9223372036854775807", 23999, WorldClock::MAX_DAY},
                         Case{"-500", "-3", 0, 0}, Case{"abc", "abc", 0, 0}, Case{"12000", "4", 12000, 4}}) {
        SCOPED_TRACE(c.tick);
        write_options(Value::object({{"render_chunk", "1"}}));
        make_world();
        ConfigFile level;
        ASSERT_EQ(level.load_encrypted(world_dir() + "/level.dat", static_load().CONFIG_PASSWORD), ConfigFile::LoadResult::ok);
        level.set_value("world", "tick_timer", c.tick);
        level.set_value("world", "world_day", c.day);
        ASSERT_TRUE(level.save_encrypted(world_dir() + "/level.dat", static_load().CONFIG_PASSWORD));
        start_game();
        ASSERT_TRUE(game->start_failure.empty());
        EXPECT_EQ(game->clock().tick(), c.want_tick);
        EXPECT_EQ(game->clock().day(), c.want_day);
        // A day of ticks later the clock has gone round once.
        run_seconds(24000 * StaticLoad::spt, 0.25);
        EXPECT_GE(game->clock().tick(), 0);
        EXPECT_LT(game->clock().tick(), 24000);
        const std::int64_t off = (game->clock().tick() - c.want_tick + 24000) % 24000;
        EXPECT_TRUE(off <= 2 || off >= 23998) << off;
        EXPECT_GE(game->clock().day(), c.want_day);
        EXPECT_LE(game->clock().day(), std::min(c.want_day + 1, WorldClock::MAX_DAY));
        game->queue_free();
        run(1);
        flush_writes();
        std::filesystem::remove_all(world_dir());
    }
}

}  // namespace
}  // namespace stratum::test

namespace stratum::test {
namespace {

// One world, one program: a second opener is refused with the world's name
// and writes nothing; once the first has gone the world opens again.
TEST_F(SingleStart, ASecondOpenerOfAWorldIsRefused) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    start_game();
    ASSERT_TRUE(game->start_failure.empty());
    Game* first = game;

    MainLoop other_loop;
    console.clear();
    GameServices services;
    services.entity_factory = std::make_unique<FakeFactory>();
    Game* second = other_loop.root().add_child(std::make_unique<Game>(std::move(services)));
    EXPECT_EQ(second->start_failure, "WORLD_IN_USE");
    EXPECT_TRUE(other_loop.is_quit_requested());
    bool named = false;
    for (const auto& line : console) named = named || (line.find("\"test\"") != std::string::npos && line.find("another program") != std::string::npos);
    EXPECT_TRUE(named);
    std::string level_before;
    ASSERT_TRUE(read_file(world_dir() + "/level.dat", level_before));
    second->close_request();
    second->save_world();
    std::string level_after;
    ASSERT_TRUE(read_file(world_dir() + "/level.dat", level_after));
    EXPECT_EQ(level_before, level_after);

    // The first plays on; once it has gone, the world opens.
    static_load().run().game = first;
    run(3);
    EXPECT_TRUE(first->world_lock.held());
    first->queue_free();
    run(1);
    start_game();
    EXPECT_TRUE(game->start_failure.empty());
    EXPECT_TRUE(game->world_lock.held());
}

}  // namespace
}  // namespace stratum::test
