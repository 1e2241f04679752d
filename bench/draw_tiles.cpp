// The cost of one world frame on the software renderer: a 1920 x 1080 screen
// of 50-pixel blocks on three tile layers, with the chunks' light drawn over it.
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/gfx/TileLayer.h"

namespace {

using namespace stratum;

constexpr int kScreenW = 1920, kScreenH = 1080;
constexpr int kChunkPx = 800;

Image make_atlas() {
    Image atlas(160, 80);
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
            atlas.set(x, y, {static_cast<std::uint8_t>(x * 7), static_cast<std::uint8_t>(y * 5),
                             static_cast<std::uint8_t>((x ^ y) * 3), 255});
    // Every third tile has see-through pixels, as leaves and glass do.
    for (int id = 3; id <= 50; id += 3)
        atlas.set(((id - 1) % 10) * 16 + 5, ((id - 1) / 10) * 16 + 5, {0, 0, 0, 0});
    return atlas;
}

// state.range(0): light cells per chunk side (16 plain, 128 smoothed).
void BM_DrawTileScreen(benchmark::State& state) {
    const int light_side = static_cast<int>(state.range(0));
    OffscreenDrawContext ctx(kScreenW, kScreenH);
    if (!ctx.ok()) {
        state.SkipWithError("no software renderer");
        return;
    }
    const Image pixels = make_atlas();
    const TexturePtr atlas = ctx.create_texture(pixels);
    TileLayer back("back"), no_reach("no_reach"), solid("solid");
    back.set_modulate(Color(0.393f, 0.393f, 0.393f, 1));
    for (TileLayer* layer : {&back, &no_reach, &solid}) layer->set_atlas(atlas, 0, &pixels);

    // Chunks -1..3 across and -1..2 down cover the view with room to spare;
    // every cell of every layer is filled, the worst case.
    std::vector<LightOverlay> lights;
    std::vector<RectF> light_rects;
    for (int cy = -1; cy <= 2; ++cy) {
        for (int cx = -1; cx <= 3; ++cx) {
            std::vector<std::uint8_t> ids(256);
            for (int i = 0; i < 256; ++i) ids[i] = static_cast<std::uint8_t>(1 + (i + cx * 3 + cy * 5) % 43);
            back.set_chunk(cx, cy, ids);
            no_reach.set_chunk(cx, cy, ids);
            solid.set_chunk(cx, cy, ids);
            std::vector<std::uint8_t> levels(static_cast<std::size_t>(light_side) * light_side);
            for (std::size_t i = 0; i < levels.size(); ++i) levels[i] = static_cast<std::uint8_t>(48 + i % 200);
            LightOverlay light;
            light.assign(light_side, light_side, levels);
            lights.push_back(std::move(light));
            light_rects.push_back({static_cast<float>(cx * kChunkPx), static_cast<float>(cy * kChunkPx),
                                   static_cast<float>(kChunkPx), static_cast<float>(kChunkPx)});
        }
    }

    for (auto _ : state) {
        ctx.begin_frame(Color(0.44f, 0.7f, 1.0f, 1));
        ctx.push_transform(-137, -61);  // a camera that is not aligned to the blocks
        back.draw(ctx);
        no_reach.draw(ctx);
        solid.draw(ctx);
        for (std::size_t i = 0; i < lights.size(); ++i) ctx.draw_light(lights[i], light_rects[i]);
        ctx.pop_transform();
        ctx.end_frame();
    }
    // 39 x 22 cells reach the screen on each of the three layers.
    state.counters["tiles_per_frame"] = 3.0 * 39 * 22;
    state.counters["frames_per_s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DrawTileScreen)->Arg(16)->Arg(128)->Unit(benchmark::kMillisecond);

// One changed chunk composed again with its light and uploaded: the cost of a
// set-block or a relight on screen (target: under 1 ms).
void BM_ComposeChunkPicture(benchmark::State& state) {
    const int light_side = static_cast<int>(state.range(0));
    OffscreenDrawContext ctx(kChunkPx, kChunkPx);
    const Image pixels = make_atlas();
    const TexturePtr atlas = ctx.create_texture(pixels);
    TileLayer back("back"), no_reach("no_reach"), solid("solid");
    back.set_modulate(Color(0.55f, 0.55f, 0.55f, 1));
    for (TileLayer* layer : {&back, &no_reach, &solid}) layer->set_atlas(atlas, 0, &pixels);
    std::vector<std::uint8_t> ids(256), few(256);
    for (int i = 0; i < 256; ++i) ids[i] = static_cast<std::uint8_t>(1 + i % 43);
    for (int i = 0; i < 256; i += 9) few[i] = static_cast<std::uint8_t>(3 + i % 30);
    back.set_chunk(0, 0, ids);
    solid.set_chunk(0, 0, ids);
    no_reach.set_chunk(0, 0, few);
    LightOverlay light(light_side, light_side, 180);
    const std::array<const TileLayer*, 3> layers = {&back, &solid, &no_reach};
    TexturePtr picture;
    std::uint8_t level = 0;
    for (auto _ : state) {
        light.set_level(3, 3, level++);
        if (!ctx.compose_chunk_picture(picture, layers, 0, 0, &light)) {
            state.SkipWithError("cannot compose");
            return;
        }
    }
}
BENCHMARK(BM_ComposeChunkPicture)->Arg(16)->Arg(128)->Unit(benchmark::kMicrosecond);

// A light image that changes every frame (a chunk relit) pays for its upload.
void BM_LightUpload(benchmark::State& state) {
    OffscreenDrawContext ctx(kChunkPx, kChunkPx);
    LightOverlay light(128, 128, 200);
    std::uint8_t level = 0;
    for (auto _ : state) {
        light.set_level(5, 5, level++);
        ctx.draw_light(light, {0, 0, static_cast<float>(kChunkPx), static_cast<float>(kChunkPx)});
    }
}
BENCHMARK(BM_LightUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
