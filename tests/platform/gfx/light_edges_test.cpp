// A chunk's light is drawn stretched over its 800-pixel square, and most chunks
// on screen are only partly in view. The software renderer takes another path
// for a stretched picture that crosses the edge of what it draws into, so the
// part in view must come out as it would with the whole square in view.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include <SDL.h>

#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/sdl/SdlWindow.h"

namespace stratum {
namespace {

constexpr int kSquare = 800;
constexpr int kOutW = 300, kOutH = 200;

// Distinct levels along both axes, with the brightest column at the right edge
// and the darkest at the left, so any cut, shift or smear at an edge shows.
LightOverlay make_light(int side) {
    LightOverlay light(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            light.set_level(x, y, static_cast<std::uint8_t>(30 + (200 * x) / (side - 1) + (20 * y) / (side - 1)));
    return light;
}

// The whole square, in view, over white.
Image reference_picture(const LightOverlay& light) {
    OffscreenDrawContext ctx(kSquare, kSquare);
    if (!ctx.ok()) return {};
    ctx.begin_frame(Color(1, 1, 1, 1));
    ctx.draw_light(light, {0, 0, static_cast<float>(kSquare), static_cast<float>(kSquare)});
    return ctx.read_pixels();
}

struct EdgeCase {
    std::string name;
    int side;   // light cells across (16 plain, 128 smoothed)
    float x, y; // where the square's corner lands on the output
    bool through_target = false;
};

// ctest lists each case by its name, not as a dump of its bytes.
void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

class LightEdges : public ::testing::TestWithParam<EdgeCase> {};

TEST(LightEdgesReference, TexelCentresCarryTheirLevels) {
    for (const int side : {16, 128}) {
        const LightOverlay light = make_light(side);
        const Image ref = reference_picture(light);
        ASSERT_FALSE(ref.empty());
        const double cell = static_cast<double>(kSquare) / side;
        for (const int cx : {0, side / 2, side - 1}) {
            for (const int cy : {0, side - 1}) {
                const int px = static_cast<int>(cx * cell + cell / 2), py = static_cast<int>(cy * cell + cell / 2);
                EXPECT_NEAR(ref.at(px, py).r, light.level(cx, cy), 2) << side << " cell " << cx << "," << cy;
            }
        }
    }
}

// The case drawn over white on `ctx`, read back.
Image draw_case(DrawContext& ctx, const EdgeCase& c, const LightOverlay& light) {
    ctx.begin_frame(Color(1, 1, 1, 1));
    TexturePtr target;
    if (c.through_target) {
        target = ctx.create_render_target(kOutW, kOutH);
        if (!target || !ctx.begin_target(target, Color(1, 1, 1, 1))) return {};
    }
    ctx.push_transform(c.x, c.y);
    ctx.draw_light(light, {0, 0, static_cast<float>(kSquare), static_cast<float>(kSquare)});
    ctx.pop_transform();
    if (c.through_target) {
        ctx.end_target();
        ctx.draw_texture(*target, {0, 0, static_cast<float>(kOutW), static_cast<float>(kOutH)});
    }
    Image out = ctx.read_pixels();
    ctx.end_frame();
    return out;
}

void expect_matches_reference(const Image& out, const Image& ref, const EdgeCase& c) {
    ASSERT_EQ(out.width, kOutW);
    ASSERT_EQ(out.height, kOutH);
    int worst = 0, worst_x = -1, worst_y = -1;
    for (int y = 0; y < kOutH; ++y) {
        for (int x = 0; x < kOutW; ++x) {
            const int sx = x - static_cast<int>(c.x), sy = y - static_cast<int>(c.y);
            const bool inside = sx >= 0 && sy >= 0 && sx < kSquare && sy < kSquare;
            const int want = inside ? ref.at(sx, sy).r : 255;
            const int diff = std::abs(out.at(x, y).r - want);
            if (diff > worst) {
                worst = diff;
                worst_x = x;
                worst_y = y;
            }
        }
    }
    EXPECT_LE(worst, 2) << "at " << worst_x << "," << worst_y;
}

TEST_P(LightEdges, ThePartInViewMatchesTheWholeSquare) {
    const EdgeCase& c = GetParam();
    const LightOverlay light = make_light(c.side);
    const Image ref = reference_picture(light);
    ASSERT_FALSE(ref.empty());
    {
        SCOPED_TRACE("offscreen");
        OffscreenDrawContext ctx(kOutW, kOutH);
        ASSERT_TRUE(ctx.ok());
        expect_matches_reference(draw_case(ctx, c, light), ref, c);
    }
    {
        // A window's renderer: the software one on the test's dummy display,
        // the accelerated one when the tests run on a real display.
        SCOPED_TRACE("window");
        WindowSettings s;
        s.width = kOutW;
        s.height = kOutH;
        s.hidden = true;
        s.resizable = false;
        s.vsync = false;
        SdlWindow window(s);
        ASSERT_TRUE(window.ok()) << SDL_GetError();
        ASSERT_EQ(window.draw_context().output_width(), kOutW);
        expect_matches_reference(draw_case(window.draw_context(), c, light), ref, c);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LightEdges,
    ::testing::Values(
        EdgeCase{"whole_square_in_view_of_a_corner", 16, 0, 0},
        // Only the last 28 pixels of the square show, at the left of the output.
        EdgeCase{"sliver_left", 16, -772, -300},
        EdgeCase{"sliver_left_smoothed", 128, -772, -300},
        EdgeCase{"cut_left_and_top", 128, -260, -419},
        EdgeCase{"cut_right_and_bottom", 16, 240, 150},
        EdgeCase{"larger_than_the_output_on_every_side", 128, -350, -330},
        EdgeCase{"sliver_left_in_a_render_target", 128, -772, -419, true},
        EdgeCase{"cut_right_in_a_render_target", 16, 277, -13, true}),
    [](const ::testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace stratum
