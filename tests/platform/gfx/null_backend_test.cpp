/*
 * Runs a draw context that yields no picture through a whole frame and checks what callers can
 * still rely on. Textures keep their sizes but have a null handle, stacks and targets tolerate
 * surplus pops, and bad input is refused as usual. Text is still measured, so layout code gets
 * usable numbers without an output to draw on.
 */
#include <gtest/gtest.h>

#include "platform/gfx/NullDrawContext.h"
#include "platform/gfx/TileLayer.h"
#include "platform/image/Png.h"
#include "support/TempDir.h"

namespace stratum {
namespace {

TEST(NullDrawContext, AcceptsEveryCallAndKeepsTextureSizes) {
    NullDrawContext ctx(640, 360);
    const TexturePtr tex = ctx.create_texture(Image(30, 20));
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 30);
    EXPECT_EQ(tex->height(), 20);
    EXPECT_EQ(tex->handle(), nullptr);
    const TexturePtr from_png = ctx.load_texture_png(encode_png(Image(5, 7, {1, 1, 1, 255})));
    ASSERT_TRUE(from_png);
    EXPECT_EQ(from_png->height(), 7);
    EXPECT_FALSE(ctx.load_texture_png("junk"));
    EXPECT_TRUE(ctx.update_texture(*tex, Image(30, 20)));
    // An update has to match the texture's size: 3 x 2 pixels are refused for a 30 x 20 texture.
    EXPECT_FALSE(ctx.update_texture(*tex, Image(3, 2)));

    LightOverlay light(16, 16, 100);
    TileLayer layer;
    layer.set_atlas(tex, 3);
    layer.set_cell(0, 0, 1);

    ctx.begin_frame();
    ctx.push_transform(10, 10, 2, 2);
    ctx.push_clip({0, 0, 50, 50});
    ctx.draw_texture(*tex, {0, 0, 10, 10});
    ctx.draw_region(*tex, {0, 0, 3, 3}, {0, 0, 50, 50}, Color(1, 0, 0, 0.5f), true);
    ctx.draw_sprite(*tex, 1, 1);
    ctx.fill_rect({0, 0, 5, 5}, Color());
    ctx.draw_rect_outline({0, 0, 5, 5}, Color(), 3);
    ctx.draw_text("你好 Hi", 0, 0, 16);
    ctx.draw_light(light, {0, 0, 800, 800});
    layer.draw(ctx);
    ctx.pop_clip();
    ctx.pop_clip();  // one too many: ignored
    ctx.pop_transform();
    ctx.pop_transform();

    const TexturePtr target = ctx.create_render_target(64, 32);
    ASSERT_TRUE(target);
    EXPECT_TRUE(ctx.begin_target(target));
    // Size queries follow the current target, so code laying out inside one sees 64 and then 640
    // again after end_target.
    EXPECT_EQ(ctx.output_width(), 64);
    ctx.fill_rect({0, 0, 64, 32}, Color());
    ctx.end_target();
    ctx.end_target();  // one too many: ignored
    EXPECT_EQ(ctx.output_width(), 640);

    int frames_seen = 0;
    ctx.on_next_frame([&](const Image& img) {
        EXPECT_TRUE(img.empty());
        ++frames_seen;
    });
    // Ending the frame still calls the watcher, with an empty picture, so a callback has to cope
    // with one.
    ctx.end_frame();
    EXPECT_EQ(frames_seen, 1);
    EXPECT_TRUE(ctx.read_pixels().empty());
    test::TempDir dir;
    EXPECT_FALSE(ctx.save_screenshot((dir / "x.png").string()));  // nothing was drawn to save
}

TEST(NullDrawContext, MeasuresTextWithTheRealFont) {
    NullDrawContext ctx;
    const TextMetrics m = ctx.measure_text("Hi", 16);
    EXPECT_EQ(m.lines, 1);
    EXPECT_GT(m.width, 0);
    EXPECT_EQ(ctx.measure_text("Hi\nHi", 16).lines, 2);
    EXPECT_EQ(ctx.measure_text("", 16).width, 0);
}

}  // namespace
}  // namespace stratum
