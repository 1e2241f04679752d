#include "platform/model/ModelRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ModelFixture.h"

namespace stratum {
namespace {

using namespace test;

ModelCamera centred(double scale, int size, double yaw = 0) {
    ModelCamera c;
    c.scale = scale;
    c.center_x = c.center_y = size / 2.0;
    c.yaw = yaw;
    return c;
}

BoxModel one_box(Image tex, ModelBox box) {
    BoxModel m;
    m.add_texture(std::move(tex));
    m.add_box(m.add_bone("root", "", {}), box);
    return m;
}

class Renderer : public ::testing::Test {
protected:
    Renderer() { renderer.shading = false; }
    ModelRenderer renderer;
    Image out{64, 64};
};

TEST_F(Renderer, FrontFaceCoversItsSquareWithTheTexelsInPlace) {
    // The front tile is a gradient so that any turn or mirror of the mapping shows.
    Image tex = face_tiles();
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) tex.set(u, v, {static_cast<std::uint8_t>(u * 30), static_cast<std::uint8_t>(v * 30), 7, 255});
    const BoxModel m = one_box(tex, tiled_box({-4, -4, -4}, {8, 8, 8}));
    renderer.render(m, centred(4, 64), out);

    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            const bool inside = x >= 16 && x < 48 && y >= 16 && y < 48;
            const Rgba want = inside ? tex.at((x - 16) / 4, (y - 16) / 4) : CLEAR;
            ASSERT_EQ(out.at(x, y), want) << "pixel " << x << "," << y;
        }
    }
}

struct DepthCase {
    std::string name;
    bool near_first;
    bool separate_models;
};

// ctest lists each case by its name, not as a dump of its bytes.
void PrintTo(const DepthCase& c, std::ostream* os) { *os << c.name; }

class DepthOrder : public Renderer, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(DepthOrder, TheNearerBoxWinsWhateverTheDrawingOrder) {
    const DepthCase& c = GetParam();
    ModelBox near_box = tiled_box({-8, -8, 2}, {10, 10, 4});
    ModelBox far_box = tiled_box({-2, -2, -6}, {10, 10, 4});
    far_box.uv[0] = {8, 0, 8, 8};  // far box front in green, near box front in red
    const ModelBox& first = c.near_first ? near_box : far_box;
    const ModelBox& second = c.near_first ? far_box : near_box;

    if (c.separate_models) {
        const BoxModel a = one_box(face_tiles(), first), b = one_box(face_tiles(), second);
        renderer.begin(out);
        renderer.draw(a, centred(2, 64));
        renderer.draw(b, centred(2, 64));
        renderer.finish();
    } else {
        BoxModel m = one_box(face_tiles(), first);
        m.add_box(0, second);
        renderer.render(m, centred(2, 64), out);
    }
    EXPECT_EQ(out.at(32, 32), RED) << "overlap shows the near box";
    EXPECT_EQ(out.at(20, 44), RED) << "near box alone";
    EXPECT_EQ(out.at(44, 20), GREEN) << "far box alone";
}

INSTANTIATE_TEST_SUITE_P(Cases, DepthOrder,
                         ::testing::Values(DepthCase{"near_first", true, false}, DepthCase{"far_first", false, false},
                                           DepthCase{"two_models_near_first", true, true},
                                           DepthCase{"two_models_far_first", false, true}),
                         [](const auto& info) { return info.param.name; });

TEST_F(Renderer, TurningShowsTheSideFacedAndMirrorsTheFigure) {
    // A head with a nose on its front: facing right the nose is right of the
    // head and the right side (blue) shows; facing left the nose is on the left
    // and the left side (yellow) shows.
    BoxModel m = one_box(face_tiles(), tiled_box({-4, 0, -4}, {8, 8, 8}));
    ModelBox nose = tiled_box({-1, 2, 4}, {2, 2, 4});
    for (auto& f : nose.uv) f = {40, 0, 8, 8};  // magenta
    m.add_box(0, nose);

    Image right(64, 64), left(64, 64);
    ModelCamera cam = centred(2, 64);
    cam.center_y = 48;
    cam.yaw = 90;
    renderer.render(m, cam, right);
    cam.yaw = -90;
    renderer.render(m, cam, left);

    EXPECT_EQ(right.at(32, 40), BLUE);
    EXPECT_EQ(left.at(32, 40), YELLOW);
    EXPECT_EQ(right.at(42, 42), MAGENTA) << "nose ahead, to the right";
    EXPECT_EQ(right.at(22, 42), CLEAR);
    EXPECT_EQ(left.at(21, 42), MAGENTA) << "nose ahead, to the left";
    // Apart from the side colours the two pictures are mirror images.
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            ASSERT_EQ(right.at(x, y).a, left.at(63 - x, y).a) << x << "," << y;

    // Half-way through a turn the front and the right side both show.
    cam.yaw = 45;
    renderer.render(m, cam, right);
    EXPECT_GT(count_pixels(right, RED), 0);
    EXPECT_GT(count_pixels(right, BLUE), 0);
}

