// The world drawn as one picture per chunk must show what the direct drawing
// (each layer tile by tile, the chunk lights in a pass of their own, the sky
// stretched and tinted every frame) shows, after every kind of change.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "LightFixture.h"
#include "game/BreakOverlays.h"
#include "game/ChunkLight.h"
#include "game/ChunkPictures.h"
#include "game/DestroyLight.h"
#include "game/Sky.h"
#include "platform/gfx/DrawTree.h"
#include "platform/sdl/OffscreenDrawContext.h"

namespace stratum::test {
namespace {

// Chunks -2..0 across and -1..0 down, all of them wholly in view: the direct
// drawing of a light that crosses the screen's edge takes the renderer's
// other stretch (see light_edges_test), which the pictures do not copy.
constexpr int kW = 2400, kH = 1600;

class WorldPictures : public LightFixture {
protected:
    std::unique_ptr<OffscreenDrawContext> ctx;

    // The sky drawn alone, from its kept pictures or directly.
    Image sky_alone(bool kept) {
        Sky& sky = *game->sky;
        sky.cache_enabled = kept;
        ctx->begin_frame(sky.backdrop);
        draw_tree(*ctx, sky);
        Image out = ctx->read_pixels();
        ctx->end_frame();
        return out;
    }

    void SetUp() override {
        LightFixture::SetUp();
        ctx = std::make_unique<OffscreenDrawContext>(kW, kH);
        ASSERT_TRUE(ctx->ok());
        game->set_draw_context(ctx.get());
        game->viewport_width = kW;
        game->viewport_height = kH;
        // The world's origin at (1600, 800): chunk (-2, -1) at the top left.
        game->camera_position = {kW / 2.0 - 1600.0, kH / 2.0 - 800.0};
        game->update_resource_pack();
        ASSERT_TRUE(game->has_tile_atlas()) << "the packaged tile atlas is missing";
        const std::vector<std::string> surface = {
            "................", "................", "......T.........", "....ggg....l....",
            "....g.g...LLL...", "GGGGGGGGGGGGGGGG", "DDDDDDDDDDDDDDDD", "DDDDDDDDDDDDDDDD",
            "DDDD....DDDDDDDD", "DDDD..t.DDDDDDDD", "DDDD....DDDDDDDD", "################",
            "################", "#######....#####", "#######.T..#####", "################"};
        for (std::int64_t cx = -2; cx <= 0; ++cx) {
            put_chunk({cx, -1}, surface);
            put_filled_chunk({cx, 0}, "STONE");
            // A wall behind the holes, drawn darker.
            for (int y = 8; y < 11; ++y)
                for (int x = 4; x < 8; ++x) game->blocks().set({cx * 16 + x, -16 + y}, BlockLayer::back, static_cast<int>(id("DIRT")), false);
            for (int y = 13; y < 15; ++y)
                for (int x = 7; x < 11; ++x) game->blocks().set({cx * 16 + x, y}, BlockLayer::back, static_cast<int>(id("STONE")), false);
        }
        for (std::int64_t cx = -2; cx <= 0; ++cx) set_sky_row({cx, -1}, 255);
        for (std::int64_t cx = -2; cx <= 0; ++cx)
            for (std::int64_t cy = -1; cy <= 0; ++cy) make_light({cx, cy});
        settle();
    }

    void TearDown() override {
        loop.reset();  // the scene's textures before their context
        ctx.reset();
        LightFixture::TearDown();
    }

    void settle() {
        for (int i = 0; i < 200 && !(game->light().jobs().empty() && game->light().repeated_jobs().empty()); ++i) run(1);
        run(3);
    }

    Image draw(bool pictures) {
        game->set_chunk_pictures_allowed(pictures);
        game->sky->cache_enabled = pictures;
        if (pictures) game->chunk_pictures->redraw_all_next_frame();
        return draw_as_is();
    }
    Image draw_as_is() {
        ctx->begin_frame(game->sky->backdrop);
        draw_tree(*ctx, loop->root());
        Image out = ctx->read_pixels();
        ctx->end_frame();
        return out;
    }

