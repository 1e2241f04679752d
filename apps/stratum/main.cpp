// The interactive game. It starts at the main menu:
//   stratum [--data-dir DIR] [--world NAME] [--seed TEXT] [--type default|flat] [--tick T] [--help] [--version]
//           [--hunger N] [--give NAME[:N]]... [--allow-cheat] [--chat LINE]...
// --world NAME is the shortcut into a world: it enters NAME at once (through
// the world loading screen), creating it first when it does not exist, with
// --seed and --type; --tick sets the clock once it is in. --allow-cheat and
// --chat are the developer's way to commands until the chat panel is drawn.
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <SDL.h>

#include "GameScene.h"
#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "game/BgmAudioPlayer.h"
#include "game/MusicService.h"
#include "game/SharedMusic.h"
#include "game/SoundAudioManager.h"
#include "menus/ClickSound.h"
#include "menus/MainMenu.h"
#include "menus/Language.h"
#include "menus/MenuContext.h"
#include "menus/Options.h"
#include "menus/ResourcePack.h"
#include "menus/MenuGameInterface.h"
#include "menus/MenuNoticeSink.h"
#include "menus/MenuScene.h"
#include "menus/MenuScreen.h"
#include "menus/MenuScreens.h"
#include "menus/WorldListMenu.h"
#include "menus/WorldLoadingScreen.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/SoundLibrary.h"
#include "platform/core/CloseSignals.h"
#include "platform/core/FrameClock.h"
#include "platform/core/FramePacer.h"
#include "platform/core/MainLoop.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Wait.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/DrawTree.h"
#include "platform/i18n/Translation.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/sdl/SdlWindow.h"
#include "ui/KeyBindings.h"
#include "ui/WindowInterface.h"
#include "world/ProgramFlags.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

// The developer's --chat lines, one a second once the world is in (a line
// starting with "/" is a command, any other a message); until the chat panel
// is drawn, this peer's chat lines are printed as they come.
Task submit_chat_lines(Game& game, std::vector<std::string> lines) {
    NodeHandle<Game> scene(&game);
    std::size_t printed = 0, next = 0;
    double wait = 1.0;
    std::string last_status;
    while (true) {
        co_await seconds(0.25);
        Game* g = scene.get();
        if (!g) co_return;
        const auto& chat = g->interface().chat_history();
        for (; printed < chat.size(); ++printed)
            std::printf("[chat %s] %s\n", chat[printed].color.c_str(), chat[printed].text.c_str());
        // Until the bars are drawn: the local player's health, hunger and arrows as they change.
        if (const PlayerEntity* me = g->get_local_player()) {
            std::int64_t arrows = 0;
            for (std::size_t i = 0; i < me->item_bar_names.size(); ++i)
                if (me->item_bar_names[i] == "ARROW") arrows += me->item_bar_amounts[i];
            const std::string status = "health " + std::to_string(me->health) + " hunger " + std::to_string(me->hunger) +
                                       " arrows " + std::to_string(arrows) + (me->is_dead ? " dead" : "");
            if (status != last_status) std::printf("[player] %s\n", (last_status = status).c_str());
        }
        std::fflush(stdout);
        if (next >= lines.size() || (wait -= 0.25) > 0.0) continue;
        auto* p = dynamic_cast<Player*>(g->get_local_player());
        // As the chat would: only once the loading screen has gone.
        if (!p || p->is_frozen || g->is_game_frozen) continue;
        const std::string& line = lines[next++];
        if (line.starts_with("/")) {
            p->send_command(line);
        } else {
            p->submit_message(line);
        }
        wait = 1.0;
    }
}

bool option_on(const char* key, const char* fallback) {
    ConfigFile file;
    if (file.load(static_load().options_store().options_file_path()) != ConfigFile::LoadResult::ok) return std::string(fallback) == "on";
    return value_text(file.get_value("options", key), fallback) == "on";
}

