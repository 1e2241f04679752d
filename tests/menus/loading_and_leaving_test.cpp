// The world loading screen, leaving a game for the menu and a failed start.
#include "menus/MenuFixture.h"
#include "entities/Player.h"
#include "game/Sky.h"
#include "platform/image/Png.h"
#include "ui/InGameButtons.h"

namespace stratum::test {

TEST(WorldLoadingBar, IsAWholePercentHeldWithinTheRangeAndLeftAloneWhileNothingIsCounted) {
    const struct {
        std::int64_t loaded, total;
        std::optional<int> bar;
    } cases[] = {
        {0, 0, std::nullopt}, {5, 0, std::nullopt}, {0, 25, 0},   {1, 3, 33},  {2, 3, 66},
        {24, 25, 96},         {25, 25, 100},        {30, 25, 100}, {-4, 25, 0},
        {std::numeric_limits<std::int64_t>::max(), std::numeric_limits<std::int64_t>::max(), 100},
        {std::numeric_limits<std::int64_t>::max() / 2, std::numeric_limits<std::int64_t>::max(), 50},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WorldLoadingScreen::terrain_percent(c.loaded, c.total), c.bar) << c.loaded << "/" << c.total;
}

class LoadingFixture : public MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        static_load().options_store().generate_options(Value::object());
        // Render distance 1: nine chunks around the player. The release note was seen.
        static_load().options_store().save_options(
            Value::object({{"render_chunk", "1"}, {"updated", "true"}, {"version", game_version()}}));
        make_world("Play");
        static_load().run().select_world = "Play";
    }

    WorldLoadingScreen* terrain_screen(Game& game) const {
        Node* under = game.interface_root ? game.interface_root : &game;
        for (Node* child : under->get_children())
            if (auto* s = dynamic_cast<WorldLoadingScreen*>(child)) return s;
        return nullptr;
    }

    // The world entered through the scene role, two frames on: the game and
    // the terrain copy over it (either null when the start went wrong).
    struct Entered {
        Game* game = nullptr;
        WorldLoadingScreen* screen = nullptr;
    };
    Entered enter_world() {
        enter<WorldLoadingScreen>(MenuScene::world_loading);
        run(2);
        Entered out;
        out.game = loop->scenes().current_as<Game>();
        if (out.game) out.screen = terrain_screen(*out.game);
        return out;
    }
};

TEST_F(LoadingFixture, TheSceneRolePreparesTheWorldAndItsIconThenChangesToTheGame) {
    // A large icon comes out at 256 x 256.
    ASSERT_TRUE(save_png_file(world_dir("Play") + "/icon.png", Image(600, 300, Rgba{10, 20, 30, 255})));
    auto* screen = enter<WorldLoadingScreen>(MenuScene::world_loading);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(static_load().run().world_path, world_dir("Play"));
    ASSERT_TRUE(static_load().run().world_icon_buffer);
    const Image icon = decode_png(*static_load().run().world_icon_buffer);
    EXPECT_EQ(icon.width, 256);
    EXPECT_EQ(icon.height, 256);
    EXPECT_TRUE(screen->tip_text() == "TIP_0" || screen->tip_text() == "TIP_1");
    run(2);
    Game* game = loop->scenes().current_as<Game>();
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(static_load().run().is_in_game);
    EXPECT_TRUE(game->is_game_frozen);
    EXPECT_NE(terrain_screen(*game), nullptr);
}

TEST_F(LoadingFixture, TheTerrainRoleShowsCompletedForOneSecondAndUnfreezesTheGameOnce) {
    const auto [game, screen] = enter_world();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(screen, nullptr);
    const int restarts = music.restarts;
    int last_bar = 0;
    int frames = 0;
    while (!screen->is_loaded_terrain() && frames < 60 * 60) {
        run(1);
        ++frames;
        EXPECT_GE(screen->bar_value(), last_bar);  // the bar only climbs while loading
        last_bar = screen->bar_value();
    }
    ASSERT_TRUE(screen->is_loaded_terrain());
    EXPECT_EQ(screen->bar_value(), 100);
    while (screen->title_text() != "COMPLETED" && frames < 120 * 60) {
        run(1);
        ++frames;
    }
    ASSERT_EQ(screen->title_text(), "COMPLETED");
    EXPECT_TRUE(game->is_game_frozen);
    run_seconds(0.9);
    EXPECT_TRUE(game->is_game_frozen);
    EXPECT_FALSE(screen->is_completed());
    run_seconds(0.2);
    EXPECT_FALSE(game->is_game_frozen);
    EXPECT_TRUE(screen->is_completed());
    EXPECT_FALSE(screen->visible);
    run_seconds(3);
    EXPECT_EQ(music.restarts, restarts + 1);  // unfrozen exactly once
}

// Nothing of the game shows under the screen's backdrop, so nothing of it is
// drawn until the screen hides: the frames the chunk loading counts stay short.
TEST_F(LoadingFixture, TheGameUnderTheTerrainScreenIsDrawnOnlyOnceTheScreenHides) {
    const auto [game, screen] = enter_world();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(game->sky, nullptr);
    EXPECT_FALSE(game->world->is_visible_in_tree());
    EXPECT_FALSE(game->sky->is_visible_in_tree());
    for (int i = 0; i < 60 * 60 && !screen->is_completed(); ++i) {
        run(1);
        if (!screen->is_completed()) {
            EXPECT_TRUE(screen->is_visible_in_tree());
            ASSERT_FALSE(game->world->is_visible_in_tree());
        }
    }
    ASSERT_TRUE(screen->is_completed());
    EXPECT_FALSE(screen->is_visible_in_tree());
    EXPECT_TRUE(game->world->is_visible_in_tree());
    EXPECT_TRUE(game->sky->is_visible_in_tree());
}

