// The dedicated server: the same code with the null window, audio and input
// backends. It hosts the world "world" of its data folder:
//   stratum-server [--data-dir DIR]
// SIGINT and SIGTERM close it: the world and the players are saved first.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>

#include "entities/EntityKindFactory.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

using namespace stratum;

namespace {

std::atomic<bool> close_requested{false};

extern "C" void on_close_signal(int) { close_requested.store(true); }

// The server's console lines: "[hh:mm:ss INFO]: ...".
void log_line(const std::string& text) {
    std::printf("[%s INFO]: %s\n", static_load().get_time_string(false).c_str(), text.c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--data-dir" && i + 1 < argc) {
            set_data_dir_override(argv[++i]);
        } else {
            std::fprintf(stderr, "usage: stratum-server [--data-dir DIR]\n");
            return 2;
        }
    }
    std::signal(SIGINT, on_close_signal);
    std::signal(SIGTERM, on_close_signal);

    StaticLoad& sl = static_load();
    sl.console = log_line;
    sl.start_up(true);
    if (sl.world_store().prepare_dedicated_server()) {
        log_line("Created the world \"world\" in " + data_dir() + "/worlds");
        std::this_thread::sleep_for(std::chrono::seconds(1));
    }

    MainLoop loop;
    SceneSwitcher& scenes = loop.scenes();
    scenes.change_scene([&] {
        sl.run().is_in_game = true;
        GameServices services;
        services.entity_factory = std::make_unique<EntityKindFactory>();
        return std::make_unique<Game>(std::move(services));
    });
    const Game* game = scenes.current_as<Game>();
    if (!game || !game->start_failure.empty()) {
        log_line("The world could not be started: " + (game ? game->start_failure : std::string("no scene")));
        return 1;
    }
    log_line("Hosting the world \"world\" from " + sl.run().world_path);

    // A steady 60 frames a second, sleeping between frames, so an idle server
    // uses next to no processor time.
    using clock = std::chrono::steady_clock;
    constexpr auto frame = std::chrono::microseconds(1'000'000 / 60);
    auto next = clock::now();
    auto last = next;
    bool closing = false;
    bool last_save_failed = false;
    while (!loop.is_quit_requested()) {
        if (close_requested.load() && !closing) {
            closing = true;
            log_line("Saving the world before closing");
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
        // Never "closed" as if all were well: the world on disk is older.
        std::fprintf(stderr, "[%s ERROR]: The world could not be saved (full or read-only disk?); its last saved files stay whole\n",
                     static_load().get_time_string(false).c_str());
        return 1;
    }
    log_line("Server closed");
    return 0;
}
