// The worker tasks that run beside the frame sequence, and their start per
// role. Each is a coroutine owned by the scene: a timed wait ends at the first
// frame at or after its expiry, so no task resumes more than once a frame; the
// tick clock keeps 20 ticks a second by its own due times (TickPacer).
#include <algorithm>
#include <cmath>
#include <string_view>

#include "game/Game.h"
#include "game/TickPacer.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Wait.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

bool in_game() { return static_load().run().is_in_game; }

}  // namespace

void Game::start_worker_tasks(Role role) {
    MainLoop* loop = get_loop();
    if (!loop) return;
    const auto& scheduler = loop->scheduler();
    auto start = [&](const char* name, TaskGroup& group, Task task) {
        started_tasks.emplace_back(name);
        group.start(scheduler, std::move(task), get_id());
    };
    auto item = [&] { start("process_item", item_thread, process_item()); };
    auto tick = [&] { start("process_tick_cycle", tick_cycle_thread, process_tick_cycle()); };
    auto dispatch = [&] { start("process_dispatch", dispatch_thread, process_dispatch()); };
    auto set_block = [&] { start("process_set_block", set_block_thread, process_set_block()); };
    auto light = [&] { start("process_light", light_thread, process_light()); };
    auto refresh = [&] { start("process_refresh", refresh_thread, process_refresh()); };
    auto spawn = [&] { start("process_entity_spawn", entity_spawn_thread, process_entity_spawn()); };
    auto expiry = [&] {
        start("process_remove_outdated_chunks", remove_chunks_thread, process_remove_outdated_chunks());
    };
    switch (role) {
        case Role::single:
            item(), tick(), dispatch(), set_block(), light(), refresh(), spawn(), expiry();
            break;
        case Role::client:
            // The host merges items and spawns mobs for everyone.
            set_block(), light(), tick(), dispatch(), refresh(), expiry();
            break;
        case Role::dedicated_server:
            // No interface to refresh.
            item(), tick(), dispatch(), light(), set_block(), spawn(), expiry();
            break;
    }
}

Task Game::process_item() {
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        merge_items();
    }
}

Task Game::process_tick_cycle() {
    // Runs for as long as the scene exists. Each tick is due a tick length
    // after the previous one was due, so the rate holds at any frame rate.
    auto now = [this] { return get_loop() ? get_loop()->scheduler()->game_time() : 0.0; };
    TickPacer pacer(StaticLoad::spt);
    pacer.start(now());
    while (true) {
        co_await seconds(std::max(0.0, pacer.next_due() - now()));
        for (std::int64_t n = pacer.take_due(now()); n > 0; --n) tick_once();
    }
}

Task Game::process_dispatch() {
    while (in_game()) {
        co_await seconds(StaticLoad::DISPATCH_DELTA_TIME);
        if (!in_game()) break;
        dispatch_all_entity_state_dict();
        dispatch_set_block_state_dict();
    }
}

Task Game::process_set_block() {
    while (in_game()) {
        co_await next_frame();
        if (!in_game()) break;
        process_set_block_pass();
    }
}

Task Game::process_entity_spawn() { co_await mob_service().process_entity_spawn(*this); }

Task Game::process_remove_outdated_chunks() {
    while (true) {
        co_await next_frame();
        for (auto& [pos, chunk] : chunks_)
            if (is_chunk_in_kept_range(pos)) chunk.expiry = StaticLoad::CHUNK_FREE_TIME;
        double dt = get_loop() ? get_loop()->frame_delta() : 0.0;
        const std::vector<GridPos> expired = chunks_.count_down(dt);
        for (const GridPos pos : expired) {
            for (int i = 0; i < CHUNK_STEP_FRAMES; ++i) {
                co_await next_frame();
                dt = get_loop() ? get_loop()->frame_delta() : 0.0;
                chunks_.count_down(dt);
            }
            if (!chunks_.contains(pos)) continue;
            // A player may have come back (a teleport there and back) during
            // the wait: freeing the chunk now would leave it standing over
            // nothing. It is kept and counts down again once it is left.
            if (is_chunk_in_kept_range(pos)) {
                chunks_.set_expiry(pos, StaticLoad::CHUNK_FREE_TIME);
                continue;
            }
            if (is_authority() && !save_chunk(pos)) {
                // Freeing it now would lose it: it stays loaded and marked,
                // and the next expiry (or save) tries again.
                if (LoadedChunk* chunk = chunks_.find(pos)) chunk->record.is_to_save = true;
                chunks_.set_expiry(pos, StaticLoad::CHUNK_FREE_TIME);
                static_load().print_console("ERROR: chunk file " + chunk_file_path(pos) +
                                            " could not be written; the chunk stays loaded");
                continue;
            }
            free_chunk(pos);
        }
    }
}

// ---- passes whose rules come with the items; they keep the task's rhythm
// until those arrive ----

void Game::merge_items() {
    if (item_to_combine.empty()) return;
    // A stack absorbed in this pass is followed to the stack that took it,
    // so a chain of touching stacks ends as one and none merges twice.
    auto live_item = [](const Entity* e) {
        return e && !e->get_is_freed() && e->entity_type == std::string_view("item");
    };
    for (const ItemMergeList::Claim& c : item_to_combine.take_in_uuid_order()) {
        Entity* a = item_to_combine.survivor(c.by.get());
        Entity* b = item_to_combine.survivor(c.taken.get());
        if (a == b || !live_item(a) || !live_item(b)) continue;
        a->combine_with(*b);
        if (is_host())
            network().rpc_entity_func_by_uuid(a->uuid, "combine_item", Value::array({b->uuid}),
                                              Value::array({MultiplayerService::HOST_PEER_ID}), false);
        if (!live_item(b)) item_to_combine.note_absorbed(*b, *a);
    }
}


}  // namespace stratum