    // The largest difference of a channel, within `area` (the whole picture
    // when empty), and where it is.
    static int worst(const Image& a, const Image& b, std::string& where, RectI area = {}) {
        if (area.empty()) area = {0, 0, a.width, a.height};
        int w = 0, n = 0;
        for (int y = area.y; y < area.y + area.h; ++y) {
            for (int x = area.x; x < area.x + area.w; ++x) {
                const Rgba p = a.at(x, y), q = b.at(x, y);
                const int d = std::max({std::abs(p.r - q.r), std::abs(p.g - q.g), std::abs(p.b - q.b)});
                if (d) ++n;
                if (d > w) w = d, where = std::to_string(x) + "," + std::to_string(y);
            }
        }
        where += " (" + std::to_string(n) + " pixels differ)";
        return w;
    }

    // The cracks of stage `stage` on `cell`, as the break pass leaves them.
    DestroyLight* break_overlay(GridPos cell, int stage) {
        auto made = std::make_unique<DestroyLight>();
        made->init_light("7", cell, stage);
        DestroyLight* added = game->lights->add_child(std::move(made));
        game->destroy_light_names[7] = NodeHandle<Node>(added);
        return added;
    }

    // The light level of a cell, and whether its eight neighbours share it
    // (where the direct drawing's stretched light is flat over the cell).
    std::optional<std::uint8_t> flat_level(GridPos cell) {
        std::optional<std::uint8_t> level;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const GridPos c{cell.x + dx, cell.y + dy};
                const ChunkLight* light = game->get_chunk_light(chunk_of_cell(c));
                if (!light) return std::nullopt;
                const std::uint8_t l = light->light_data[static_cast<std::size_t>(floor_mod(c.y, 16) * 16 + floor_mod(c.x, 16))];
                if (level && *level != l) return std::nullopt;
                level = l;
            }
        }
        return level;
    }
    // The screen rectangle of a cell.
    static RectI on_screen(GridPos cell) {
        return {static_cast<int>(cell.x * 50 + 1600), static_cast<int>(cell.y * 50 + 800), 50, 50};
    }

    void expect_same(const char* step) {
        SCOPED_TRACE(step);
        const Image direct = draw(false);
        const Image pictures = draw(true);
        ASSERT_EQ(direct.width, kW);
        ASSERT_EQ(pictures.width, kW);
        EXPECT_TRUE(game->uses_chunk_pictures());
        std::string where;
        EXPECT_EQ(worst(direct, pictures, where), 0) << where;
    }
};

TEST_F(WorldPictures, MatchTheDirectDrawingThroughEveryChange) {
    expect_same("settled day");

    // A set-block: the chunk is redrawn on the frame that shows it, light or not.
    put_block({-20, -12}, "STONE");
    put_block({-3, -3}, "AIR");
    expect_same("after a set-block, before its light");
    game->update_chunk_light_by_pos({-2, -1});
    game->update_chunk_light_by_pos({-1, -1});
    settle();
    expect_same("after the light of the set-block");

    // Smooth light: every image is made again at 128 x 128.
    game->light().set_smooth(true);
    game->init_light();
    settle();
    expect_same("smooth light");

    // Night: the sky's tint and stars, and the sky light all chunks relight for.
    game->set_tick_timer(22000);
    settle();
    expect_same("night");

    // Another pack: other tiles and another sky.
    game->resource_pack = "official_old";
    game->update_resource_pack();
    expect_same("another pack");
}

// The kept sky against the sky drawn directly, alone (the chunks in front of
// it hide most of it): by day, through dusk while the stars come out at part
// opacity, and at night at full opacity, for both packs. The stars' tiles
// wholly on the output and those across its right and bottom edges (kW and
// kH are no whole number of tiles) blend by different roads.
TEST_F(WorldPictures, TheKeptSkyMatchesTheDirectOne) {
    for (const char* pack : {"official_new", "official_old"}) {
        game->resource_pack = pack;
        game->update_resource_pack();
        for (const int tick : {9000, 18600, 19500, 20400, 22000}) {
            SCOPED_TRACE(std::string(pack) + " at tick " + std::to_string(tick));
            game->set_tick_timer(tick);
            run(1);
            const Image direct = sky_alone(false), kept = sky_alone(true);
            std::string where;
            EXPECT_EQ(worst(direct, kept, where), 0) << where << ", stars at " << game->sky->star_opacity;
        }
    }
}

