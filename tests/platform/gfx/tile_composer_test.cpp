// A chunk composed in memory must look as the same chunk drawn tile by tile
// with its light drawn over it, wherever it lands on the screen.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/gfx/TileLayer.h"

namespace stratum {
namespace {

constexpr int kOutW = 1000, kOutH = 700;
constexpr int kChunkPx = 800;

// Opaque tiles, tiles with holes, and tiles with half-transparent pixels (as
// glass and leaves have); every pixel of a tile differs from its neighbours,
// so a stretch that picks another source pixel shows.
Image make_atlas() {
    Image atlas(160, 80);
    for (int y = 0; y < atlas.height; ++y)
        for (int x = 0; x < atlas.width; ++x)
            atlas.set(x, y, {static_cast<std::uint8_t>(x * 7 + 3), static_cast<std::uint8_t>(y * 13 + 1),
                             static_cast<std::uint8_t>((x ^ y) * 11), 255});
    for (int id = 3; id <= 50; id += 3) {
        const int ox = ((id - 1) % 10) * 16, oy = ((id - 1) / 10) * 16;
        for (int i = 0; i < 16; ++i) atlas.set(ox + i, oy + (i * 5) % 16, {0, 0, 0, 0});
        if (id % 2 == 0)
            for (int i = 0; i < 16; ++i) atlas.set(ox + (i * 3) % 16, oy + i, {200, 90, 40, static_cast<std::uint8_t>(40 + i * 12)});
    }
    return atlas;
}

struct World {
    TileLayer back{"back"}, solid{"solid"}, no_reach{"no_reach"};
    std::vector<std::pair<std::array<std::int64_t, 2>, LightOverlay>> lights;
    std::array<const TileLayer*, 3> order() const { return {&back, &solid, &no_reach}; }
};

// Chunks -2..0 across and -1..0 down: borders at negative coordinates.
void fill(World& w, int light_side, const TexturePtr& atlas, const Image& pixels) {
    for (TileLayer* l : {&w.back, &w.solid, &w.no_reach}) l->set_atlas(atlas, 0, &pixels);
    w.back.set_modulate(Color(0.55f, 0.55f, 0.55f, 1));
    for (int cy = -1; cy <= 0; ++cy) {
        for (int cx = -2; cx <= 0; ++cx) {
            std::vector<std::uint16_t> back(256), solid(256), front(256);
            for (int i = 0; i < 256; ++i) {
                back[i] = static_cast<std::uint16_t>(1 + (i * 7 + cx * 3) % 50);
                solid[i] = (i + cy) % 3 == 0 ? 0 : static_cast<std::uint16_t>(1 + (i + cx * 5 + cy) % 50);
                front[i] = i % 11 == 0 ? static_cast<std::uint16_t>(3 + (i % 4) * 6) : 0;
            }
            w.back.set_chunk(cx, cy, back);
            w.solid.set_chunk(cx, cy, solid);
            w.no_reach.set_chunk(cx, cy, front);
            LightOverlay light(light_side, light_side);
            for (int y = 0; y < light_side; ++y)
                for (int x = 0; x < light_side; ++x)
                    light.set_level(x, y, static_cast<std::uint8_t>(20 + (x * 97 + y * 31 + cx * 40) % 236));
            w.lights.push_back({{cx, cy}, std::move(light)});
        }
    }
}

RectF chunk_rect(std::int64_t cx, std::int64_t cy) {
    return {static_cast<float>(cx * kChunkPx), static_cast<float>(cy * kChunkPx), kChunkPx, kChunkPx};
}

const Color kBackdrop(0.3f, 0.5f, 0.9f, 1);

// Tile by tile into a picture of the world, the lights over it, then that
// picture over the backdrop.
Image draw_direct(OffscreenDrawContext& ctx, const World& w, double dx, double dy) {
    ctx.begin_frame(kBackdrop);
    TexturePtr target = ctx.create_render_target(ctx.output_width(), ctx.output_height());
    if (!target || !ctx.begin_target(target, Color(0, 0, 0, 0))) return {};
    ctx.push_transform(dx, dy);
    for (const TileLayer* l : w.order()) l->draw(ctx);
    for (const auto& [pos, light] : w.lights) ctx.draw_light(light, chunk_rect(pos[0], pos[1]));
    ctx.pop_transform();
    ctx.end_target();
    ctx.draw_texture(*target, {0, 0, static_cast<float>(ctx.output_width()), static_cast<float>(ctx.output_height())});
    Image out = ctx.read_pixels();
    ctx.end_frame();
    return out;
}

Image draw_composed(OffscreenDrawContext& ctx, const World& w, double dx, double dy) {
    ctx.begin_frame(kBackdrop);
    ctx.push_transform(dx, dy);
    const auto layers = w.order();
    for (const auto& [pos, light] : w.lights) {
        TexturePtr picture;
        if (!ctx.compose_chunk_picture(picture, layers, pos[0], pos[1], &light)) return {};
        ctx.draw_texture(*picture, chunk_rect(pos[0], pos[1]));
    }
    ctx.pop_transform();
    Image out = ctx.read_pixels();
    ctx.end_frame();
    return out;
}

struct Case {
    std::string name;
    int light_side;
    double dx, dy;  // where the world's origin lands on the screen
};

// The worst channel difference between `out` and the reference, whose pixel
// (x + ox, y + oy) stands for out's (x, y); outside it, the backdrop.
int worst_difference(const Image& out, const Image& ref, int ox, int oy, std::string& where) {
    const Rgba backdrop{77, 128, 230, 255};
    int worst = 0, differ = 0;
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            const Rgba a = out.at(x, y);
            const Rgba b = ref.contains(x + ox, y + oy) ? ref.at(x + ox, y + oy) : backdrop;
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            if (d > 0) ++differ;
            if (d > worst) worst = d, where = std::to_string(x) + "," + std::to_string(y);
        }
    }
    where += " (" + std::to_string(differ) + " pixels differ)";
    return worst;
}