TEST_F(Renderer, BackFacesAreCulledUnlessDoubleSided) {
    ModelBox card = tiled_box({-4, -4, 0}, {8, 8, 0.5});
    for (int f = 0; f < 6; ++f)
        if (f != static_cast<int>(Face::back)) card.uv[static_cast<std::size_t>(f)] = {};
    BoxModel m = one_box(face_tiles(), card);

    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(count_drawn(out), 0) << "the back face seen from the front";
    renderer.render(m, centred(4, 64, 180), out);
    EXPECT_EQ(count_pixels(out, GREEN), 32 * 32);

    card.double_sided = true;
    m = one_box(face_tiles(), card);
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(count_pixels(out, GREEN), 32 * 32);
}

TEST_F(Renderer, ClearTexelsAreHolesThatShowWhatIsBehind) {
    Image tex = face_tiles();
    fill(tex, 2, 2, 4, 4, CLEAR);  // a window in the red front tile
    BoxModel m = one_box(tex, tiled_box({-4, -4, 2}, {8, 8, 2}));
    ModelBox behind = tiled_box({-8, -8, -4}, {16, 16, 2});
    for (auto& f : behind.uv) f = {8, 0, 8, 8};
    m.add_box(0, behind);
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(out.at(32, 32), GREEN);
    EXPECT_EQ(out.at(18, 18), RED);
}

TEST_F(Renderer, LargerSkinsMapOntoTheSameLayout) {
    Image small = face_tiles();
    small.set(3, 5, {9, 9, 9, 255});
    Image big(96, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 96; ++x) big.set(x, y, small.at(x / 2, y / 2));
    BoxModel a;
    a.add_texture(small);
    a.add_box(a.add_bone("r", "", {}), tiled_box({-4, -4, -4}, {8, 8, 8}));
    BoxModel b = a;
    b.set_texture_image(0, big);  // keeps the 48×8 UV space
    Image out_b(64, 64);
    renderer.render(a, centred(4, 64, 30), out);
    renderer.render(b, centred(4, 64, 30), out_b);
    EXPECT_EQ(out.pixels, out_b.pixels);
}

TEST_F(Renderer, ShadingDarkensTurnedFacesButNotUnshadedBoxes) {
    renderer.shading = true;
    renderer.light_direction = {0, 0, 1};
    renderer.ambient = 0.5;
    BoxModel m = one_box(face_tiles(), tiled_box({-4, -4, -4}, {8, 8, 8}));
    renderer.render(m, centred(4, 64, 60), out);  // front at 60° from the light
    // Front: 0.5 + 0.5 · cos 60° = 0.75 of red; the right side (blue, on the
    // left of the picture) lies at 30° from the light.
    EXPECT_NEAR(out.at(40, 32).r, 255 * 0.75, 1.5);
    EXPECT_NEAR(out.at(20, 32).b, 255 * (0.5 + 0.5 * std::cos(M_PI / 6)), 1.5);
    ModelBox flat = tiled_box({-4, -4, -4}, {8, 8, 8});
    flat.shaded = false;
    renderer.render(one_box(face_tiles(), flat), centred(4, 64, 60), out);
    EXPECT_EQ(out.at(40, 32), RED);
}

TEST_F(Renderer, TintMultipliesTheTexels) {
    BoxModel m = one_box(face_tiles(), tiled_box({-4, -4, -4}, {8, 8, 8}));
    m.set_texture_modulate(0, {128, 255, 255, 255});
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(out.at(32, 32), (Rgba{128, 0, 0, 255}));
}

TEST_F(Renderer, MissingTextureDrawsWhite) {
    BoxModel m;
    m.add_box(m.add_bone("r", "", {}), tiled_box({-4, -4, -4}, {8, 8, 8}));  // no texture slot at all
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(out.at(32, 32), (Rgba{255, 255, 255, 255}));
}

// A box of one colour (100, 50, 0) on every face.
BoxModel plain_box(double size) {
    ModelBox box = tiled_box({-size / 2, -size / 2, -size / 2}, {size, size, size});
    for (auto& f : box.uv) f = {0, 0, 8, 8};
    return one_box(Image(8, 8, {100, 50, 0, 255}), box);
}

