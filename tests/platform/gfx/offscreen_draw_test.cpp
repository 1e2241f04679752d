/*
 * Draws small known scenes into an offscreen context and compares the pixels read back with values
 * worked out by hand. The fixture opens a frame cleared to kBackground before each test. The tests
 * then draw and probe through pixel(), which reads the output once and keeps that picture.
 * Anything drawn after a probe stays unseen until redraw() drops the kept picture. Probes are
 * exact where colours pass through unchanged and allow a small tolerance where blending or scaling
 * may round.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/gfx/TileLayer.h"
#include "platform/image/Png.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

constexpr Rgba kBackground{20, 30, 40, 255};

class Offscreen : public ::testing::Test {
protected:
    // Output probes have to stay within x 0 to 299 and y 0 to 199.
    Offscreen() : ctx(300, 200) {}
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so no test draws on a context
        // that failed to start.
        ASSERT_TRUE(ctx.ok());
        ctx.begin_frame(Color(kBackground.r / 255.0f, kBackground.g / 255.0f, kBackground.b / 255.0f, 1));
    }
    // The full-screen loops below probe 60,000 pixels; keeping the picture turns that into a
    // single read of the output.
    Rgba pixel(int x, int y) {
        if (picture.empty()) picture = ctx.read_pixels();
        return picture.at(x, y);
    }
    // Needed after drawing whenever pixel() has already been called, or the next probe answers
    // from the older picture.
    void redraw() { picture = {}; }
    // Alpha is not compared; `where` names the probe in the failure message.
    static void expect_near(Rgba got, Rgba want, int tolerance, const char* where) {
        EXPECT_NEAR(got.r, want.r, tolerance) << where;
        EXPECT_NEAR(got.g, want.g, tolerance) << where;
        EXPECT_NEAR(got.b, want.b, tolerance) << where;
    }

    OffscreenDrawContext ctx;
    Image picture;
};

// A 10 x 3 atlas of 4-pixel tiles, each one flat colour that names its cell.
Image make_atlas() {
    Image atlas(40, 12);
    // Red steps by 20 per column (20 to 200) and green by 80 per row (60, 140, 220), so all 30
    // cells differ and no value overflows a byte.
    for (int ty = 0; ty < 3; ++ty)
        for (int tx = 0; tx < 10; ++tx)
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 4; ++x)
                    atlas.set(tx * 4 + x, ty * 4 + y,
                              {static_cast<std::uint8_t>(20 + tx * 20), static_cast<std::uint8_t>(60 + ty * 80), 240, 255});
    return atlas;
}

// Ids count from 1, row by row: id 12 is index 11, so column 1, row 1, which gives (40, 140, 240).
Rgba atlas_colour(int id) { return {static_cast<std::uint8_t>(20 + ((id - 1) % 10) * 20), static_cast<std::uint8_t>(60 + ((id - 1) / 10) * 80), 240, 255}; }

TEST_F(Offscreen, TilesLandOnTheirCellsWithTheLayerModulate) {
    Image atlas = make_atlas();
    atlas.set(4, 0, {0, 0, 0, 0});  // tile 2 has a see-through corner
    TileLayer back("back");
    // With 0 given as the tile size, the layer arrives at 4, the atlas width of 40 over ten
    // columns. The picture passed along includes the hole, so it agrees with the texture.
    back.set_atlas(ctx.create_texture(atlas), 0, &atlas);  // opaque tiles skip blending
    ASSERT_EQ(back.tile_px(), 4);
    back.set_modulate(Color(0.5f, 0.5f, 0.5f, 1));
    back.set_cell(0, 0, 1);
    back.set_cell(1, 0, 12);   // atlas cell (1, 1)
    back.set_cell(-1, -1, 30); // atlas cell (9, 2)
    back.set_cell(2, 1, 31);   // past the atlas: nothing drawn
    // This tile starts at output (100, 110) and each texel covers 12.5 pixels, so the hole reaches
    // to about x = 112: the probe at 100 sees through it and the one at 115 does not.
    back.set_cell(0, 1, 2);

    ctx.push_transform(100, 60);  // the camera puts world (0, 0) at (100, 60)
    back.draw(ctx);
    ctx.pop_transform();

    auto dark = [](Rgba c) { return Rgba{static_cast<std::uint8_t>(c.r / 2), static_cast<std::uint8_t>(c.g / 2), static_cast<std::uint8_t>(c.b / 2), 255}; };
    // Cells are 50 pixels wide, and most filled cells are probed at their first and last pixel,
    // such as 100 and 149, so a tile off by one pixel shows.
    const struct {
        int x, y;
        Rgba want;
    } probes[] = {
        {100, 60, dark(atlas_colour(1))},   {149, 109, dark(atlas_colour(1))},
        {150, 60, dark(atlas_colour(12))},  {199, 109, dark(atlas_colour(12))},
        {50, 10, dark(atlas_colour(30))},   {99, 59, dark(atlas_colour(30))},
        {200, 60, kBackground},             {125, 160, kBackground},
        {100, 110, kBackground},            {115, 110, dark(atlas_colour(2))},  // through the corner, beside it
        {99, 60, kBackground},              {225, 135, kBackground},
    };
    for (const auto& p : probes) {
        const std::string where = std::to_string(p.x) + "," + std::to_string(p.y);
        expect_near(pixel(p.x, p.y), p.want, 1, where.c_str());
    }
}

TEST_F(Offscreen, SpriteModulateOpacityAndMirroring) {
    Image two(2, 1);
    two.set(0, 0, {255, 255, 255, 255});
    two.set(1, 0, {0, 255, 0, 255});
    const TexturePtr tex = ctx.create_texture(two);
    ASSERT_TRUE(tex);

    // Each texel becomes a 10 x 10 block: the first sprite covers x 0 to 19 and the second, at 3,
    // covers 30 to 49.
    ctx.push_transform(0, 0, 10, 10);
    ctx.draw_sprite(*tex, 0, 0, Color(1, 0, 0, 1), 0.5f);  // white half-red over background
    ctx.draw_sprite(*tex, 3, 0, Color(), 1.0f, true);      // mirrored by the caller
    // The origin moves to output x = 80 and x now runs left, so the white texel covers 70 to 79
    // and the green one 60 to 69.
    ctx.push_transform(8, 0, -1, 1);                        // mirrored by the transform
    ctx.draw_sprite(*tex, 0, 0);
    ctx.pop_transform();
    ctx.pop_transform();

    // White times red is (255, 0, 0); at half opacity over (20, 30, 40) that gives about (137, 15,
    // 20).
    expect_near(pixel(5, 5), {static_cast<std::uint8_t>((255 + kBackground.r) / 2), kBackground.g / 2, kBackground.b / 2, 255}, 2, "modulated");
    expect_near(pixel(35, 5), {0, 255, 0, 255}, 0, "flip_h left");
    expect_near(pixel(45, 5), {255, 255, 255, 255}, 0, "flip_h right");
    expect_near(pixel(65, 5), {0, 255, 0, 255}, 0, "mirror left");
    expect_near(pixel(75, 5), {255, 255, 255, 255}, 0, "mirror right");
}

TEST_F(Offscreen, TurnedTransformRotatesPicturesAndFills) {
    Image two(2, 1);
    two.set(0, 0, {255, 0, 0, 255});
    two.set(1, 0, {0, 0, 255, 255});
    const TexturePtr tex = ctx.create_texture(two);
    // A quarter turn about (150, 100): the x axis now points down the screen.
    ctx.push_transform(Transform2D::from_parts({150, 100}, std::numbers::pi / 2, {20, 20}));
    // A local point (u, v) lands at (150 - 20v, 100 + 20u). The texel centres (0.5, 0.5) and (1.5,
    // 0.5) therefore land at (140, 110) and (140, 130).
    ctx.draw_sprite(*tex, 0, 0);
    // The centre (-1.5, 0.5) lands at (140, 70), so a fill has to turn the same way as a texture.
    ctx.fill_rect({-2, 0, 1, 1}, Color(0, 1, 0, 1));
    ctx.pop_transform();
    expect_near(pixel(140, 110), {255, 0, 0, 255}, 0, "first texel below the origin");
    expect_near(pixel(140, 130), {0, 0, 255, 255}, 0, "second texel further down");
    // An unturned sprite would cover this pixel.
    expect_near(pixel(160, 110), kBackground, 0, "right of the origin stays");
    expect_near(pixel(140, 70), {0, 255, 0, 255}, 0, "turned fill above");
}

TEST_F(Offscreen, TextDrawsGlyphsInsideItsMeasuredBox) {
    for (const char* text : {"Hi", "你好"}) {
        ctx.begin_frame(Color(0, 0, 0, 1));
        // The previous text's picture is still kept from the last round and would be counted
        // again.
        redraw();
        const TextMetrics m = ctx.measure_text(text, 16);
        ASSERT_GT(m.width, 0) << text;
        ASSERT_GT(m.height, 0) << text;
        ctx.draw_text(text, 40, 30, 16, Color(1, 1, 0, 1));
        int inside = 0, outside = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                const Rgba p = pixel(x, y);
                // The frame is black, so any red or green here comes from the text, faint glyph
                // edges included.
                if (p.r == 0 && p.g == 0) continue;
                EXPECT_EQ(p.b, 0) << "yellow text only";
                const bool in_box = x >= 40 && x < 40 + m.width && y >= 30 && y < 30 + m.height;
                (in_box ? inside : outside)++;
            }
        }
        // Guards against a box that is measured but left empty, which the outside count alone
        // would accept.
        EXPECT_GT(inside, 20) << text;
        EXPECT_EQ(outside, 0) << text;
    }
    // Two CJK glyphs are twice as wide as two Latin ones in this typeface.
    EXPECT_EQ(ctx.measure_text("你好", 16).width, 2 * ctx.measure_text("Hi", 16).width);
}

TEST_F(Offscreen, TextFollowsSizeAndWrapping) {
    const TextMetrics small = ctx.measure_text("Stratum", 16);
    const TextMetrics big = ctx.measure_text("Stratum", 32);
    EXPECT_NEAR(big.width, 2 * small.width, 2);
    EXPECT_NEAR(big.height, 2 * small.height, 2);

    const TextMetrics wrapped = ctx.measure_text("你好你好你好", 16, 40);
    // Six glyphs on three lines means two to a line, since a third would pass 40 pixels.
    EXPECT_EQ(wrapped.lines, 3);
    EXPECT_LE(wrapped.width, 40);

    // Drawn wrapped, glyphs reach the third line and never pass the width.
    ctx.begin_frame(Color(0, 0, 0, 1));
    ctx.draw_text("你好你好你好", 10, 10, 16, Color(), 40);
    bool third_line = false;
    // One unwrapped line's height serves as the line step, so the third line lies between two and
    // three heights below y = 10.
    for (int y = 10 + 2 * small.height; y < 10 + 3 * small.height; ++y)
        for (int x = 10; x < 50; ++x) third_line = third_line || pixel(x, y).r > 0;
    EXPECT_TRUE(third_line);
    // The text starts at x = 10 with a width of 40, so 50 is the first column that must stay
    // black. The assertion is fatal so that a stray glyph reports one pixel instead of thousands.
    for (int y = 0; y < 200; ++y)
        for (int x = 50; x < 300; ++x) ASSERT_EQ(pixel(x, y).r, 0) << x << "," << y;
}

TEST_F(Offscreen, LightMultipliesWhatLiesUnder) {
    ctx.fill_rect({0, 0, 300, 200}, Color(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1));
    // 128 / 255 is a little over a half, so 200 becomes about 100.4; the tolerance of 1 covers the
    // rounding.
    LightOverlay half(1, 1, 128);
    ctx.draw_light(half, {0, 0, 100, 100});
    expect_near(pixel(50, 50), {100, 50, 25, 255}, 1, "level 128 halves");
    expect_near(pixel(150, 50), {200, 100, 50, 255}, 0, "outside the overlay");

    // Two cells, full light and dark, stretched over 200 px: ends kept, middle blended.
    LightOverlay ramp(2, 1);
    ramp.set_level(1, 0, 0);
    ctx.draw_light(ramp, {100, 100, 200, 100});
    // The probes above kept a picture from before the ramp was drawn.
    redraw();
    expect_near(pixel(101, 150), {200, 100, 50, 255}, 2, "full light end");
    expect_near(pixel(298, 150), {0, 0, 0, 255}, 2, "dark end");
    // x = 200 is the middle of the ramp, where about half the light turns red 200 into about 100.
    // The wide bounds leave the exact blend open but reject a hard step, which would give 200 or
    // 0.
    const Rgba mid = pixel(200, 150);
    EXPECT_GT(mid.r, 60);
    EXPECT_LT(mid.r, 140);
}

TEST_F(Offscreen, LightChangesShowOnTheNextDraw) {
    LightOverlay light(1, 1, 255);
    // Over white, the red channel reads back the light level directly.
    ctx.fill_rect({0, 0, 300, 200}, Color());
    ctx.draw_light(light, {0, 0, 10, 10});
    light.set_level(0, 0, 64);
    ctx.draw_light(light, {20, 0, 10, 10});
    // This changes the size as well as the levels, from 1 x 1 to 2 x 1, so anything kept from the
    // old size would show. The three draws are read only afterwards, so a later change must not
    // reach back into an earlier one.
    ASSERT_TRUE(light.assign(2, 1, std::vector<std::uint8_t>{0, 0}));
    ctx.draw_light(light, {40, 0, 10, 10});
    EXPECT_EQ(pixel(5, 5).r, 255);
    EXPECT_NEAR(pixel(25, 5).r, 64, 1);
    EXPECT_EQ(pixel(45, 5).r, 0);
    // A 3 x 3 overlay needs 9 levels and gets 8.
    EXPECT_FALSE(light.assign(3, 3, std::vector<std::uint8_t>(8)));  // wrong count: refused, kept
    EXPECT_EQ(light.width(), 2);

    // A copy (the mini-map's) changes apart from its original.
    LightOverlay copy = light;
    // The original has already been drawn when it is copied, so anything the two still shared
    // would show as 200 in its next draw, where 0 is expected.
    copy.fill(200);
    ctx.draw_light(copy, {60, 0, 10, 10});
    ctx.draw_light(light, {80, 0, 10, 10});
    LightOverlay assigned;
    assigned = copy;
    // The same check for copy assignment: the source has to stay at 200 while the assigned overlay
    // goes to 100.
    assigned.fill(100);
    ctx.draw_light(copy, {100, 0, 10, 10});
    ctx.draw_light(assigned, {120, 0, 10, 10});
    redraw();
    EXPECT_NEAR(pixel(65, 5).r, 200, 1);
    EXPECT_EQ(pixel(85, 5).r, 0);
    EXPECT_NEAR(pixel(105, 5).r, 200, 1);
    EXPECT_NEAR(pixel(125, 5).r, 100, 1);
}

TEST_F(Offscreen, RenderTargetIsDrawnIntoAndReadBack) {
    const TexturePtr target = ctx.create_render_target(20, 10);
    ASSERT_TRUE(target);
    ASSERT_TRUE(ctx.begin_target(target, Color(0, 0, 1, 1)));
    EXPECT_EQ(ctx.output_width(), 20);
    ctx.push_transform(5, 0);  // the target starts with its own stacks ...
    ctx.fill_rect({0, 0, 5, 10}, Color(1, 0, 0, 1));
    // Reading while the target is entered gives the target's pixels, 20 wide, so this has to come
    // before end_target.
    const Image inside = ctx.read_pixels();
    // The transform pushed above is not popped: leaving the target drops it, or the next fill
    // would land at (5, 0).
    ctx.end_target();
    ctx.fill_rect({0, 0, 1, 1}, Color(0, 1, 0, 1));  // ... and the output's come back untouched
    // Drawn at twice its size, so target pixel (7, 5) appears around (115, 110) and (2, 5) around
    // (105, 110).
    ctx.draw_texture(*target, {100, 100, 40, 20});

    ASSERT_EQ(inside.width, 20);
    EXPECT_EQ(inside.at(7, 5), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(inside.at(2, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(ctx.output_width(), 300);
    EXPECT_EQ(pixel(0, 0), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pixel(115, 110), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(105, 110), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pixel(145, 110), kBackground);

    // Entered again as it is: what was drawn stays, the new drawing goes over
    // it, with fresh stacks again.
    ASSERT_TRUE(ctx.begin_target_as_is(target));
    EXPECT_EQ(ctx.visible_rect().w, 20);
    ctx.fill_rect({0, 0, 1, 10}, Color(0, 1, 0, 1));
    // Read directly, because pixel() would answer from the output picture it already keeps.
    const Image kept = ctx.read_pixels();
    ctx.end_target();
    ASSERT_EQ(kept.width, 20);
    EXPECT_EQ(kept.at(0, 5), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(kept.at(2, 5), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(kept.at(7, 5), (Rgba{255, 0, 0, 255}));

    const TexturePtr plain = ctx.create_texture(Image(2, 2));
    // A refused begin leaves the output current, so no end_target is owed for it.
    EXPECT_FALSE(ctx.begin_target(plain));
    EXPECT_FALSE(ctx.begin_target_as_is(plain));
    EXPECT_EQ(ctx.output_width(), 300);
}

// The frame's clear is done when the output is first drawn on, read or
// shown, over the whole output whatever clip or target came first, and left
// out only when asked before anything was drawn on it.
TEST_F(Offscreen, TheFramesClearWaitsForTheFirstDrawingOnTheOutput) {
    const Color red(1, 0, 0, 1);
    const Rgba kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255};
    // Leaves a green output behind, starts a frame that should clear to red, runs `draw` and
    // probes the middle. Red means the clear happened, green that it was left out. The drawings
    // stay in the top left corner, so they never cover the probe.
    const auto frame_of = [&](const std::function<void()>& draw) {
        ctx.fill_rect({0, 0, 300, 200}, Color(0, 1, 0, 1));  // last frame's pixels
        ctx.end_frame();
        ctx.begin_frame(red);
        draw();
        redraw();
        return pixel(150, 100);
    };
    EXPECT_EQ(frame_of([] {}), kRed) << "read with nothing drawn";
    EXPECT_EQ(frame_of([&] {
                  // A clear limited by this clip would leave the probe green.
                  ctx.push_clip({0, 0, 10, 10});
                  ctx.fill_rect({0, 0, 10, 10}, Color(0, 0, 1, 1));
                  ctx.pop_clip();
              }),
              kRed)
        << "first drawn inside a clip";
    EXPECT_EQ(frame_of([&] {
                  const TexturePtr target = ctx.create_render_target(4, 4);
                  // ASSERT_TRUE returns from the function around it, which has to be void: it
                  // works in this lambda but would not compile in frame_of, which returns a
                  // colour.
                  ASSERT_TRUE(ctx.begin_target(target, Color(0, 0, 1, 1)));
                  ctx.fill_rect({0, 0, 4, 4}, Color(1, 1, 1, 1));
                  ctx.end_target();
                  ctx.draw_texture(*target, {0, 0, 4, 4});
              }),
              kRed)
        << "a target drawn first";
    EXPECT_EQ(frame_of([&] {
                  // This fill already sets off the clear, so the request after it changes nothing.
                  ctx.fill_rect({0, 0, 10, 10}, Color(0, 0, 1, 1));
                  ctx.leave_output_uncleared();
              }),
              kRed)
        << "asked too late";
    EXPECT_EQ(frame_of([&] { ctx.leave_output_uncleared(); }), kGreen) << "left out";
    // A frame shown without a read is cleared too.
    ctx.fill_rect({0, 0, 300, 200}, Color(0, 1, 0, 1));
    ctx.end_frame();
    ctx.begin_frame(red);
    // Nothing is drawn or read in this frame, so ending it has to carry out the clear.
    ctx.end_frame();
    redraw();
    EXPECT_EQ(pixel(150, 100), kRed);
}

TEST_F(Offscreen, ClipsNestAndTransformsCompose) {
    ctx.push_clip({50, 50, 100, 100});
    ctx.push_transform(10, 10, 2, 2);
    ctx.push_clip({0, 0, 100, 25});  // output (10, 10)-(210, 60), cut by the outer clip
    // The clips meet in output (50, 50)-(150, 60). In local units that is x = (50 - 10) / 2 = 20,
    // width 100 / 2 = 50 and height 10 / 2 = 5.
    const RectF seen = ctx.visible_rect();
    // Far larger than the clip, so the edges probed below are the clip's and not the fill's.
    ctx.fill_rect({-100, -100, 1000, 1000}, Color(1, 1, 1, 1));
    ctx.pop_clip();
    ctx.pop_transform();
    ctx.pop_clip();
    EXPECT_FLOAT_EQ(seen.x, 20);
    EXPECT_FLOAT_EQ(seen.y, 20);
    EXPECT_FLOAT_EQ(seen.w, 50);
    EXPECT_FLOAT_EQ(seen.h, 5);
    EXPECT_EQ(pixel(50, 50), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(149, 59), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(pixel(49, 55), kBackground);
    EXPECT_EQ(pixel(100, 60), kBackground);
    EXPECT_EQ(pixel(150, 55), kBackground);

    ctx.fill_rect({0, 0, 300, 200}, Color(0, 0, 0, 1));  // all stacks popped: no clip left
    redraw();
    EXPECT_EQ(pixel(299, 199), (Rgba{0, 0, 0, 255}));
}

TEST_F(Offscreen, OutlineStaysInsideItsRectangle) {
    // The rectangle covers x 10 to 29 and y 10 to 19. Two pixels of line leave (12, 12) as the
    // first inner pixel, while (30, 15) and (20, 20) lie just outside.
    ctx.draw_rect_outline({10, 10, 20, 10}, Color(1, 0, 0, 1), 2);
    EXPECT_EQ(pixel(10, 10), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(29, 19), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(11, 15), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pixel(12, 12), kBackground);
    EXPECT_EQ(pixel(30, 15), kBackground);
    EXPECT_EQ(pixel(20, 20), kBackground);
}

TEST_F(Offscreen, FramePictureGoesToWatchersAndScreenshots) {
    test::TempDir dir;
    ctx.fill_rect({0, 0, 10, 10}, Color(1, 0, 1, 1));
    Image seen;
    int calls = 0;
    ctx.on_next_frame([&](const Image& img) {
        seen = img;
        ++calls;
    });
    const std::string path = (dir / "2024-01-02 03-04-05.png").string();
    // Nothing is drawn between this and end_frame, so the file and the watcher's picture have to
    // match pixel for pixel.
    ASSERT_TRUE(ctx.save_screenshot(path));
    ctx.end_frame();
    ctx.begin_frame();
    ctx.end_frame();
    EXPECT_EQ(calls, 1);  // once, for the next frame only
    ASSERT_EQ(seen.width, 300);
    EXPECT_EQ(seen.at(5, 5), (Rgba{255, 0, 255, 255}));
    EXPECT_EQ(load_png_file(path).pixels, seen.pixels);
    // Missing directories are not created; the save reports failure.
    EXPECT_FALSE(ctx.save_screenshot((dir / "no/such/dir.png").string()));
}

TEST_F(Offscreen, TexturesFromPngAndTheirLifetime) {
    const std::string png = encode_png(Image(3, 2, {9, 8, 7, 255}));
    const TexturePtr from_bytes = ctx.load_texture_png(png);
    ASSERT_TRUE(from_bytes);
    EXPECT_EQ(from_bytes->width(), 3);
    EXPECT_FALSE(ctx.load_texture_png("not a png"));
    EXPECT_FALSE(ctx.load_texture_file("/nonexistent/file.png"));
    EXPECT_FALSE(ctx.create_texture(Image{}));

    EXPECT_TRUE(ctx.update_texture(*from_bytes, Image(3, 2, {1, 2, 3, 255})));
    EXPECT_FALSE(ctx.update_texture(*from_bytes, Image(2, 2)));
    // Drawn after the refused update, so the probe also shows that a refusal leaves the earlier
    // pixels in place.
    ctx.draw_texture(*from_bytes, {0, 0, 3, 2});
    EXPECT_EQ(pixel(1, 1), (Rgba{1, 2, 3, 255}));

    // A texture of another context is not drawn here.
    OffscreenDrawContext other(10, 10);
    const TexturePtr foreign = other.create_texture(Image(1, 1, {255, 255, 255, 255}));
    ctx.draw_texture(*foreign, {50, 50, 10, 10});
    redraw();
    EXPECT_EQ(pixel(55, 55), kBackground);

    // A texture may outlive its context: it keeps its size and frees nothing twice.
    TexturePtr survivor;
    {
        OffscreenDrawContext gone(8, 8);
        survivor = gone.create_texture(Image(4, 4));
        // Locals are destroyed in reverse order, so the overlay goes before the context that drew
        // it and `survivor` after it, which covers both orders.
        LightOverlay light(2, 2);
        gone.draw_light(light, {0, 0, 8, 8});
    }
    EXPECT_EQ(survivor->width(), 4);
    // Code that holds a texture past its context has to expect a null handle.
    EXPECT_EQ(survivor->handle(), nullptr);
}

}  // namespace
}  // namespace stratum
