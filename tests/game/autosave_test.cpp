// The periodic save: every five minutes of play the world and the players are
// written through the same save path as a close, so a kill loses minutes.
#include "GameFixture.h"

namespace stratum::test {
namespace {

class Autosave : public GameFixture {};

TEST_F(Autosave, EveryFiveMinutesOfPlayTheWorldAndThePlayersAreWritten) {
    write_options(Value::object({{"render_chunk", "1"}}));
    make_world();
    start_game();
    run(5 * Game::CHUNK_STEP_FRAMES + 70);
    ASSERT_FALSE(game->is_game_frozen);
    game->chunks().add(GridPos{0, -1}).record.is_to_save = true;
    auto saved_tick = [&] {
        return read_int(value_text(static_load().world_store().read_level_dat(world_dir()).world_info["tick_timer"]));
    };
    const std::int64_t at_start = saved_tick();
    ASSERT_FALSE(file_exists(world_dir() + "/players/player.dat"));

    // Large frames keep the test short; the clock and the timer take them whole.
    run_seconds(Game::AUTOSAVE_INTERVAL - 10, 0.5);
    EXPECT_EQ(saved_tick(), at_start);
    EXPECT_FALSE(file_exists(world_dir() + "/players/player.dat"));
    EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->is_to_save);

    run_seconds(10.5, 0.5);
    EXPECT_TRUE(file_exists(world_dir() + "/players/player.dat"));
    EXPECT_FALSE(game->chunks().record(GridPos{0, -1})->is_to_save);
    const std::int64_t first = saved_tick();
    EXPECT_NE(first, at_start);
    EXPECT_FALSE(loop->is_quit_requested());

    // Time behind a loading screen is no play.
    game->freeze_game();
    run_seconds(Game::AUTOSAVE_INTERVAL + 10, 0.5);
    EXPECT_EQ(saved_tick(), first);
    game->unfreeze_game();
    run_seconds(Game::AUTOSAVE_INTERVAL, 0.5);
    EXPECT_NE(saved_tick(), first);
}

}  // namespace
}  // namespace stratum::test