// A new flat world puts the player above the ground of the chunk below its
// own; it falls in while the terrain loads, and the far row of the square it
// left expires. The loading follows it into its new square, so the bar fills
// and the game starts (it stood at 80 % for ever).
TEST_F(LoadingFixture, APlayerWhoFallsIntoTheNextChunkWhileTheTerrainLoadsStillGetsAFullBar) {
    static_load().options_store().save_options(Value::object({{"render_chunk", "2"}}));
    const auto [game, screen] = enter_world();
    ASSERT_NE(game, nullptr);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(game->get_local_player(), nullptr);
    const GridPos first = game->get_local_player()->chunk_pos;
    int frames = 0;
    while (!screen->is_completed() && frames < 90 * 60) {
        run(1);
        ++frames;
    }
    ASSERT_TRUE(screen->is_completed()) << game->loaded_chunk_num << " of " << game->total_chunk_num << " loaded";
    EXPECT_EQ(game->total_chunk_num, 25);
    const PlayerEntity* p = game->get_local_player();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->chunk_pos, first);  // the fall this is about
    for (std::int64_t x = p->chunk_pos.x - 2; x <= p->chunk_pos.x + 2; ++x)
        for (std::int64_t y = p->chunk_pos.y - 2; y <= p->chunk_pos.y + 2; ++y) {
            const Chunk* record = game->chunks().record({x, y});
            EXPECT_TRUE(record && record->is_loaded) << x << "." << y;
        }
    EXPECT_FALSE(game->is_game_frozen);
}

TEST_F(LoadingFixture, SaveAndQuitReturnsToTheMenuAndTheWorldCanBeEnteredAgain) {
    enter<WorldLoadingScreen>(MenuScene::world_loading);
    run(2);
    Game* game = loop->scenes().current_as<Game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 60 * 60 && game->is_game_frozen; ++i) run(1);
    ASSERT_FALSE(game->is_game_frozen);

    // The pause screen (Esc) with its save and quit.
    game->back_request(false);
    ASSERT_TRUE(game->interface_state().is_pause);
    InGameButtons::press_pause(*game, 6);
    EXPECT_FALSE(static_load().run().is_in_game);
    // The menu takes the game's place with the next frame, not inside the press.
    EXPECT_EQ(loop->scenes().current_as<Game>(), game);
    run(2);
    EXPECT_NE(loop->scenes().current_as<MainMenu>(), nullptr);
    EXPECT_FALSE(static_load().run().is_in_game);
    EXPECT_EQ(static_load().run().game, nullptr);
    EXPECT_GT(list_dir(world_dir("Play") + "/regions").size(), 4u);  // the loaded chunks were saved
    EXPECT_FALSE(list_dir(world_dir("Play") + "/players").empty());

    // The same run enters it again.
    static_load().run().select_world = "Play";
    loop->scenes().change_scene(MenuScene::world_loading);
    run(2);
    game = loop->scenes().current_as<Game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 60 * 60 && game->is_game_frozen; ++i) run(1);
    EXPECT_FALSE(game->is_game_frozen);
    EXPECT_TRUE(game->start_failure.empty());
}

TEST_F(LoadingFixture, QuittingFromTheDeathScreenStoresThePlayerAliveAtTheSpawn) {
    enter<WorldLoadingScreen>(MenuScene::world_loading);
    run(2);
    Game* game = loop->scenes().current_as<Game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 60 * 60 && game->is_game_frozen; ++i) run(1);
    ASSERT_FALSE(game->is_game_frozen);
    auto* p = dynamic_cast<Player*>(game->get_local_player());
    ASSERT_NE(p, nullptr);
    p->hunger = 7;
    p->player_die("fall", "ground");
    run(70);  // past the second the death screen's buttons wait
    ASSERT_TRUE(p->is_dead);
    InGameButtons::press_death(*game, 2);
    run(2);
    ASSERT_NE(loop->scenes().current_as<MainMenu>(), nullptr);

    static_load().run().select_world = "Play";
    loop->scenes().change_scene(MenuScene::world_loading);
    run(2);
    game = loop->scenes().current_as<Game>();
    ASSERT_NE(game, nullptr);
    for (int i = 0; i < 60 * 60 && game->is_game_frozen; ++i) run(1);
    ASSERT_FALSE(game->is_game_frozen);
    run(180);  // standing (or landing) at the spawn for a while
    PlayerEntity* back = game->get_local_player();
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->is_dead);
    EXPECT_EQ(back->health, 20);
    EXPECT_EQ(back->hunger, 20);
}

TEST_F(LoadingFixture, AWorldThatCannotBeLoadedShowsANoticeOnTheMenuAndNeverWaits) {
    ASSERT_TRUE(write_file_atomic(world_dir("Play") + "/level.dat", "damaged"));
    enter<WorldLoadingScreen>(MenuScene::world_loading);
    run(3);
    auto* menu = loop->scenes().current_as<MainMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(static_load().run().is_in_game);
    EXPECT_EQ(notice_texts(*menu), std::vector<std::string>{"WORLD_LEVEL_DAT_UNREADABLE"});
}

}  // namespace stratum::test
