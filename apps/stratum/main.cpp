// The interactive game. It starts at the main menu:
//   stratum [--data-dir DIR] [--world NAME] [--seed N] [--type default|flat] [--tick T]
// --world NAME is the shortcut into a world: it enters NAME at once (through
// the world loading screen), creating it first when it does not exist, with
// --seed and --type; --tick sets the clock once it is in.
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include "GameScene.h"
#include "entities/EntityKindFactory.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "game/MusicService.h"
#include "menus/ClickSound.h"
#include "menus/MainMenu.h"
#include "menus/MenuContext.h"
#include "menus/MenuGameInterface.h"
#include "menus/MenuNoticeSink.h"
#include "menus/MenuScene.h"
#include "menus/MenuScreen.h"
#include "menus/MenuScreens.h"
#include "menus/WorldListMenu.h"
#include "menus/WorldLoadingScreen.h"
#include "platform/audio/AudioDevice.h"
#include "platform/core/FrameClock.h"
#include "platform/core/MainLoop.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/DrawTree.h"
#include "platform/gfx/SdlWindow.h"
#include "platform/input/Input.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

bool option_on(const char* key, const char* fallback) {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return std::string(fallback) == "on";
    return value_text(file.get_value("options", key), fallback) == "on";
}

}  // namespace

int main(int argc, char** argv) {
    const DeveloperStart::Options start = DeveloperStart::parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!start.ok) {
        std::fprintf(stderr, "stratum: %s\nusage: stratum [--data-dir DIR] [--world NAME] [--seed N] [--type default|flat] [--tick T]\n",
                     start.error.c_str());
        return 2;
    }
    if (start.data_dir) set_data_dir_override(*start.data_dir);

    StaticLoad& sl = static_load();
    sl.start_up(false);
    if (start.world_given) {
        // The shortcut skips the menu: its options file and folders are made here.
        OptionsStore& options = sl.options_store();
        const Value outdated = options.check_options_outdated();
        if (value_bool(value_at(outdated, "is_option_outdated"))) options.generate_options(outdated);
        for (const std::string& folder : {sl.screenshot_path, sl.server_path, sl.server_log_path})
            make_dirs(data_dir() + "/" + folder);
        if (!DeveloperStart::create_world_if_missing(start.world, start.seed, start.world_type)) {
            std::fprintf(stderr, "stratum: could not create the world %s\n", start.world.c_str());
            return 1;
        }
        sl.run().select_world = start.world;
    }

    WindowSettings settings;
    settings.title = "Stratum";
    settings.fullscreen = option_on("full_screen", "off");
    settings.vsync = option_on("v_sync", "on");
    SdlWindow window(settings);
    // The game saves before it ends the run itself; the menus quit after their click.
    window.set_quit_on_close_request(false);
    window.set_quit_on_back_request(false);

    std::shared_ptr<AudioDevice> audio = AudioDevice::open();
    ClickSound click(audio);
    MusicService music;

    MainLoop loop;
    SceneSwitcher& scenes = loop.scenes();
    MenuContext menus;
    menus.scenes = &scenes;
    menus.window = &window;
    menus.draw = &window.draw_context();
    menus.sound = &click;
    menus.music = &music;
    menus.quit = [&] { loop.request_quit(); };
    menus.viewport = {static_cast<double>(window.width()), static_cast<double>(window.height())};
    MenuNoticeSink notices(menus);
    sl.set_notice_sink(&notices);

    scenes.register_scene(MenuScene::main_menu, [&] { return std::make_unique<MainMenu>(menus); });
    scenes.register_scene(MenuScene::world_list, [&] { return std::make_unique<WorldListMenu>(menus); });
    scenes.register_scene(MenuScene::world_loading, [&] {
        return std::make_unique<WorldLoadingScreen>(menus, WorldLoadingScreen::Role::scene);
    });
    std::optional<std::int64_t> tick = start.tick;
    scenes.register_scene(MenuScene::game, [&] {
        GameServices services;
        services.interface = std::make_unique<MenuGameInterface>(menus);
        services.menus = std::make_unique<MenuScreens>(menus);
        services.sound = std::make_unique<ClickSound>(audio);
        services.entity_factory = std::make_unique<EntityKindFactory>();
        auto game = std::make_unique<GameScene>(std::move(services));
        game->set_draw_context(&window.draw_context());
        game->viewport_width = window.width();
        game->viewport_height = window.height();
        game->update_path_2d();
        return game;
    });
    scenes.change_scene(start.world_given ? MenuScene::world_loading : MenuScene::main_menu);

    window.connect_close_request([&] { scenes.close_request(); });
    window.connect_back_request([&] { scenes.back_request(); });
    window.connect_resized([&](int w, int h) {
        menus.viewport = {static_cast<double>(w), static_cast<double>(h)};
        scenes.viewport_resized(w, h);
    });

    Input input;
    window.set_event_handler([&](const SDL_Event& event) {
        InputEvent e;
        if (translate_sdl_event(event, e, window.width(), window.height())) input.handle_event(e);
    });

    FrameClock clock;
    while (!loop.is_quit_requested() && !window.is_quitting()) {
        const double dt = clock.tick();
        input.update(dt);
        window.pump_events();
        std::vector<InputEvent> events = input.take_events();
        if (Node* scene = scenes.current()) events = MenuScreen::deliver_events(*scene, std::move(events));
        if (Game* game = scenes.current_as<Game>()) {
            for (const InputEvent& e : events)
                if (e.type == InputEventType::key_down && !e.repeat && e.key == SDLK_ESCAPE) game->back_request(false);
            if (tick && !game->is_game_frozen) {
                game->set_tick_timer(*tick);
                tick.reset();
            }
        }
        loop.run_frame(dt);
        if (audio) audio->poll();
        DrawContext& context = window.draw_context();
        const Game* g = scenes.current_as<Game>();
        const float sky = g ? static_cast<float>(g->clock().sky_light()) / 255.0f : 0.0f;
        context.begin_frame(g ? Color(0.45f * sky, 0.70f * sky, 1.0f * sky, 1.0f) : Color(0, 0, 0, 1));
        draw_tree(context, loop.root());
        context.end_frame();
    }
    sl.set_notice_sink(nullptr);
    const Game* g = scenes.current_as<Game>();
    return g && !g->start_failure.empty() ? 1 : 0;
}
