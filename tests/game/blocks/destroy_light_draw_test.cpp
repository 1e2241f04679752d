// The crack overlay draws the picture of its stage over its cell, and
// nothing once its image is cleared.
#include <gtest/gtest.h>

#include "game/DestroyLight.h"
#include "platform/core/Node2D.h"
#include "platform/gfx/DrawTree.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "world/StaticLoad.h"

namespace stratum {
namespace {

// The pixels of the cell the overlay covers that differ from the background.
int changed_pixels(const Image& picture, int x0, int y0) {
    int n = 0;
    for (int y = y0; y < y0 + 50; ++y)
        for (int x = x0; x < x0 + 50; ++x) {
            const Rgba p = picture.at(x, y);
            n += p.r != 255 || p.g != 255 || p.b != 255;
        }
    return n;
}

TEST(DestroyLightDraw, TheStagePictureCoversTheCellAndClearingHidesIt) {
    StaticLoad& sl = static_load();
    sl.console = [](const std::string&) {};
    sl.edit_assets().load();
    OffscreenDrawContext ctx(150, 150);
    ASSERT_TRUE(ctx.ok());
    Node2D root("Root");
    auto* light = root.add_child(std::make_unique<DestroyLight>());
    light->init_light("1", {1, 1}, 0);
    auto draw = [&] {
        ctx.begin_frame(Color(1, 1, 1, 1));
        draw_tree(ctx, root);
        return ctx.read_pixels();
    };
    EXPECT_EQ(changed_pixels(draw(), 50, 50), 0);
    light->show_stage(8);
    const Image cracked = draw();
    EXPECT_GT(changed_pixels(cracked, 50, 50), 50);
    // Nothing outside the cell.
    EXPECT_EQ(changed_pixels(cracked, 0, 0), 0);
    EXPECT_EQ(changed_pixels(cracked, 100, 100), 0);
    light->clear_image();
    EXPECT_EQ(changed_pixels(draw(), 50, 50), 0);
}

}  // namespace
}  // namespace stratum
