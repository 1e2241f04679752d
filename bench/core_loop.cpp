// Cost of the main loop's own work per frame: resuming waiting tasks,
// walking the tree for process(), emitting signals, resolving handles and
// walking the drawing order. Figures are read, never asserted.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/core/DrawOrder.h"
#include "platform/core/MainLoop.h"
#include "platform/core/Node2D.h"
#include "platform/core/Signal.h"
#include "platform/core/Wait.h"

namespace stratum {
namespace {

Task every_frame(int& counter) {
    while (true) {
        co_await next_frame();
        ++counter;
    }
}

Task timed(int& counter) {
    while (true) {
        co_await seconds(0.005);
        ++counter;
    }
}

void BM_FrameWithWaitingTasks(benchmark::State& state) {
    MainLoop loop;
    int counter = 0;
    for (int i = 0; i < state.range(0); ++i) loop.start_task(i % 2 ? every_frame(counter) : timed(counter));
    for (auto _ : state) loop.run_frame(1.0 / 60.0);
    benchmark::DoNotOptimize(counter);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameWithWaitingTasks)->Arg(10)->Arg(1000);

void BM_FrameProcessingNodes(benchmark::State& state) {
    MainLoop loop;
    // A flat world of entities under a few containers, like chunks of a scene.
    for (int c = 0; c < 16; ++c) {
        Node* chunk = loop.root().add_child(std::make_unique<Node2D>("chunk"));
        for (int i = 0; i < state.range(0) / 16; ++i) chunk->add_child(std::make_unique<Node2D>("entity"));
    }
    for (auto _ : state) loop.run_frame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameProcessingNodes)->Arg(160)->Arg(4000);

void BM_DrawOrderWalk(benchmark::State& state) {
    Node root("root");
    for (int c = 0; c < 16; ++c) {
        auto* chunk = root.add_child(std::make_unique<Node2D>("chunk"));
        chunk->z_index = 15 - c;  // one level to sort
        for (int i = 0; i < state.range(0) / 16; ++i) chunk->add_child(std::make_unique<Node2D>("entity"));
    }
    int visited = 0;
    for (auto _ : state) {
        visit_draw_order(root, [&](Node2D&, const Transform2D&, const Color&) { ++visited; });
    }
    benchmark::DoNotOptimize(visited);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_DrawOrderWalk)->Arg(4000);

void BM_SignalEmit(benchmark::State& state) {
    Signal<int> sig;
    int sum = 0;
    for (int i = 0; i < state.range(0); ++i) sig.connect([&](int v) { sum += v; });
    for (auto _ : state) sig.emit(1);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SignalEmit)->Arg(1)->Arg(100);

void BM_HandleResolve(benchmark::State& state) {
    Node2D node("n");
    NodeHandle<Node2D> h(&node);
    for (auto _ : state) benchmark::DoNotOptimize(h.get());
}
BENCHMARK(BM_HandleResolve);

}  // namespace
}  // namespace stratum