// The kept sky and its band are drawn again when a byte they are drawn from
// moves (and then show what the direct drawing does), and not for a move
// within a byte: through dusk the values move every tick.
TEST_F(WorldPictures, TheKeptSkyIsDrawnAgainWhenAByteItShowsMoves) {
    game->set_tick_timer(19500);
    run(1);
    Sky& sky = *game->sky;
    struct Case {
        const char* what;
        std::function<void(float)> nudge;  // moves the value by about `by` of a level
    };
    const std::vector<Case> cases = {
        {"backdrop", [&](float by) { sky.backdrop.g += by / 255.0f; }},
        {"tint", [&](float by) { sky.sky_tint.b += by / 255.0f; }},
        {"sky opacity", [&](float by) { sky.sky_opacity += by / 255.0; }},
        {"star opacity", [&](float by) { sky.star_opacity += by / 255.0; }},
        {"cloud opacity", [&](float by) { sky.cloud_opacity += by / 255.0; }},
        {"moon brightness", [&](float by) { sky.moon_brightness -= by / 255.0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sky_alone(true);
        c.nudge(0.01f);
        sky_alone(true);
        EXPECT_FALSE(sky.redrew_last_frame());
        c.nudge(2.0f);
        const Image kept = sky_alone(true);
        EXPECT_TRUE(sky.redrew_last_frame());
        std::string where;
        EXPECT_EQ(worst(sky_alone(false), kept, where), 0) << where;
    }
}

// The band the clouds cross is drawn again for what shows in it only: the
// clouds' scroll by day, not at night when there are none; not for a sun
// moving below it.
TEST_F(WorldPictures, TheBandIsDrawnAgainForWhatShowsInIt) {
    Sky& sky = *game->sky;
    struct Case {
        int tick;
        std::function<void()> change;
        bool shows;
    };
    const std::vector<Case> cases = {
        {12000, [&] { sky.cloud_offset += 1.0; }, true},
        {23000, [&] { sky.cloud_offset += 1.0; }, false},
        {17700, [&] { sky.sun_progress += 0.002; }, false},  // low in the evening, below the band
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("tick " + std::to_string(c.tick));
        game->set_tick_timer(c.tick);
        run(1);
        sky_alone(true);
        c.change();
        const Image kept = sky_alone(true);
        EXPECT_EQ(sky.redrew_last_frame(), c.shows);
        std::string where;
        EXPECT_EQ(worst(sky_alone(false), kept, where), 0) << where;
    }
}

// Cracks in a flat light (the same level over the cell's neighbours, so the
// direct drawing's stretched light is that level all over the cell): open
// air under a sky light of 255, and of 120.
TEST_F(WorldPictures, TheBreakOverlayIsDrawnTintedByItsCellsLight) {
    static_load().edit_assets().load();
    for (const int level : {255, 120}) {
        SCOPED_TRACE("sky light " + std::to_string(level));
        // Open air over a floor, no torch in it.
        std::vector<std::string> rows(15, std::string(16, '.'));
        rows.push_back(std::string(16, '#'));
        game->clock().set_sky_light(level);
        for (std::int64_t cx = -2; cx <= 0; ++cx) {
            put_chunk({cx, -1}, rows);
            set_sky_row({cx, -1}, static_cast<std::uint8_t>(level));
        }
        game->init_light();
        settle();
        std::optional<GridPos> cell;
        for (std::int64_t y = -15; y < -1 && !cell; ++y) {
            for (std::int64_t x = -31; x < 15 && !cell; ++x) {
                const auto flat = flat_level({x, y});
                if (flat && *flat > 0 && (*flat == 255) == (level == 255)) cell = GridPos{x, y};
            }
        }
        ASSERT_TRUE(cell) << "no cell in a flat light";
        const Image bare = draw(true);
        DestroyLight* overlay = break_overlay(*cell, 8);
        const Image direct = draw(false);
        const Image pictures = draw(true);
        EXPECT_EQ(game->break_overlays->drawn_last_frame(), 1);
        std::string where;
        // Baked, the light darkens the crack before it is blended; direct,
        // after: the rounding of the two orders differs by at most a level.
        EXPECT_LE(worst(direct, pictures, where, on_screen(*cell)), 1) << where;
        // The cracks show on that cell and nowhere else.
        EXPECT_GT(worst(bare, pictures, where, on_screen(*cell)), 8) << where;
        RectI outside = on_screen(*cell);
        outside.h = outside.y;
        outside.y = 0;
        EXPECT_EQ(worst(bare, pictures, where, outside), 0) << where;
        // A cleared overlay draws nothing.
        overlay->clear_image();
        const Image cleared = draw(true);
        EXPECT_EQ(game->break_overlays->drawn_last_frame(), 0);
        EXPECT_EQ(worst(bare, cleared, where), 0) << where;
        game->destroy_light_names.clear();
        game->lights->remove_child(overlay);
    }
}

// Walking far over a wide world: only the pictures near the view are kept,
// and a chunk that comes back into view is drawn again, never a hole.
TEST_F(WorldPictures, PicturesAreCappedNearTheViewAndDrawnAgainWhenTheyComeBack) {
    for (std::int64_t cx = 1; cx <= 14; ++cx) {
        put_filled_chunk({cx, -1}, "DIRT");
        put_filled_chunk({cx, 0}, "STONE");
        set_sky_row({cx, -1}, 255);
        make_light({cx, -1});
        make_light({cx, 0});
    }
    settle();
    draw(true);
    std::size_t most = 0;
    const Vector2 home = game->camera_position;
    for (int step = 0; step <= 13 * 8; ++step) {
        game->camera_position = {home.x + step * 100.0, home.y};
        run(1);
        draw_as_is();
        most = std::max(most, game->chunk_pictures->picture_count());
    }
    EXPECT_LE(most, ChunkPictures::MAX_PICTURES);
    EXPECT_LE(game->chunk_pictures->picture_bytes(), ChunkPictures::MAX_PICTURES * 800u * 800u * 4u);
    EXPECT_FALSE(game->chunk_pictures->has_picture({-2, -1}));
    game->camera_position = home;
    run(1);
    // Back home: the chunks in view are drawn on the frame that shows them.
    const Image back = draw_as_is();
    EXPECT_GE(game->chunk_pictures->composed_last_frame(), 1);
    const Image direct = draw(false);
    std::string where;
    EXPECT_EQ(worst(direct, back, where), 0) << where;
}

TEST_F(WorldPictures, APlacedBlockIsNeverShownStale) {
    draw(true);
    const std::size_t pictures = game->chunk_pictures->picture_count();
    EXPECT_EQ(pictures, 6u);
    put_block({-8, -10}, "GLASS");
    // No redraw asked for: the changed chunk is composed on the very frame it is shown.
    const Image shown = draw_as_is();
    EXPECT_EQ(game->chunk_pictures->composed_last_frame(), 1);
    const Image direct = draw(false);
    std::string where;
    EXPECT_EQ(worst(direct, shown, where), 0) << where;
}

TEST_F(WorldPictures, ALightChangeOverEveryChunkIsSpreadOverFrames) {
    draw(true);
    game->set_tick_timer(22000);
    int most = 0, frames = 0;
    for (; frames < 400 && (frames < 3 || !(game->light().jobs().empty() && game->light().repeated_jobs().empty())); ++frames) {
        run(1);
        draw_as_is();
        most = std::max(most, game->chunk_pictures->composed_last_frame());
    }
    for (int i = 0; i < 10; ++i) {
        draw_as_is();
        most = std::max(most, game->chunk_pictures->composed_last_frame());
    }
    EXPECT_LE(most, ChunkPictures::SPREAD_PER_FRAME);
    // And it settles on the direct drawing's pixels.
    const Image settled = draw_as_is();
    game->sky->cache_enabled = true;
    const Image direct = draw(false);
    std::string where;
    EXPECT_EQ(worst(direct, settled, where), 0) << where;
}

TEST_F(WorldPictures, AFreedChunkTakesItsPictureAlong) {
    draw(true);
    ASSERT_TRUE(game->chunk_pictures->has_picture({-1, 0}));
    game->free_chunk({-1, 0});
    EXPECT_FALSE(game->chunk_pictures->has_picture({-1, 0}));
    EXPECT_EQ(game->chunk_pictures->picture_count(), 5u);
}

}  // namespace
}  // namespace stratum::test