class TileComposerMatch : public ::testing::TestWithParam<Case> {};

// The reference is the direct drawing with every chunk wholly in view. The
// composed chunks give exactly its pixels at any place. The direct drawing
// itself, where a chunk's light crosses the screen's edge, goes through the
// renderer's other stretch (see light_edges_test) and may be off by a few.
TEST_P(TileComposerMatch, SamePixelsAsTileByTile) {
    const Case& c = GetParam();
    OffscreenDrawContext whole(3 * kChunkPx, 2 * kChunkPx);
    OffscreenDrawContext ctx(kOutW, kOutH);
    ASSERT_TRUE(ctx.ok() && whole.ok());
    const Image pixels = make_atlas();
    World w, w_whole;
    fill(w, c.light_side, ctx.create_texture(pixels), pixels);
    fill(w_whole, c.light_side, whole.create_texture(pixels), pixels);
    const Image ref = draw_direct(whole, w_whole, 2 * kChunkPx, kChunkPx);
    const Image composed = draw_composed(ctx, w, c.dx, c.dy);
    const Image direct = draw_direct(ctx, w, c.dx, c.dy);
    ASSERT_FALSE(ref.empty() || composed.empty() || direct.empty());
    const int ox = 2 * kChunkPx - static_cast<int>(c.dx), oy = kChunkPx - static_cast<int>(c.dy);
    std::string where;
    EXPECT_EQ(worst_difference(composed, ref, ox, oy, where), 0) << where;
    EXPECT_LE(worst_difference(direct, ref, ox, oy, where), 3) << where;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileComposerMatch,
    ::testing::Values(Case{"plain_light_all_in_view_edges_cut", 16, 1700, 750},
                      Case{"smooth_light_cut_on_every_side", 128, 1433, 611},
                      Case{"plain_light_one_chunk_corner", 16, 830, 420},
                      Case{"smooth_light_aligned", 128, 1600, 800}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

// A part composed into a picture of the chunk as it was: inside the part the
// pixels of the chunk as it is now, composed whole; outside, the old ones.
// The world changes everywhere (blocks and light), so a part that reads or
// writes a pixel outside its cells, or stretches its light from the wrong
// rows or columns, shows.
struct PartCase {
    std::string name;
    int light_side;
    ChunkRegion region;
};

class TileComposerPart : public ::testing::TestWithParam<PartCase> {};

Image picture_pixels(OffscreenDrawContext& ctx, const TexturePtr& picture) {
    ctx.begin_frame(kBackdrop);
    ctx.draw_texture(*picture, {0, 0, kChunkPx, kChunkPx});
    Image out = ctx.read_pixels();
    ctx.end_frame();
    return out;
}

TEST_P(TileComposerPart, MatchesTheWholeCompositionInsideAndKeepsTheRest) {
    const PartCase& c = GetParam();
    OffscreenDrawContext ctx(kChunkPx, kChunkPx);
    ASSERT_TRUE(ctx.ok());
    const Image pixels = make_atlas();
    const TexturePtr atlas = ctx.create_texture(pixels);
    World before, after;
    fill(before, c.light_side, atlas, pixels);
    fill(after, c.light_side, atlas, pixels);
    // The changed world: other blocks in every layer, other light.
    std::vector<std::uint16_t> solid(256), front(256);
    for (int i = 0; i < 256; ++i) {
        solid[i] = i % 5 == 0 ? 0 : static_cast<std::uint16_t>(1 + (i * 13 + 7) % 50);
        front[i] = i % 7 == 0 ? static_cast<std::uint16_t>(6 + (i % 3) * 9) : 0;
    }
    after.solid.set_chunk(-1, 0, solid);
    after.no_reach.set_chunk(-1, 0, front);
    const auto light_of = [](World& w) -> LightOverlay& {
        for (auto& [pos, light] : w.lights)
            if (pos[0] == -1 && pos[1] == 0) return light;
        return w.lights.front().second;
    };
    LightOverlay& new_light = light_of(after);
    for (int y = 0; y < c.light_side; ++y)
        for (int x = 0; x < c.light_side; ++x) new_light.set_level(x, y, static_cast<std::uint8_t>(255 - (x * 53 + y * 17) % 200));

    TexturePtr old_whole, new_whole, part;
    ChunkCover old_cover{}, new_cover{}, part_cover{};
    ASSERT_TRUE(ctx.compose_chunk_picture(old_whole, before.order(), -1, 0, &light_of(before), &old_cover));
    ASSERT_TRUE(ctx.compose_chunk_picture(new_whole, after.order(), -1, 0, &new_light, &new_cover));
    ASSERT_TRUE(ctx.compose_chunk_picture(part, before.order(), -1, 0, &light_of(before), &part_cover));
    const Texture* kept = part.get();
    ASSERT_TRUE(ctx.compose_chunk_picture(part, after.order(), -1, 0, &new_light, &part_cover, &c.region));
    EXPECT_EQ(part.get(), kept) << "the picture is filled in place";

    const Image was = picture_pixels(ctx, old_whole), now = picture_pixels(ctx, new_whole), got = picture_pixels(ctx, part);
    ASSERT_FALSE(was.empty() || now.empty() || got.empty());
    const int cell = kChunkPx / 16;
    int wrong = 0;
    std::string first;
    for (int y = 0; y < kChunkPx; ++y)
        for (int x = 0; x < kChunkPx; ++x) {
            const bool inside = x / cell >= c.region.x0 && x / cell < c.region.x1 && y / cell >= c.region.y0 &&
                                y / cell < c.region.y1;
            const Rgba want = inside ? now.at(x, y) : was.at(x, y), have = got.at(x, y);
            if (want.r != have.r || want.g != have.g || want.b != have.b || want.a != have.a) {
                if (wrong++ == 0) first = std::to_string(x) + "," + std::to_string(y);
            }
        }
    EXPECT_EQ(wrong, 0) << "first at " << first;
    for (int i = 0; i < 256; ++i) {
        const bool inside = i % 16 >= c.region.x0 && i % 16 < c.region.x1 && i / 16 >= c.region.y0 && i / 16 < c.region.y1;
        EXPECT_EQ(part_cover[static_cast<std::size_t>(i)], (inside ? new_cover : old_cover)[static_cast<std::size_t>(i)])
            << "cell " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TileComposerPart,
    ::testing::Values(PartCase{"one_cell_in_the_corner", 16, {0, 0, 1, 1}},
                      PartCase{"one_cell_at_the_far_corner_smooth", 128, {15, 15, 16, 16}},
                      PartCase{"a_light_change_around_a_cell", 16, {6, 3, 9, 6}},
                      PartCase{"an_odd_block_smooth", 128, {3, 5, 14, 8}},
                      PartCase{"a_column_and_a_row", 128, {7, 0, 8, 16}},
                      PartCase{"a_row", 16, {0, 9, 16, 10}}),
    [](const ::testing::TestParamInfo<PartCase>& info) { return info.param.name; });

}  // namespace
}  // namespace stratum
