// The dedicated server: the same code with the null window, audio and input
// backends, and none of SDL linked. It runs the world "world" of its data folder:
//   stratum-server [--data-dir DIR] [--help] [--version]
// SIGINT, SIGTERM and SIGHUP close it: the world and the players are saved
// first. Every console line also goes to local_server/logs/<yyyy-mm-dd>.txt.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "entities/EntityKindFactory.h"
#include "game/Game.h"
#include "platform/core/CloseSignals.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "world/ProgramFlags.h"
#include "world/ServerConsole.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

constexpr const char* kUsage =
    "usage: stratum-server [--data-dir DIR] [--help] [--version]\n"
    "Runs the world \"world\" of the data folder (created when missing) without a window.\n"
    "  --data-dir DIR  the data folder (default $STRATUM_DATA_DIR, else ~/.local/share/stratum)\n"
    "  --help          this text\n"
    "  --version       the version\n"
    "Ctrl+C, SIGTERM and SIGHUP save the world and end the server; the console lines\n"
    "are also written to <data folder>/local_server/logs/<yyyy-mm-dd>.txt.\n";

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help") {
            std::fputs(kUsage, stdout);
            return 0;
        }
        if (flag == "--version") {
            std::printf("%s\n", ProgramFlags::version_line("stratum").c_str());
            return 0;
        }
        if (flag == "--data-dir" && i + 1 < argc) {
            std::string error;
            const auto folder = ProgramFlags::data_dir(argv[++i], error);
            if (!folder) {
                std::fprintf(stderr, "stratum-server: %s\n%s", error.c_str(), kUsage);
                return 2;
            }
            set_data_dir_override(*folder);
        } else {
            std::fprintf(stderr, "stratum-server: %s\n%s",
                         flag == "--data-dir" ? "--data-dir needs a value" : ("unknown argument " + flag).c_str(), kUsage);
            return 2;
        }
    }
    CloseSignals::install("Still saving the world; the server ends once the save is done");

    StaticLoad& sl = static_load();
    ServerConsole console(data_dir() + "/" + StaticLoad::server_log_path);
    sl.console = [&console](ConsoleLevel level, const std::string& line) { console.write(level, line); };
    sl.start_up(true);
    // The server has no options file of its own; a language chosen in the
    // game's file still speaks for the lines the game's code prints.
    sl.options_store().apply_file_language();
    console.info("Starting stratum-server " + ProgramFlags::version() + " in " + data_dir());
    if (sl.world_store().prepare_dedicated_server()) {
        console.info("Created the world \"world\" in " + data_dir() + "/worlds");
    }

    MainLoop loop;
    SceneSwitcher& scenes = loop.scenes();
    // The game scene directly: the world loading screen lives with the menus,
    // which the server does not link (they bring the window and input libraries).
    scenes.change_scene([&] {
        sl.run().is_in_game = true;
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        return std::make_unique<Game>(std::move(services));
    });
    const Game* game = scenes.current_as<Game>();
    if (!game || !game->start_failure.empty()) {
        console.error("The world could not be started: " + (game ? game->start_failure : std::string("no scene")));
        return 1;
    }
    // Until the network exists nobody can join: say what runs, not "hosting".
    console.info("The world \"world\" is running from " + sl.run().world_path + " (no network yet: nobody can join)");

    // A steady 60 frames a second, sleeping between frames, so an idle server
    // uses next to no processor time.
    using clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(1'000'000 / 60);
    auto next = clock::now();
    auto last = next;
    bool last_save_failed = false;
    while (!loop.is_quit_requested()) {
        if (CloseSignals::requested()) {
            console.info(std::string("Saving the world before closing (") + CloseSignals::name(CloseSignals::first_signal()) + ")");
            if (Game* g = scenes.current_as<Game>()) {
                g->close_request();
                last_save_failed = g->last_save_failed;
            } else {
                loop.request_quit();
            }
            break;
        }
        const auto now = clock::now();
        const double dt = std::min(std::chrono::duration<double>(now - last).count(), 0.1);
        last = now;
        loop.run_frame(dt);
        next += frame;
        if (next < clock::now()) next = clock::now();  // behind: no burst of frames to catch up
        std::this_thread::sleep_until(next);
    }
    if (last_save_failed) {
        // Never "stopped" as if all were well: the world on disk is older.
        console.error("The world could not be saved (full or read-only disk?); its last saved files stay whole");
        return 1;
    }
    console.info("Server stopped");
    return 0;
}
