// The interactive game.
//
// Until the menus exist the game goes straight into a world:
//   stratum [--world NAME] [--data-dir DIR] [--seed N] [--type default|flat] [--tick T]
// enters the world NAME ("world" when the flag is missing), creating it with
// the terrain generator when it does not exist yet. The flags stay as a
// developer's shortcut into a world.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "GameScene.h"
#include "entities/EntityKindFactory.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "platform/core/FrameClock.h"
#include "platform/core/FramePacer.h"
#include "platform/core/MainLoop.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/DrawTree.h"
#include "platform/gfx/SdlWindow.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

// The scenes this program switches between.
enum class AppScene { game };

bool option_on(const char* key, const char* fallback) {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return std::string(fallback) == "on";
    return value_text(file.get_value("options", key), fallback) == "on";
}

}  // namespace

int main(int argc, char** argv) {
    const DeveloperStart::Options start = DeveloperStart::parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!start.ok) {
        std::fprintf(stderr, "stratum: %s\nusage: stratum [--world NAME] [--data-dir DIR] [--seed N] [--type default|flat] [--tick T]\n",
                     start.error.c_str());
        return 2;
    }
    if (start.data_dir) set_data_dir_override(*start.data_dir);

    StaticLoad& sl = static_load();
    sl.start_up(false);
    // What the main menu does on its first start: an options file and the folders.
    if (value_bool(value_at(sl.options_store().check_options_outdated(), "is_option_outdated"))) sl.options_store().generate_options(sl.options_store().check_options_outdated());
    for (const std::string& folder : {sl.screenshot_path, sl.server_path, sl.server_log_path})
        make_dirs(data_dir() + "/" + folder);
    if (!DeveloperStart::create_world_if_missing(start.world, start.seed, start.world_type)) {
        std::fprintf(stderr, "stratum: could not create the world %s\n", start.world.c_str());
        return 1;
    }
    sl.run().select_world = start.world;

    WindowSettings settings;
    settings.title = "Stratum - " + start.world;
    settings.fullscreen = option_on("full_screen", "off");
    settings.vsync = option_on("v_sync", "on");
    // STRATUM_RENDERER=software|accelerated overrides the renderer rule (for measuring both).
    if (const char* r = std::getenv("STRATUM_RENDERER")) {
        settings.software = std::string(r) == "software";
        settings.accelerated = std::string(r) == "accelerated";
    }
    SdlWindow window(settings);
    std::fprintf(stderr, "stratum: renderer %s (%s)\n", window.renderer_name().c_str(), window.renderer_reason().c_str());
    // The game saves before it ends the run itself.
    window.set_quit_on_close_request(false);
#ifdef STRATUM_PHONE
    window.set_quit_on_back_request(false);
#endif

    MainLoop loop;
    SceneSwitcher& scenes = loop.scenes();
    scenes.register_scene(AppScene::game, [&] {
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        auto game = std::make_unique<GameScene>(std::move(services));
        game->set_draw_context(&window.draw_context());
        game->viewport_width = window.width();
        game->viewport_height = window.height();
        sl.run().is_in_game = true;
        return game;
    });
    scenes.change_scene(AppScene::game);
    if (Game* game = scenes.current_as<Game>()) {
        game->update_path_2d();
        if (start.tick) game->set_tick_timer(*start.tick);
    }

    window.connect_close_request([&] { scenes.close_request(); });
    window.connect_back_request([&] { scenes.back_request(); });
    window.connect_resized([&](int w, int h) { scenes.viewport_resized(w, h); });

    FrameClock clock;
    // One frame per refresh with the vertical sync (a present that waits leaves
    // nothing to sleep), a steady 60 without it; hidden, the game runs on at
    // the same pace and nothing is drawn.
    FramePacer pacer(settings.vsync && window.refresh_rate() > 0 ? window.refresh_rate() : FramePacer::DEFAULT_RATE);
    while (!loop.is_quit_requested() && !window.is_quitting()) {
        pacer.wait();
        window.pump_events();
        loop.run_frame(clock.tick());
        if (!window.is_shown()) continue;
        DrawContext& context = window.draw_context();
        const Game* g = scenes.current_as<Game>();
        context.begin_frame(g && g->sky ? g->sky->backdrop : Sky::backdrop_for(255.0));
        draw_tree(context, loop.root());
        context.end_frame();
    }
    const Game* g = scenes.current_as<Game>();
    return g && !g->start_failure.empty() ? 1 : 0;
}
