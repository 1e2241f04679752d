// What widgets draw, read back from the offscreen software renderer.
#include <gtest/gtest.h>

#include "GuiFixture.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/GridContainer.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/widgets/ScrollContainer.h"
#include "platform/widgets/WidgetTree.h"

namespace stratum {
namespace {

// The three channels differ from one another and from the fills used below, so a pixel of bare
// background cannot pass for a drawn one.
constexpr Rgba kBack{10, 20, 30, 255};

class Drawing : public test::GuiTest {
protected:
    Drawing() : ctx(240, 160) {}
    void SetUp() override { ASSERT_TRUE(ctx.ok()); }
    // Lays the widgets out, clears to kBack and draws the whole tree afresh, so each call shows
    // the state set just before it. It does not run the main loop: whatever needs time to pass
    // must be stepped by the test.
    Image frame() {
        gui->refresh();
        ctx.begin_frame(Color(kBack.r / 255.0f, kBack.g / 255.0f, kBack.b / 255.0f, 1));
        draw_tree(ctx, loop.root());
        return ctx.read_pixels();
    }
    OffscreenDrawContext ctx;
};

TEST_F(Drawing, AButtonDrawsTheLookOfItsStateAndItsCaption) {
    auto* button = add(std::make_unique<Button>("Button", "Go"));
    button->translate = false;
    button->position = {20, 30};
    button->size = {120, 40};
    button->normal_look.fill = Color(1, 0, 0, 1);
    button->hovered_look.fill = Color(0, 1, 0, 1);
    Image sky(2, 2, {0, 0, 255, 255});
    button->disabled_look.texture = ctx.create_texture(sky);

    Image pic = frame();
    // The button covers x 20 to 139 and y 30 to 69. These two pixels lie near opposite corners,
    // clear of the caption, and the next two lie just outside.
    EXPECT_EQ(pic.at(22, 32), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(139, 69), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(19, 30), kBack);
    EXPECT_EQ(pic.at(140, 50), kBack);
    // The caption: light pixels in the middle of the button.
    int light = 0;
    // The red fill has no green in it, so a high green value can only come from the caption.
    for (int y = 30; y < 70; ++y)
        for (int x = 60; x < 100; ++x) light += pic.at(x, y).g > 200 ? 1 : 0;
    if (Widget::ui_font().usable()) {
        EXPECT_GT(light, 10);
    }

    send(test::move_to(30, 40));
    EXPECT_EQ(frame().at(22, 32), (Rgba{0, 255, 0, 255}));
    // The pointer still rests on the button, so this also shows that disabled wins over hovered.
    button->disabled = true;
    EXPECT_EQ(frame().at(22, 32), (Rgba{0, 0, 255, 255}));
    // Half transparent through its parent's modulate.
    button->disabled = false;
    // The root's modulate reaches the button below it: half of 255 plus half of the background's
    // 20 gives about 137, with 2 to spare for rounding.
    gui->modulate = Color(1, 1, 1, 0.5f);
    const Rgba blended = frame().at(22, 32);
    EXPECT_NEAR(blended.g, (255 + kBack.g) / 2, 2);
}

TEST_F(Drawing, AScrollListClipsWhatIsScrolledOutOfIt) {
    auto* list = add(std::make_unique<ScrollContainer>("List"));
    list->position = {20, 20};
    list->size = {100, 50};
    auto* rows = list->add_child(std::make_unique<GridContainer>("Rows", 1));
    for (int i = 0; i < 4; ++i) {
        auto* b = rows->add_child(std::make_unique<Button>("Row"));
        b->size = {100, 30};
        b->normal_look.fill = i % 2 ? Color(0, 1, 0, 1) : Color(1, 0, 0, 1);
    }
    // The layout comes first so that the content's height of 4 * 30 = 120 is known; in a view of
    // 50 the offset of 20 is then within reach.
    gui->refresh();
    list->set_scroll_y(20);  // row 0 shows 20 .. 30, row 1 30 .. 60, row 2 60 .. 70 on screen
    const Image pic = frame();
    EXPECT_EQ(pic.at(50, 25), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(50, 45), (Rgba{0, 255, 0, 255}));
    EXPECT_EQ(pic.at(50, 65), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(pic.at(50, 15), kBack);  // row 0's hidden top
    EXPECT_EQ(pic.at(50, 75), kBack);  // row 2's hidden bottom
    EXPECT_EQ(pic.at(50, 95), kBack);  // row 3, wholly out
}

TEST_F(Drawing, ParticlesDrawTheirRegionOfThePicture) {
    // The picture is red but for its top right quarter. The region picks just that quarter, so red
    // on screen would mean the wrong part was drawn.
    Image atlas(4, 4, {255, 0, 0, 255});
    for (int y = 0; y < 2; ++y)
        for (int x = 2; x < 4; ++x) atlas.set(x, y, {0, 0, 255, 255});
    auto* e = loop.root().add_child(std::make_unique<ParticleEmitter>("Fragments"));
    e->position = {100, 80};
    e->texture = ctx.create_texture(atlas);
    e->region = RectI{2, 0, 2, 2};
    e->amount = 1;
    e->speed_min = e->speed_max = 0;
    e->gravity = {};
    // Two region pixels times 5 make a square from 95 to 105 across and 75 to 85 down, which is
    // why 96 is inside while 94 and 106 are not.
    e->scale_min = e->scale_max = 5;  // 10 x 10 pixels around the emitter
    // One step by hand brings the particle out, and without speed or gravity it stays on the
    // emitter.
    e->advance(0.1);
    const Image pic = frame();
    EXPECT_EQ(pic.at(100, 80), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pic.at(96, 76), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(pic.at(94, 80), kBack);
    EXPECT_EQ(pic.at(106, 80), kBack);
}

}  // namespace
}  // namespace stratum
