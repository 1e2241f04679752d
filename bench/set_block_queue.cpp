// How many set-block requests a second the queue gets through: arbitration
// alone, and whole batches applied in a scene (placing and breaking a field
// of blocks with their sounds, neighbour rules, drops and light jobs).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BenchWorld.h"
#include "game/SetBlockArbiter.h"
#include "game/SetBlockRequest.h"

namespace stratum {
namespace {

void BM_Arbitrate(benchmark::State& state) {
    const auto n = static_cast<std::int64_t>(state.range(0));
    std::vector<SetBlockRequest> batch;
    for (std::int64_t i = 0; i < n; ++i) {
        SetBlockRequest r;
        r.time = i;
        // Every fourth request contests a cell claimed before it.
        r.requester = i % 8 == 3 ? SetBlockRequest::DESTROY : "player";
        r.cell = i % 4 == 3 ? GridPos{(i - 1) % 64, (i - 1) / 64} : GridPos{i % 64, i / 64};
        batch.push_back(r);
    }
    const GridPos protection{16, -1};
    auto refused = [&](const SetBlockRequest& r) { return SetBlockArbiter::is_protected(r.cell, protection) && r.cell.y == 0; };
    auto block_at = [](GridPos, BlockLayer) { return std::int64_t{0}; };
    for (auto _ : state) {
        auto out = SetBlockArbiter::arbitrate(batch, refused, block_at);
        benchmark::DoNotOptimize(out);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Arbitrate)->Arg(256)->Arg(4096);

void BM_ApplyBatches(benchmark::State& state) {
    bench::BenchWorld world;
    Game* game = world.game;
    StaticLoad& sl = static_load();
    world.load_chunks({0, 0}, {3, 3}, true);
    PlayerEntity* p = game->players->add_child(std::make_unique<Player>());
    p->set_name("1");
    p->item_bar_names.assign(36, "DIRT");
    p->item_bar_amounts.assign(36, 64);
    p->in_hand_item_name = "DIRT";
    game->entities().add(*p);
    game->player = NodeHandle<PlayerEntity>(p);

    const std::int64_t dirt = sl.get_block_id_by_name("DIRT");
    const std::int64_t stone = sl.get_block_id_by_name("STONE");
    // A stone floor at row 63; the field of cells above it is filled and emptied.
    for (std::int64_t x = 0; x < 64; ++x) game->set_block({x, 63}, stone, BlockLayer::solid, true);
    const auto n = static_cast<std::int64_t>(state.range(0));
    auto queue = [&](std::int64_t id) {
        for (std::int64_t i = 0; i < n; ++i) {
            SetBlockRequest r;
            r.time = i;
            r.requester = p->uuid;
            r.block_id = id;
            r.cell = {i % 64, 62 - i / 64};
            r.is_to_sync = true;
            game->append_set_block_request(r);
        }
    };
    for (auto _ : state) {
        p->item_bar_amounts[0] = 1 << 30;
        queue(dirt);
        game->process_set_block_pass();
        queue(0);
        game->process_set_block_pass();
        // The breaks queue nothing further here; the light jobs are left to the light.
        game->light().jobs().clear();
        game->set_block_queue().clear();
    }
    state.SetItemsProcessed(state.iterations() * 2 * n);
}
BENCHMARK(BM_ApplyBatches)->Arg(64)->Arg(1024);

}  // namespace
}  // namespace stratum