// A start line in the player's language, its {names} filled in.
std::string say(const char* key, std::initializer_list<std::pair<const char*, std::string>> fields) {
    std::string text = tr(key);
    for (const auto& [name, value] : fields) {
        const std::string mark = std::string("{") + name + "}";
        for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

void print_line(std::FILE* to, const std::string& text) {
    std::fprintf(to, "stratum: %s\n", text.c_str());
    std::fflush(to);
}

}  // namespace

int main(int argc, char** argv) {
    const DeveloperStart::Options start = DeveloperStart::parse_arguments(std::vector<std::string>(argv + 1, argv + argc));
    if (!start.ok) {
        std::fprintf(stderr, "stratum: %s\n%s", start.error.c_str(), DeveloperStart::usage());
        return 2;
    }
    if (start.help) {
        std::fputs(DeveloperStart::usage(), stdout);
        return 0;
    }
    if (start.version) {
        std::printf("%s\n", ProgramFlags::version_line("stratum").c_str());
        return 0;
    }
    if (start.data_dir) set_data_dir_override(*start.data_dir);

    StaticLoad& sl = static_load();
    sl.start_up(false);
    // What the main menu does on its first start, before any line or picture:
    // the options file (rewritten only when new, outdated or unreadable), its
    // language, and the folders.
    sl.options_store().prepare_at_start();
    CloseSignals::install(tr("START_STILL_SAVING"), 2);
    for (const std::string& folder : {sl.screenshot_path, sl.server_path, sl.server_log_path})
        make_dirs(data_dir() + "/" + folder);

    if (start.world_given) {
        const DeveloperStart::Creation made = DeveloperStart::create_world_if_missing(start.world, start.seed, start.world_type);
        if (!made) {
            std::fprintf(stderr, "stratum: could not create the world %s in %s/worlds\n", start.world.c_str(), data_dir().c_str());
            return 1;
        }
        if (made.existed) {
            if (start.seed || start.type_given) print_line(stderr, say("START_FLAGS_IGNORED", {{"world", start.world}}));
        } else {
            const char* key = made.seed_source == WorldSeed::Source::number    ? "START_SEED_NUMBER"
                              : made.seed_source == WorldSeed::Source::derived ? "START_SEED_DERIVED"
                                                                               : "START_SEED_RANDOM";
            print_line(stdout, say(key, {{"world", start.world}, {"seed", made.seed}, {"text", start.seed.value_or("")}}));
        }
        print_line(stdout, say("START_ENTERING", {{"world", start.world}, {"folder", data_dir() + "/worlds/" + start.world}}));
        sl.run().select_world = start.world;
    }

    WindowSettings settings;
    settings.title = "Stratum";
    settings.fullscreen = option_on("full_screen", "off");
    settings.vsync = option_on("v_sync", "on");
    // STRATUM_RENDERER=software|accelerated overrides the renderer rule (for measuring both).
    if (const char* r = std::getenv("STRATUM_RENDERER")) {
        settings.software = std::string(r) == "software";
        settings.accelerated = std::string(r) == "accelerated";
    }
    SdlWindow window(settings);
    if (!window.ok()) {
        // Nothing to show and nothing to quit with: end at once rather than
        // run a world nobody can see.
        const bool no_window = window.failure() == SdlWindow::Failure::window;
        print_line(stderr, say(no_window ? "START_NO_WINDOW" : "START_NO_RENDERER", {{"reason", window.failure_reason()}}));
        return 1;
    }
    std::fprintf(stderr, "stratum: renderer %s (%s)\n", window.renderer_name().c_str(), window.renderer_reason().c_str());
    // The game saves before it ends the run itself; the menus quit after their click.
    window.set_quit_on_close_request(false);
    window.set_quit_on_back_request(false);
    // Sound is a comfort: without a device the game runs silent, said once.
    const std::shared_ptr<AudioDevice> audio = SdlAudioBackend::open_device();
    if (audio->is_null()) print_line(stderr, say("START_NO_AUDIO", {{"reason", SdlAudioBackend::last_open_error()}}));
    ClickSound click(audio);
    SoundLibrary sounds(audio, asset_path("Sounds"));
    // The music plays for the whole run; its first track half a second from now.
    BgmAudioPlayer music(audio, sounds, false);

    // The keys and buttons reach the game as named actions (ui/KeyBindings).
    Input input;
    KeyBindings::bind_defaults(input);
    // The phone's controls tried with a mouse.
    input.set_touch_from_mouse(DeveloperStart::touch_emulation(start, std::getenv(DeveloperStart::TOUCH_EMULATION_VARIABLE)));
    window.set_event_handler([&](const SDL_Event& e) {
        InputEvent event;
        if (translate_sdl_event(e, event, window.width(), window.height())) input.handle_event(event);
    });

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
    scenes.register_scene(MenuScene::options, [&] { return std::make_unique<Options>(menus); });
    scenes.register_scene(MenuScene::language, [&] { return std::make_unique<Language>(menus); });
    scenes.register_scene(MenuScene::resource_pack, [&] { return std::make_unique<ResourcePack>(menus); });
    scenes.register_scene(MenuScene::world_loading, [&] {
        return std::make_unique<WorldLoadingScreen>(menus, WorldLoadingScreen::Role::scene);
    });
    std::optional<std::int64_t> tick = start.tick;
    std::optional<std::int64_t> hunger = start.hunger;
    auto give = start.give;
    scenes.register_scene(MenuScene::game, [&] {
        GameServices services;
        auto ui = std::make_unique<WindowInterface>(input, &window.draw_context());
        // The game's settings, language and pack screens are the menus'
        // own, shown over the interface's pause screen.
        auto screens = std::make_shared<MenuGameInterface>(menus);
        ui->other_screen = [screens](Game& g, std::string_view screen, bool visible) {
            screens->set_screen_visible(g, screen, visible);
        };
        services.interface = std::move(ui);
        services.menus = std::make_unique<MenuScreens>(menus);
        auto sound = std::make_unique<SoundAudioManager>(audio, sounds, &click);
        SoundAudioManager* manager = sound.get();
        services.sound = std::move(sound);
        services.music = std::make_unique<SharedMusic>(music);
        services.entity_factory = std::make_unique<EntityKindFactory>();
        auto game = std::make_unique<GameScene>(std::move(services));
        game->set_draw_context(&window.draw_context());
        game->viewport_width = window.width();
        game->viewport_height = window.height();
        game->update_path_2d();
        // Sounds are heard from the centre of the view.
        Game* heard = game.get();
        manager->listener = [heard] { return heard->camera_position; };
        return game;
    });
    scenes.change_scene(start.world_given ? MenuScene::world_loading : MenuScene::main_menu);

    window.connect_close_request([&] { scenes.close_request(); });
    window.connect_back_request([&] { scenes.back_request(); });
    window.connect_resized([&](int w, int h) {
        menus.viewport = {static_cast<double>(w), static_cast<double>(h)};
        scenes.viewport_resized(w, h);
    });

    FrameClock clock;
    // One frame per refresh with the vertical sync (a present that waits leaves
    // nothing to sleep), a steady 60 without it; hidden, the game runs on at
    // the same pace and nothing is drawn.
    FramePacer pacer(settings.vsync && window.refresh_rate() > 0 ? window.refresh_rate() : FramePacer::DEFAULT_RATE);
    bool closing = false;
    // The game the developer's flags went to.
    NodeHandle<Game> chatting;
    while (!loop.is_quit_requested() && !window.is_quitting()) {
        pacer.wait();
        // A signal closes the game as the window's close button does: it saves.
        if (CloseSignals::requested() && !closing) {
            closing = true;
            scenes.close_request();
            if (!scenes.current_as<Game>()) loop.request_quit();
            continue;
        }
        const double dt = clock.tick();
        input.update(dt);
        // The menus are used by touch as by the mouse; in a game its own
        // frame decides (touches in play, clicks on its screens).
        if (!scenes.current_as<Game>() && (static_load().run().is_on_mobile_platform || input.is_touch_from_mouse()))
            input.set_emulate_mouse_from_touch(true);
        window.pump_events();
        std::vector<InputEvent> events = input.take_events();
        Game* playing = scenes.current_as<Game>();
        auto* game_ui = playing ? dynamic_cast<WindowInterface*>(&playing->interface()) : nullptr;
        if (Node* scene = scenes.current()) {
            const auto deliver = [scene](std::vector<InputEvent> e) { return MenuScreen::deliver_events(*scene, std::move(e)); };
            // The game's own handler sees every event first (its escape
            // cascade, the hotbar keys), then the screens over it.
            events = game_ui ? game_ui->route_events(*playing, std::move(events), deliver) : deliver(std::move(events));
        }
        if (Game* game = playing) {
            if (tick && !game->is_game_frozen) {
                game->set_tick_timer(*tick);
                tick.reset();
            }
            if (PlayerEntity* p = game->get_local_player(); hunger && p && !game->is_game_frozen && !p->is_frozen) {
                p->hunger = *hunger;
                hunger.reset();
            }
            if (PlayerEntity* p = game->get_local_player(); !give.empty() && p && !game->is_game_frozen && !p->is_frozen) {
                for (const auto& [name, amount] : give) {
                    for (std::size_t i = 0; i < p->item_bar_names.size(); ++i) {
                        if (p->item_bar_names[i] != "AIR") continue;
                        p->item_bar_names[i] = name;
                        // A tool's amount is its wear left: it comes new.
                        p->item_bar_amounts[i] = static_load().get_is_durable_by_name(name)
                                                     ? static_load().get_max_amount_by_name(name)
                                                     : amount;
                        break;
                    }
                }
                give.clear();
            }
            if ((start.allow_cheat || !start.chat.empty()) && !game->is_game_frozen && game != chatting.get()) {
                if (start.allow_cheat) game->world_info_dictionary["allow_cheat"] = "on";
                if (!start.chat.empty()) game->start_task(submit_chat_lines(*game, start.chat));
                chatting = NodeHandle<Game>(game);
            }
        }
        loop.run_frame(dt);
        if (audio) audio->poll();
        music.process(dt);
        if (!window.is_shown()) continue;
        DrawContext& context = window.draw_context();
        const Game* g = scenes.current_as<Game>();
        context.begin_frame(g && g->sky ? g->sky->backdrop : Color(0, 0, 0, 1));
        draw_tree(context, loop.root());
        context.end_frame();
    }
    sl.set_notice_sink(nullptr);
    const Game* g = scenes.current_as<Game>();
    return g && !g->start_failure.empty() ? 1 : 0;
}
