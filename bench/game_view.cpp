// The cost of a full game view on the offscreen software renderer (the sky,
// the three block layers with their light, 20 sprites) against the cost of
// pushing one plain frame of the same size to the screen (a memcpy, a
// texture upload, one copy and the present), measured in the same run.
// Targets here: the view within 2x of the plain frame at 1280 x 720 and
// 1920 x 1080; a sky-light change over every loaded chunk with no frame over
// 8 ms at 1080p. Figures are read, never asserted.
//
// The pictures come from the packaged assets (run from a build that made
// them, or point STRATUM_ASSETS_DIR at one); without a tile atlas the bench
// says so and stops.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "game/ChunkLight.h"
#include "game/ChunkPictures.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "platform/core/MainLoop.h"
#include "platform/gfx/DrawTree.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class QuietGame : public Game {
public:
    using Game::Game;

protected:
    void ready() override {}
};

// A being drawn at its own size, tinted by the light of its cell.
class Sprite : public Node2D {
public:
    Sprite(const Game& game, TexturePtr picture) : Node2D("Sprite"), game_(&game), picture_(std::move(picture)) {}
    void draw(DrawContext& context) override {
        context.draw_sprite(*picture_, 0, 0, game_->light_tint_at(position + Vector2{16, 32}));
    }

private:
    const Game* game_;
    TexturePtr picture_;
};

// A surface world 6 chunks wide and 4 deep, lit, with the camera on a point
// that is not on a block's edge.
struct View {
    std::unique_ptr<MainLoop> loop = std::make_unique<MainLoop>();
    std::unique_ptr<OffscreenDrawContext> ctx;
    Game* game = nullptr;
    bool ok = false;

    View(int w, int h) {
        StaticLoad& sl = static_load();
        sl.console = [](const std::string&) {};
        sl.load_data_tables(asset_path("Data"));
        sl.run().is_in_game = true;
        ctx = std::make_unique<OffscreenDrawContext>(w, h);
        game = loop->root().add_child(std::make_unique<QuietGame>());
        sl.run().update_game_node(game);
        game->set_draw_context(ctx.get());
        game->viewport_width = w;
        game->viewport_height = h;
        game->update_resource_pack();
        if (!ctx->ok() || !game->has_tile_atlas()) return;
        const auto id = [&](const char* name) { return sl.get_block_id_by_name(name); };
        for (std::int64_t cy = -2; cy <= 1; ++cy) {
            for (std::int64_t cx = -3; cx <= 2; ++cx) {
                ChunkBlocks blocks;
                for (int y = 0; y < 16; ++y) {
                    for (int x = 0; x < 16; ++x) {
                        const std::int64_t wy = cy * 16 + y;
                        const bool cave = (x * 7 + y * 3 + cx) % 11 == 0;
                        blocks.blocks[y][x] = wy < -6 ? 0 : wy == -6 ? id("GRASS_BLOCK") : wy < 0 ? id("DIRT") : cave ? 0 : id("STONE");
                        blocks.back_blocks[y][x] = wy < -5 ? 0 : id(wy < 0 ? "DIRT" : "STONE");
                        if (wy == -7 && x % 5 == 0) blocks.no_reach_blocks[y][x] = id("LEAVES");
                    }
                }
                game->set_chunk({cx, cy}, blocks);
            }
        }
        for (std::int64_t cx = -3; cx <= 2; ++cx) {
            LoadedChunk::SkyRow row;
            row.fill(255);
            game->chunks().set_sky_row({cx, -2}, row);
        }
        for (const GridPos pos : game->chunks().positions()) {
            auto* light = game->lights->add_child(std::make_unique<ChunkLight>(*game, pos));
            light->init(LightJob::relight);
        }
        settle();
        Image person(32, 64, Rgba{180, 120, 90, 255});
        const TexturePtr picture = ctx->create_texture(person);
        for (int i = 0; i < 20; ++i) {
            auto* s = game->players->add_child(std::make_unique<Sprite>(*game, picture));
            s->position = {-900.0 + i * 90.0, -364.0 - (i % 3) * 40.0};
        }
        game->camera_position = {-137.0, -311.0};
        loop->run_frame(kFrame);
        // The first frame in a world composes every chunk in view at once.
        frame();
        ok = true;
    }
    ~View() {
        loop.reset();
        ctx.reset();
        static_load().run().game = nullptr;
    }
    void settle() {
        for (int i = 0; i < 400 && !(game->light().jobs().empty() && game->light().repeated_jobs().empty()); ++i)
            loop->run_frame(kFrame);
    }
    void frame() {
        ctx->begin_frame(game->sky->backdrop);
        draw_tree(*ctx, loop->root());
        ctx->end_frame();
    }
};