// Effects on a fully drawn picture: a box filling the whole 64×64 image.
class Effects : public Renderer {
protected:
    void draw_full() { renderer.render(plain_box(8), centred(8, 64), out); }
};

TEST_F(Effects, BlinkMixesTowardWhite) {
    renderer.set_effect("blink", 1);
    draw_full();
    EXPECT_EQ(count_pixels(out, {255, 255, 255, 255}), 64 * 64);
    renderer.set_effect("blink", 0.5);
    draw_full();
    EXPECT_EQ(out.at(10, 10), (Rgba{178, 153, 128, 255}));
    renderer.set_effect("blink", -1);  // away from white: the appearing flash starts dark
    draw_full();
    EXPECT_EQ(out.at(10, 10), (Rgba{0, 0, 0, 255}));
}

TEST_F(Effects, DissolveOneHidesAllAndSweepsFromTheTop) {
    renderer.set_effect("dissolve", 1);
    draw_full();
    EXPECT_EQ(count_drawn(out), 0);
    renderer.set_effect("dissolve", 0);
    draw_full();
    EXPECT_EQ(count_drawn(out), 64 * 64);

    renderer.set_effect("dissolve", 0.5);
    draw_full();
    int top = 0, bottom = 0;
    for (int x = 0; x < 64; ++x)
        for (int y = 0; y < 16; ++y) {
            top += out.at(x, y).a != 0;
            bottom += out.at(x, 63 - y).a != 0;
        }
    EXPECT_LT(top, bottom) << "the top goes first";
    EXPECT_GT(count_drawn(out), 0);
    EXPECT_LT(count_drawn(out), 64 * 64);
}

TEST_F(Effects, DissolveSweepsTheModelNotThePicture) {
    // A model in the bottom quarter: three quarters through, its own top row
    // is gone while its bottom row still partly shows.
    ModelCamera cam = centred(4, 64);
    cam.center_y = 56;
    renderer.set_effect("dissolve", 0.75);
    renderer.render(plain_box(4), cam, out);  // rows 48..63
    int top_row = 0, bottom_row = 0;
    for (int x = 24; x < 40; ++x) {
        top_row += out.at(x, 48).a != 0;
        bottom_row += out.at(x, 63).a != 0;
    }
    EXPECT_EQ(top_row, 0);
    EXPECT_GT(bottom_row, 0);
}

TEST_F(Effects, TransparencyScalesAlphaAndClearPixelsStayClear) {
    renderer.set_effect("transparency", 0.5);
    renderer.set_effect("blink", 1);
    const BoxModel m = plain_box(4);
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(out.at(32, 32), (Rgba{255, 255, 255, 128}));
    EXPECT_EQ(out.at(2, 2), CLEAR) << "effects touch only what was drawn";
    renderer.set_effect("transparency", 1);
    renderer.render(m, centred(4, 64), out);
    EXPECT_EQ(out.at(32, 32).a, 0);
}

TEST(ModelEffects, NamesAreKnownAndValuesClamped) {
    ModelEffects e;
    EXPECT_FALSE(e.set("glow", 1));
    EXPECT_EQ(e.get("glow"), 0);
    EXPECT_TRUE(e.set("dissolve", 3));
    EXPECT_EQ(e.get("dissolve"), 1);
    EXPECT_TRUE(e.set("transparency", -2));
    EXPECT_EQ(e.get("transparency"), 0);
    EXPECT_TRUE(e.set("blink", std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(e.get("blink"), 0);
    EXPECT_FALSE(e.is_neutral());
}

TEST_F(Renderer, BadTargetsAndCamerasDrawNothingAndNeverCrash) {
    const BoxModel m = one_box(face_tiles(), tiled_box({-4, -4, -4}, {8, 8, 8}));
    Image empty;
    renderer.render(m, centred(4, 64), empty);
    Image torn(64, 64);
    torn.pixels.resize(10);  // a pixel store that does not match the size
    renderer.render(m, centred(4, 64), torn);
    EXPECT_EQ(torn.pixels.size(), 10u);

    renderer.draw(m, centred(4, 64));  // no begin: ignored
    for (double scale : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        renderer.render(m, centred(scale, 64), out);
        EXPECT_EQ(count_drawn(out), 0);
    }
    ModelCamera far = centred(4, 64);
    far.center_x = 1e300;
    renderer.render(m, far, out);
    EXPECT_EQ(count_drawn(out), 0);
    far.center_x = 32;
    far.yaw = std::numeric_limits<double>::infinity();
    renderer.render(m, far, out);
    EXPECT_EQ(count_drawn(out), 0);
}

}  // namespace
}  // namespace stratum
