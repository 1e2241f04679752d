/*
 * Checks resizing, cutting out and pasting on pictures small enough to work out by hand. Each test
 * builds its own images and shares nothing. Sizes and positions out of range are not errors: they
 * give an empty image or leave the target as it was.
 */
#include <gtest/gtest.h>

#include "platform/image/ImageOps.h"

namespace stratum {
namespace {

TEST(ResizeImage, FlatColourStaysAndSizeIsExact) {
    const Image src(3, 5, {200, 40, 10, 255});
    for (const auto& [w, h] : {std::pair{1, 1}, std::pair{7, 2}, std::pair{64, 64}}) {
        const Image out = resize_image(src, w, h);
        ASSERT_EQ(out.width, w);
        ASSERT_EQ(out.height, h);
        EXPECT_EQ(out.at(w - 1, h - 1), (Rgba{200, 40, 10, 255}));
    }
    EXPECT_TRUE(resize_image(src, 0, 4).empty());
    EXPECT_TRUE(resize_image(src, 4, -1).empty());
    EXPECT_TRUE(resize_image(Image{}, 4, 4).empty());
}

TEST(ResizeImage, TransparentPixelsLendNoColour) {
    // Invisible red beside opaque blue: shrunk to one pixel, the result is a
    // half-transparent blue, not purple.
    Image src(2, 1);
    src.set(0, 0, {255, 0, 0, 0});
    src.set(1, 0, {0, 0, 255, 255});
    // Weighted by alpha, the red counts 255 * 0 and the blue stays at 255, while alpha is the mean
    // of 0 and 255.
    const Rgba p = resize_image(src, 1, 1).at(0, 0);
    EXPECT_LE(p.r, 2);
    EXPECT_GE(p.b, 250);
    EXPECT_NEAR(p.a, 128, 3);
}

TEST(SubImage, ClipsToTheSource) {
    Image src(4, 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x) src.set(x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 0, 255});
    // Only the overlap is kept: {-2, -1, 4, 3} spans x -2..1 and y -1..1, of which 0..1 on both
    // axes exists, so 2 x 2 comes out. In the last row x + w is 2147485000, more than an int
    // holds, so the clipping must not overflow.
    const struct {
        int x, y, w, h;
        int out_w, out_h;
        Rgba first;
    } cases[] = {
        {1, 1, 2, 2, 2, 2, {1, 1, 0, 255}},
        {-2, -1, 4, 3, 2, 2, {0, 0, 0, 255}},
        {3, 2, 10, 10, 1, 1, {3, 2, 0, 255}},
        {4, 0, 1, 1, 0, 0, {}},
        {0, 0, 0, 3, 0, 0, {}},
        {-10, -10, 5, 5, 0, 0, {}},
        {2147483000, 0, 2000, 1, 0, 0, {}},
    };
    for (const auto& c : cases) {
        const Image out = sub_image(src, c.x, c.y, c.w, c.h);
        EXPECT_EQ(out.width, c.out_w) << c.x << "," << c.y;
        EXPECT_EQ(out.height, c.out_h) << c.x << "," << c.y;
        if (!out.empty()) {
            EXPECT_EQ(out.at(0, 0), c.first);
        }
    }
}

TEST(BlitImage, CopiesOrCompositesWithinBounds) {
    Image dst(4, 4, {0, 0, 200, 255});
    Image src(2, 2, {255, 255, 255, 128});
    blit_image(dst, src, 3, -1);  // only src pixel (0, 1) lands, at (3, 0)
    // Without the composite flag the source replaces the pixel, alpha included.
    EXPECT_EQ(dst.at(3, 0), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(dst.at(2, 0), (Rgba{0, 0, 200, 255}));
    EXPECT_EQ(dst.at(3, 1), (Rgba{0, 0, 200, 255}));

    Image under(2, 2, {0, 0, 200, 255});
    blit_image(under, src, 0, 0, true);
    const Rgba mixed = under.at(1, 1);
    EXPECT_NEAR(mixed.r, 128, 1);
    EXPECT_NEAR(mixed.b, 228, 1);  // 255 * 0.5 + 200 * 0.5
    EXPECT_EQ(mixed.a, 255);

    // Over a fully clear target the pasted colour must arrive unchanged, not darkened by the black
    // stored there.
    Image clear(1, 1, {0, 0, 0, 0});
    blit_image(clear, Image(1, 1, {10, 20, 30, 100}), 0, 0, true);
    EXPECT_EQ(clear.at(0, 0), (Rgba{10, 20, 30, 100}));

    blit_image(dst, Image{}, 0, 0);  // nothing to paste: nothing happens
    blit_image(dst, src, 1000000, 1000000);
    EXPECT_EQ(dst.at(0, 0), (Rgba{0, 0, 200, 255}));
}

}  // namespace
}  // namespace stratum
