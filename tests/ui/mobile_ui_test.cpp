// The phone's buttons and their layout: each button's effect and when it
// refuses, the controls hiding with the HUD and the full map, the back
// request's cascade, and a layout that fits any window.
#include <string>

#include "TouchFixture.h"
#include "platform/sdl/OffscreenDrawContext.h"
#include "ui/Hud.h"
#include "ui/ScreenProcedures.h"

namespace stratum::test {
namespace {

using B = MobileUI::Button;

class MobileUiTest : public TouchFixture {
protected:
    void SetUp() override {
        TouchFixture::SetUp();
        frames(30);
    }
};

TEST_F(MobileUiTest, TheLayoutFitsEveryWindowWithoutOverlaps) {
    const std::pair<int, int> sizes[] = {{800, 480},  {854, 480},   {1024, 600},  {1024, 768},
                                         {1280, 720}, {1366, 768}, {1920, 1080}, {2400, 1080}, {3200, 1440}};
    for (const auto& size : sizes) {
        const int w = size.first, h = size.second;
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        Hud& hud = ui->hud(*game);
        const Hud::Layout hl = hud.layout(w, h);
        const MobileUI::Layout l = MobileUI::layout(w, h, hl.mini_map, hl.details);
        const auto inside = [&](const RectF& r) { return r.x >= 0 && r.y >= 0 && r.right() <= w && r.bottom() <= h; };
        const auto overlap = [](const RectF& a, const RectF& b) {
            return a.x < b.right() && b.x < a.right() && a.y < b.bottom() && b.y < a.bottom();
        };
        EXPECT_TRUE(inside(l.joystick_panel));
        for (int i = 0; i < MobileUI::BUTTON_COUNT; ++i) {
            const RectF& a = l.buttons[static_cast<std::size_t>(i)];
            SCOPED_TRACE(std::string(MobileUI::name(static_cast<B>(i))));
            EXPECT_TRUE(inside(a));
            // Big enough for a finger: at least 40 window pixels.
            EXPECT_GE(std::min(a.w, a.h), 40.0f);
            EXPECT_FALSE(overlap(a, l.joystick_panel));
            EXPECT_FALSE(overlap(a, hl.mini_map));
            EXPECT_FALSE(overlap(a, hl.details));
            EXPECT_FALSE(overlap(a, hl.panel));
            for (int j = i + 1; j < MobileUI::BUTTON_COUNT; ++j)
                EXPECT_FALSE(overlap(a, l.buttons[static_cast<std::size_t>(j)])) << MobileUI::name(static_cast<B>(j));
        }
        EXPECT_FALSE(overlap(l.joystick_panel, hl.panel));
        EXPECT_FALSE(overlap(l.joystick_panel, hl.details));
        // The knob's reach and its centre scale with the panel.
        EXPECT_NEAR(l.joystick_centre.x - l.joystick_panel.x, l.joystick_panel.w / 2, 1e-3);
        EXPECT_NEAR(l.joystick_reach / (l.joystick_panel.w / 2), 156.0 / 170.0, 1e-6);
    }
}

TEST_F(MobileUiTest, TheKeyButtonsRepeatTheirKeys) {
    // F1: the HUD goes, and with it the stick and the column, but F1 stays to bring it back.
    touch_button(B::f1);
    EXPECT_FALSE(ui->hud(*game).visible);
    EXPECT_FALSE(mobile().is_shown(B::jump));
    EXPECT_TRUE(mobile().is_shown(B::f1));
    const Vector2 stick = stick_centre();
    down_at(9, stick + Vector2{60, 0});
    frame();
    EXPECT_EQ(ui->touch_controls().joystick().on_draging(), -1);
    up_at(9, stick + Vector2{60, 0});
    frame();
    // Where the stick was, a tap is the world's now.
    EXPECT_EQ(ui->placed.size(), 1u);
    ui->placed.clear();
    touch_button(B::f1);
    EXPECT_TRUE(ui->hud(*game).visible);
    EXPECT_TRUE(mobile().is_shown(B::jump));
    // F3: the details panel.
    const bool details = ui->hud(*game).details().visible;
    touch_button(B::f3);
    EXPECT_NE(ui->hud(*game).details().visible, details);
    // F2: a screenshot; without a window there is no picture, and the chat says so.
    const std::size_t lines = ui->chat_history().size();
    touch_button(B::f2);
    EXPECT_EQ(ui->chat_history().size(), lines + 1);
    // Tab in single play shows nothing.
    touch_button(B::tab);
    EXPECT_FALSE(ui->is_screen_visible(*game, "online"));
    EXPECT_FALSE(game->interface_state().is_online_info);
    EXPECT_TRUE(ui->placed.empty());  // none of these touches reached the world
}

TEST_F(MobileUiTest, TheScreenButtonsOpenTheirScreensAndTurnTheTouchesIntoClicks) {
    struct Case {
        B button;
        bool InterfaceState::*flag;
    };
    const Case cases[] = {{B::inventory, &InterfaceState::is_inventory},
                          {B::pause, &InterfaceState::is_pause},
                          {B::chat, &InterfaceState::is_chat}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(MobileUI::name(c.button)));
        touch_button(c.button);
        EXPECT_TRUE(game->interface_state().*c.flag);
        EXPECT_TRUE(input.is_emulating_mouse_from_touch());
        // Over an open screen the other buttons let the touch through to it.
        EXPECT_FALSE(mobile().acts_now(B::map));
        EXPECT_FALSE(mobile().acts_now(B::inventory));
        game->back_request(true);
        frame();
        EXPECT_FALSE(game->interface_state().*c.flag);
        EXPECT_FALSE(input.is_emulating_mouse_from_touch());
    }
    // The chat button closes the chat it opened.
    touch_button(B::chat);
    ASSERT_TRUE(game->interface_state().is_chat);
    EXPECT_TRUE(mobile().acts_now(B::chat));
    touch_button(B::chat);
    EXPECT_FALSE(game->interface_state().is_chat);
    EXPECT_FALSE(loop->is_quit_requested());
}

TEST_F(MobileUiTest, TheBackRequestRunsTheEscapeCascadeAndNeverQuits) {
    touch_button(B::inventory);
    ASSERT_TRUE(game->interface_state().is_inventory);
    game->back_request(true);
    frame();
    EXPECT_FALSE(game->interface_state().is_inventory);
    EXPECT_FALSE(game->interface_state().is_pause);
    game->back_request(true);
    frame();
    EXPECT_TRUE(game->interface_state().is_pause);
    game->back_request(true);
    frame();
    EXPECT_FALSE(game->interface_state().is_pause);
    EXPECT_FALSE(loop->is_quit_requested());
}

TEST_F(MobileUiTest, TheFullMapShowsWhileItsButtonIsHeld) {
    down_at(4, centre_of(B::map));
    frame();
    EXPECT_TRUE(game->interface_state().is_map);
    EXPECT_FALSE(mobile().visible);
    frames(5);
    EXPECT_TRUE(game->interface_state().is_map);
    // The controls are hidden, but the finger's lift is still the map button's.
    up_at(4, centre_of(B::map));
    frame();
    EXPECT_FALSE(game->interface_state().is_map);
    EXPECT_TRUE(mobile().visible);
    EXPECT_FALSE(input.is_emulating_mouse_from_touch());
    EXPECT_TRUE(game->interface_state().touch_list.empty());
    EXPECT_TRUE(ui->placed.empty());
}

TEST_F(MobileUiTest, TheColumnJumpsRunsSneaksAndSwitchesTheLayer) {
    down_at(4, centre_of(B::jump));
    frame();
    EXPECT_TRUE(input.is_action_pressed("jump"));
    EXPECT_TRUE(me->is_jump_pressed);
    up_at(4, centre_of(B::jump));
    frame();
    EXPECT_FALSE(input.is_action_pressed("jump"));

    touch_button(B::run);
    EXPECT_TRUE(game->interface_state().is_mobile_running);
    down_at(5, stick_centre() + Vector2{80, 0});
    frame();
    EXPECT_EQ(me->move_state, "run");
    // Sneaking turns the run into a walk and lasts with every key let go.
    touch_button(B::sneak, 51);
    EXPECT_TRUE(game->interface_state().is_mobile_sneaking);
    EXPECT_TRUE(me->is_sneaking);
    EXPECT_EQ(me->move_state, "walk");
    up_at(5, stick_centre() + Vector2{80, 0});
    frames(10);
    EXPECT_TRUE(me->is_sneaking);
    touch_button(B::sneak);
    EXPECT_FALSE(game->interface_state().is_mobile_sneaking);
    EXPECT_FALSE(me->is_sneaking);

    touch_button(B::switch_layer);
    EXPECT_EQ(me->current_set_layer, BlockLayer::back);
    touch_button(B::switch_layer);
    EXPECT_EQ(me->current_set_layer, BlockLayer::solid);
}

TEST_F(MobileUiTest, AHotbarCellSelectsItsSlotAndNeverTouchesTheWorld) {
    put_in_slot(4, "DIRT", 3);
    const Hud::Layout cells = ui->hud(*game).layout(game->viewport_width, game->viewport_height);
    const RectF& fifth = cells.cell[4];
    const Vector2 at{fifth.x + fifth.w / 2, fifth.y + fifth.h / 2};
    down_at(3, at);
    frame();
    up_at(3, at);
    frame();
    EXPECT_EQ(me->selected_item_grid, 4);
    EXPECT_TRUE(ui->hud(*game).cells()[4].is_selected);
    EXPECT_TRUE(ui->placed.empty());
    EXPECT_TRUE(game->interface_state().touch_list.empty());
}

TEST_F(MobileUiTest, TheAttackButtonIsOfferedForABowOrASwordAndDrawsAndFiresTheBow) {
    frame();
    EXPECT_FALSE(mobile().is_shown(B::attack));
    put_in_slot(0, "BOW", 300);
    put_in_slot(5, "ARROW", 10);
    frames(2);
    ASSERT_TRUE(mobile().is_shown(B::attack));
    down_at(6, centre_of(B::attack));
    frames(30);
    EXPECT_TRUE(game->interface_state().is_mobile_attacking);
    EXPECT_TRUE(me->is_pulling);
    up_at(6, centre_of(B::attack));
    frame();
    EXPECT_FALSE(me->is_pulling);
    EXPECT_EQ(ui->shots, 1);

    put_in_slot(0, "DIAMOND_SWORD", 100);
    frames(2);
    down_at(6, centre_of(B::attack));
    frame();
    EXPECT_TRUE(me->is_punching || me->attack_timer > 0.0);
    up_at(6, centre_of(B::attack));
    frame();

    // With a block in hand the button goes, and a touch there is the world's.
    put_in_slot(0, "DIRT", 5);
    frames(2);
    EXPECT_FALSE(mobile().is_shown(B::attack));
    down_at(6, centre_of(B::attack));
    frame();
    EXPECT_FALSE(game->interface_state().is_mobile_attacking);
    EXPECT_EQ(game->interface_state().touch_list.size(), 1u);
    up_at(6, centre_of(B::attack));
    frame();
}

}  // namespace
}  // namespace stratum::test

