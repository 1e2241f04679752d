// A frame of the game screen's chat: the process pass, the layout and the
// drawing of a chat with a long history and a busy overlay, against one with
// a few lines. The closed panel's history must cost nothing per frame, and
// the overlay draws only the lines of its window (the older ones still alive
// are scrolled above it): 1000 lines of history with 20 on the overlay
// should cost what 10 lines do, within 10 %.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/core/MainLoop.h"
#include "platform/gfx/DrawTree.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/widgets/WidgetTree.h"
#include "ui/ChatLog.h"
#include "ui/Message.h"

using namespace stratum;

namespace {

void chat_frame(benchmark::State& state) {
    const int history = static_cast<int>(state.range(0));
    const int overlay = static_cast<int>(state.range(1));
    MainLoop loop;
    OffscreenDrawContext ctx(1280, 720);
    ChatLog* chat = loop.root().add_child(std::make_unique<ChatLog>());
    // The older lines have faded from the overlay; the newest are still shown.
    for (int i = 0; i < history; ++i) {
        chat->add_line("<Player" + std::to_string(i % 7) + ">  a line of chat number " + std::to_string(i), "white");
        if (history - i > overlay) chat->overlay_line(chat->overlay_count() - 1)->queue_free();
        if (i % 50 == 0) loop.run_frame(1.0 / 60.0);
    }
    loop.run_frame(1.0 / 60.0);
    state.counters["history"] = static_cast<double>(chat->history_count());
    state.counters["overlay"] = static_cast<double>(chat->overlay_count());
    layout_tree(loop.root());
    layout_tree(loop.root());
    int drawn = 0;
    for (std::size_t i = 0; i < chat->overlay_count(); ++i) drawn += chat->overlay_line(i)->culled ? 0 : 1;
    state.counters["drawn"] = drawn;
    for (auto _ : state) {
        loop.run_frame(1.0 / 600.0);  // slow time: the overlay keeps its lines throughout
        layout_tree(loop.root());
        draw_tree(ctx, loop.root());
    }
}

}  // namespace

BENCHMARK(chat_frame)->Args({10, 10})->Args({20, 20})->Args({1000, 10})->Args({1000, 20})->Unit(benchmark::kMicrosecond);