// memcpy of a frame, its upload into a streaming texture, one copy, the present.
double plain_frame_ms(OffscreenDrawContext& ctx, int w, int h, int rounds) {
    SDL_Renderer* r = ctx.renderer();
    SDL_Texture* t = SDL_CreateTexture(r, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    std::vector<std::uint32_t> frame(static_cast<std::size_t>(w) * h, 0xFF336699u), upload(frame.size());
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < rounds; ++i) {
        frame[static_cast<std::size_t>(i) % frame.size()] ^= 1u;
        std::memcpy(upload.data(), frame.data(), frame.size() * 4);
        SDL_UpdateTexture(t, nullptr, upload.data(), w * 4);
        SDL_RenderCopy(r, t, nullptr, nullptr);
        SDL_RenderPresent(r);
    }
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    SDL_DestroyTexture(t);
    return ms / rounds;
}

// state.range(2): 1 with the chunk pictures, 0 drawing the world directly.
void BM_GameView(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    View view(w, h);
    if (!view.ok) {
        state.SkipWithError("no tile atlas (run from a build with generated assets or set STRATUM_ASSETS_DIR)");
        return;
    }
    view.game->set_chunk_pictures_allowed(state.range(2) != 0);
    view.game->sky->cache_enabled = state.range(2) != 0;
    view.frame();
    const double plain = plain_frame_ms(*view.ctx, w, h, 60);
    double total = 0, longest = 0;
    for (auto _ : state) {
        // The clouds drift as they do at 60 frames a second, so the frames
        // that draw the kept sky again are counted in.
        view.game->sky->process(kFrame);
        const auto start = std::chrono::steady_clock::now();
        view.frame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        total += ms;
        longest = std::max(longest, ms);
    }
    const double per = total / static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["plain_frame_ms"] = plain;
    state.counters["view_ms"] = per;
    state.counters["longest_view_ms"] = longest;
    state.counters["ratio"] = per / plain;
}
BENCHMARK(BM_GameView)
    ->Args({1280, 720, 1})
    ->Args({1920, 1080, 1})
    ->Args({1920, 1080, 0})
    ->Unit(benchmark::kMillisecond);

// Where a game view's time goes: the frame's clear and present alone, the
// sky (kept, and drawn again after it moved by a pixel), the world, its
// chunk pictures and the 20 sprites, each drawn on its own in a frame (so
// each part's figure includes neither the others nor the frame's fixed cost).
void BM_GameViewParts(benchmark::State& state) {
    const int w = static_cast<int>(state.range(0)), h = static_cast<int>(state.range(1));
    View view(w, h);
    if (!view.ok) {
        state.SkipWithError("no tile atlas");
        return;
    }
    view.frame();
    const auto ms_of = [&](const std::function<void()>& part) {
        constexpr int rounds = 40;
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) {
            view.ctx->begin_frame(view.game->sky->backdrop);
            part();
            view.ctx->end_frame();
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() / rounds;
    };
    Game& g = *view.game;
    double empty = 0, sky = 0, clouds = 0, world = 0, pictures = 0, sprites = 0, whole = 0;
    double tint_day = 0, tint_night = 0, tint_night_no_clouds = 0;
    for (auto _ : state) {
        empty = ms_of([] {});
        sky = ms_of([&] { draw_tree(*view.ctx, *g.sky); }) - empty;
        // A frame whose sky moved by a pixel: the kept picture drawn again.
        clouds = ms_of([&] {
            g.sky->cloud_offset += 1.0;
            draw_tree(*view.ctx, *g.sky);
        }) - empty;
        world = ms_of([&] { draw_tree(*view.ctx, *g.world); }) - empty;
        // A frame whose tint changed, by day and by night (the stars over it).
        const Color tint = g.sky->sky_tint;
        const double stars = g.sky->star_opacity;
        float shade = 1.0f;
        const auto tinted = [&] {
            shade = shade > 0.5f ? shade - 0.01f : 1.0f;
            g.sky->sky_tint = Color(shade, shade, shade, 1.0f);
            draw_tree(*view.ctx, *g.sky);
        };
        g.sky->star_opacity = 0;
        tint_day = ms_of(tinted) - empty;
        g.sky->star_opacity = 0.8;
        tint_night = ms_of(tinted) - empty;
        const double cloud = g.sky->cloud_opacity;
        g.sky->cloud_opacity = 0;
        tint_night_no_clouds = ms_of(tinted) - empty;
        g.sky->cloud_opacity = cloud;
        g.sky->sky_tint = tint;
        g.sky->star_opacity = stars;
        pictures = ms_of([&] { draw_tree(*view.ctx, *g.chunk_pictures); }) - empty;
        sprites = ms_of([&] { draw_tree(*view.ctx, *g.players); }) - empty;
        whole = ms_of([&] { draw_tree(*view.ctx, view.loop->root()); });
    }
    state.counters["frame_clear_present_ms"] = empty;
    state.counters["sky_ms"] = sky;
    state.counters["sky_redrawn_ms"] = clouds;
    state.counters["sky_tint_day_ms"] = tint_day;
    state.counters["sky_tint_night_ms"] = tint_night;
    state.counters["sky_tint_night_no_clouds_ms"] = tint_night_no_clouds;
    state.counters["world_ms"] = world;
    state.counters["chunk_pictures_ms"] = pictures;
    state.counters["sprites_ms"] = sprites;
    state.counters["whole_view_ms"] = whole;
}
BENCHMARK(BM_GameViewParts)->Args({1280, 720})->Args({1920, 1080})->Iterations(3)->Unit(benchmark::kMillisecond);

