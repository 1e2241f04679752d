// The in-game interface on a scene of 25 generated chunks with a full hotbar:
// its frame steps headless, the HUD drawn on the software renderer at
// 1280 x 720, and the mini-map's picture made again (every half second in
// play). Figures are read, never asserted. Targets: the frame steps under
// 0.2 ms, the HUD under 1 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <random>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/util/Uuid.h"
#include "ui/Hud.h"
#include "ui/KeyBindings.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

// Each benchmark builds its own Scene, which assembles a game with one local player in a temporary
// data folder and warms it up before any timing starts. The timed loops then call the interface
// directly instead of running the main loop, so the rest of the game's frame stays out of the
// figures. All three reach the Hud through the WindowInterface handed to that game.
constexpr double kFrame = 1.0 / 60.0;

class BenchGame : public Game {
public:
    using Game::Game;

protected:
    // Replaces the game's own start-up with nothing, so the Scene's constructor alone decides the
    // world, chunks and player.
    void ready() override {}
};

struct Scene {
    std::filesystem::path dir;
    Input input;
    std::unique_ptr<MainLoop> loop = std::make_unique<MainLoop>();
    // Both raw pointers are borrowed: the loop's tree holds the game, which received the interface
    // through its services, so neither may be used after the loop is reset.
    Game* game = nullptr;
    WindowInterface* ui = nullptr;

    Scene() {
        std::random_device rd;
        dir = std::filesystem::temp_directory_path() / ("stratum-bench-ui-" + std::to_string(rd()));
        std::filesystem::create_directories(dir);
        set_data_dir_override(dir.string());
        StaticLoad& sl = static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        KeyBindings::bind_defaults(input);
        GameServices services;
        auto made = std::make_unique<WindowInterface>(input);
        // Taken before the move below, which leaves `made` null.
        ui = made.get();
        services.interface = std::move(made);
        game = loop->root().add_child(std::make_unique<BenchGame>(Game::Role::single, std::move(services)));
        game->world_info_dictionary = Value::object({{"seed", "4172630958"}, {"world_type", "default"}});
        for (std::int64_t x = -2; x <= 2; ++x)
            for (std::int64_t y = -2; y <= 2; ++y) game->set_chunk({x, y}, game->generate_and_store_chunk({x, y}, false));
        auto player = std::make_unique<Player>();
        player->set_name("1");
        player->player_name = "Bench";
        player->uuid = player_uuid("Bench");
        player->player_peer_id = 1;
        player->position = {25.0, -200.0};
        Player* p = game->players->add_child(std::move(player));
        p->unfreeze();
        game->entities().enter_player(*p);
        game->player = NodeHandle<PlayerEntity>(p);
        const char* items[] = {"DIRT", "STONE", "APPLE", "DIAMOND_SWORD", "PIG_SPAWN_EGG", "BOW", "ARROW", "TORCH", "LOG_OAK"};
        // All 36 slots must exist before the indexed writes below; slots 9 to 35 stay AIR with
        // amount 0.
        p->item_bar_names.assign(36, "AIR");
        p->item_bar_amounts.assign(36, 0);
        for (int s = 0; s < 9; ++s) {
            p->item_bar_names[s] = items[s];
            p->item_bar_amounts[s] = static_load().get_is_durable_by_name(items[s]) ? 100 : 37;
        }
        // 40 frames of 1/60 s are about 0.67 s of game time, longer than the half second between
        // mini-map pictures.
        for (int i = 0; i < 40; ++i) loop->run_frame(kFrame);
        // The item lists were written directly, so the nine hotbar slots are refreshed by hand.
        for (int s = 0; s < 9; ++s) ui->refresh_item_grid(*game, s);
        ui->hud(*game).details().visible = true;
    }
    ~Scene() {
        // The game goes before its folder is deleted. The error_code overload reports a failed
        // removal without throwing, since an exception leaving a destructor would end the program.
        loop.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

void BM_InterfaceFrameSteps(benchmark::State& state) {
    Scene scene;
    Game& g = *scene.game;
    WindowInterface& ui = *scene.ui;
    Hud& hud = ui.hud(g);
    for (auto _ : state) {
        ui.update_inventroy_player_model(g);
        ui.update_game_details(g);
        ui.update_local_player_data(g);
        ui.update_mini_map(g);
        ui.update_item_bar_text(g);
        ui.update_block_selection(g);
        ui.process_mouse_action(g);
        ui.process_drop_action(g);
        hud.process(kFrame);
        // Makes the compiler treat memory as read and written here, so stores made by the steps
        // cannot be optimised away.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_InterfaceFrameSteps);

void BM_DrawHud1280x720(benchmark::State& state) {
    Scene scene;
    OffscreenDrawContext context(1280, 720);
    Hud& hud = scene.ui->hud(*scene.game);
    context.begin_frame();
    hud.draw(context);  // the textures and the map's first picture
    for (auto _ : state) {
        context.begin_frame();
        hud.draw(context);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DrawHud1280x720)->Unit(benchmark::kMicrosecond);

void BM_MiniMapPicture(benchmark::State& state) {
    Scene scene;
    MiniMap& map = scene.ui->hud(*scene.game).mini_map();
    const RectF at = map.rect(1280, 720);
    for (auto _ : state) {
        // Called directly, without the half-second wait, so each iteration pays for a whole
        // picture.
        map.rebuild(*scene.game, scene.game->camera_position, at);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MiniMapPicture)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace stratum
