// The interactive game.
//
// Until the menus exist the game goes straight into a world:
//   stratum [--world NAME] [--data-dir DIR] [--seed TEXT] [--type default|flat] [--tick T] [--help] [--version]
//           [--allow-cheat] [--chat LINE]...
// enters the world NAME ("world" when the flag is missing), creating it with
// the terrain generator when it does not exist yet. The flags stay as a
// developer's shortcut into a world.
#include <cstdio>
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "GameScene.h"
#include "entities/EntityKindFactory.h"
#include "entities/Player.h"
#include "game/DeveloperStart.h"
#include "game/Game.h"
#include "platform/audio/AudioDevice.h"
#include "platform/sdl/SdlAudioBackend.h"
#include "platform/core/CloseSignals.h"
#include "platform/core/FrameClock.h"
#include "platform/core/MainLoop.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Wait.h"
#include "platform/gfx/DrawContext.h"
#include "platform/gfx/DrawTree.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/i18n/Translation.h"
#include "platform/io/ConfigFile.h"
#include "platform/io/Files.h"
#include "world/ProgramFlags.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

// The scenes this program switches between.
enum class AppScene { game };

// Until the chat panel is drawn, this peer's chat lines go to the console.
class ConsoleChatInterface : public GameInterface {
public:
    void broadcast_to_all(Game& game, const std::string& text, const std::string& color) override {
        GameInterface::broadcast_to_all(game, text, color);
        std::printf("[chat %s] %s\n", color.c_str(), text.c_str());
        std::fflush(stdout);
    }
};

// The developer's --chat lines, one a second once the local player is in:
// a line starting with "/" is a command, any other a message.
Task submit_chat_lines(Game& game, std::vector<std::string> lines) {
    NodeHandle<Game> scene(&game);
    for (const std::string& line : lines) {
        while (true) {
            co_await seconds(1.0);
            Game* g = scene.get();
            if (!g) co_return;
            auto* p = dynamic_cast<Player*>(g->get_local_player());
            // As the chat would: only once the loading screen has gone.
            if (!p || p->is_frozen || g->is_game_frozen) continue;
            if (line.starts_with("/")) {
                p->send_command(line);
            } else {
                p->submit_message(line);
            }
            break;
        }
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

    WindowSettings settings;
    settings.title = "Stratum - " + start.world;
    settings.fullscreen = option_on("full_screen", "off");
    settings.vsync = option_on("v_sync", "on");
    SdlWindow window(settings);
    if (!window.ok()) {
        // Nothing to show and nothing to quit with: end at once rather than
        // run a world nobody can see.
        const bool no_window = window.failure() == SdlWindow::Failure::window;
        print_line(stderr, say(no_window ? "START_NO_WINDOW" : "START_NO_RENDERER", {{"reason", window.failure_reason()}}));
        return 1;
    }
    // The game saves before it ends the run itself.
    window.set_quit_on_close_request(false);
#ifdef STRATUM_PHONE
    window.set_quit_on_back_request(false);
#endif
    // Sound is a comfort: without a device the game runs silent, said once.
    const std::shared_ptr<AudioDevice> audio = SdlAudioBackend::open_device();
    if (audio->is_null()) print_line(stderr, say("START_NO_AUDIO", {{"reason", SdlAudioBackend::last_open_error()}}));

    MainLoop loop;
    SceneSwitcher& scenes = loop.scenes();
    scenes.register_scene(AppScene::game, [&] {
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        services.interface = std::make_unique<ConsoleChatInterface>();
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
        if (start.allow_cheat) game->world_info_dictionary["allow_cheat"] = "on";
        if (!start.chat.empty()) game->start_task(submit_chat_lines(*game, start.chat));
    }

    window.connect_close_request([&] { scenes.close_request(); });
    window.connect_back_request([&] { scenes.back_request(); });
    window.connect_resized([&](int w, int h) { scenes.viewport_resized(w, h); });

    FrameClock clock;
    bool closing = false;
    while (!loop.is_quit_requested() && !window.is_quitting()) {
        // A signal closes the game as the window's close button does: it saves.
        if (CloseSignals::requested() && !closing) {
            closing = true;
            scenes.close_request();
            if (!scenes.current_as<Game>()) loop.request_quit();
            continue;
        }
        window.pump_events();
        loop.run_frame(clock.tick());
        DrawContext& context = window.draw_context();
        const Game* g = scenes.current_as<Game>();
        const float sky = g ? static_cast<float>(g->clock().sky_light()) / 255.0f : 1.0f;
        context.begin_frame(Color(0.45f * sky, 0.70f * sky, 1.0f * sky, 1.0f));
        draw_tree(context, loop.root());
        context.end_frame();
    }
    const Game* g = scenes.current_as<Game>();
    return g && !g->start_failure.empty() ? 1 : 0;
}