namespace stratum::test {
namespace {

// Whether any pixel of the rect's inner part is lit on a black frame.
bool lit(const Image& picture, const RectF& r) {
    for (int y = static_cast<int>(r.y + r.h * 0.2f); y < static_cast<int>(r.y + r.h * 0.8f); ++y)
        for (int x = static_cast<int>(r.x + r.w * 0.2f); x < static_cast<int>(r.x + r.w * 0.8f); ++x) {
            const Rgba px = picture.at(x, y);
            if (px.r + px.g + px.b > 60) return true;
        }
    return false;
}

TEST_F(MobileUiTest, EveryOfferedControlIsDrawnWhereItTakesTouches) {
    OffscreenDrawContext context(1280, 720);
    const auto draw = [&] {
        context.begin_frame(Color(0, 0, 0, 1));
        mobile().draw(context);
        return context.read_pixels();
    };
    const MobileUI::Layout& l = mobile().current_layout();
    Image picture = draw();
    for (int i = 0; i < MobileUI::BUTTON_COUNT; ++i) {
        const auto b = static_cast<B>(i);
        SCOPED_TRACE(std::string(MobileUI::name(b)));
        EXPECT_EQ(lit(picture, l[b]), mobile().is_shown(b));
    }
    EXPECT_FALSE(mobile().is_shown(B::attack));  // a bare hand has no attack button
    // The knob follows the finger that drives it.
    const Vector2 c = stick_centre();
    const float knob = l.joystick_panel.w * 0.4f;
    const RectF right_of_rest{static_cast<float>(c.x + l.joystick_reach) - knob / 4, static_cast<float>(c.y) - knob / 4,
                              knob / 2, knob / 2};
    const Rgba before = picture.at(static_cast<int>(right_of_rest.x + knob / 4), static_cast<int>(right_of_rest.y + knob / 4));
    down_at(5, c + Vector2{l.joystick_reach, 0});
    frame();
    picture = draw();
    const Rgba after = picture.at(static_cast<int>(right_of_rest.x + knob / 4), static_cast<int>(right_of_rest.y + knob / 4));
    EXPECT_GT(after.r + after.g + after.b, before.r + before.g + before.b + 60);
    up_at(5, c);
    frame();
}

}  // namespace
}  // namespace stratum::test