// Dusk to night and back: every loaded chunk relit and its picture redrawn,
// spread over frames. Reports the longest frame (the scene's frame and its
// drawing).
void BM_SkyLightChange(benchmark::State& state) {
    View view(1920, 1080);
    if (!view.ok) {
        state.SkipWithError("no tile atlas");
        return;
    }
    // The scene's light task, which the quiet scene does not start: it runs
    // the relight jobs of the change, one a frame.
    view.game->light_thread.start(view.loop->scheduler(), view.game->process_light(), view.game->get_id());
    double longest = 0, longest_scene = 0, longest_drawing = 0;
    int most_redraws = 0, frames = 0, total_redraws = 0;
    bool night = false;
    const auto ms_since = [](auto start) {
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : state) {
        night = !night;
        view.game->set_tick_timer(night ? 22000 : 9000);
        // Until the jobs are done and every picture in view and near it is drawn again.
        for (int i = 0; i < 600 && (i < 3 || !(view.game->light().jobs().empty() && view.game->light().repeated_jobs().empty()) ||
                                    view.game->chunk_pictures->composed_last_frame() > 0);
             ++i) {
            const auto start = std::chrono::steady_clock::now();
            view.loop->run_frame(kFrame);
            view.game->sky->process(kFrame);
            const double scene = ms_since(start);
            const auto drawn = std::chrono::steady_clock::now();
            view.frame();
            const double drawing = ms_since(drawn);
            longest = std::max(longest, scene + drawing);
            longest_scene = std::max(longest_scene, scene);
            longest_drawing = std::max(longest_drawing, drawing);
            most_redraws = std::max(most_redraws, view.game->chunk_pictures->composed_last_frame());
            total_redraws += view.game->chunk_pictures->composed_last_frame();
            if (std::getenv("STRATUM_BENCH_TRACE") && drawing > 4.0)
                std::fprintf(stderr, "frame %d: drawing %.2f ms, %d redraws\n", i, drawing,
                             view.game->chunk_pictures->composed_last_frame());
            ++frames;
        }
    }
    state.counters["frames"] = frames;
    state.counters["redraws"] = total_redraws;
    state.counters["longest_frame_ms"] = longest;
    // The scene's frame alone (the light jobs) and the drawing alone (the pictures redrawn).
    state.counters["longest_scene_ms"] = longest_scene;
    state.counters["longest_drawing_ms"] = longest_drawing;
    state.counters["most_redraws_in_a_frame"] = most_redraws;
}
BENCHMARK(BM_SkyLightChange)->Iterations(4)->Unit(benchmark::kMillisecond);

// One chunk in view changed and shown: its picture redrawn with its light.
void BM_ChangedChunkFrame(benchmark::State& state) {
    View view(1920, 1080);
    if (!view.ok) {
        state.SkipWithError("no tile atlas");
        return;
    }
    const std::int64_t stone = static_load().get_block_id_by_name("STONE");
    int i = 0;
    double total = 0, redraws = 0;
    for (auto _ : state) {
        const GridPos cell{-5 + (i % 4), -8};
        const int id = (i % 2) ? static_cast<int>(stone) : 0;
        ++i;
        view.game->blocks().set(cell, BlockLayer::solid, id, false);
        const auto start = std::chrono::steady_clock::now();
        view.frame();
        total += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        redraws += view.game->chunk_pictures->composed_last_frame();
    }
    // The same frames with nothing changed, so the redraw's own cost shows.
    double still = 0;
    constexpr int still_rounds = 50;
    for (int k = 0; k < still_rounds; ++k) {
        const auto start = std::chrono::steady_clock::now();
        view.frame();
        still += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["frame_ms"] = total / static_cast<double>(state.iterations());
    state.counters["unchanged_frame_ms"] = still / still_rounds;
    state.counters["redraw_ms"] = total / static_cast<double>(state.iterations()) - still / still_rounds;
    state.counters["redraws_per_frame"] = redraws / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ChangedChunkFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stratum
