#pragma once
// The window's interface in the phone build's mode: the UiFixture's scene
// with the phone's controls shown in a 1280 x 720 window, and fingers that
// go through Input as the window's pump sends them (finger ids as the
// device reports them; Input gives them their small indexes).
#include "UiFixture.h"
#include "ui/MobileUI.h"

namespace stratum::test {

class TouchFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        static_load().run().is_on_mobile_platform = true;
        game->viewport_width = 1280;
        game->viewport_height = 720;
        ui->set_screen_visible(*game, "mobile", true);
        ui->set_touch_as_pointer(*game, false);
        frame();
    }
    void TearDown() override {
        static_load().run().is_on_mobile_platform = false;
        UiFixture::TearDown();
    }

    void finger(InputEventType type, std::int64_t id, Vector2 screen) {
        InputEvent e;
        e.type = type;
        e.finger_id = id;
        e.x = static_cast<float>(screen.x);
        e.y = static_cast<float>(screen.y);
        input.handle_event(e);
    }
    Vector2 screen_of(Vector2 world) const { return world + game->world->position; }
    // Fingers on the world, by world point.
    void down(std::int64_t id, Vector2 world) { finger(InputEventType::touch_down, id, screen_of(world)); }
    void drag(std::int64_t id, Vector2 world) { finger(InputEventType::touch_motion, id, screen_of(world)); }
    void up(std::int64_t id, Vector2 world) { finger(InputEventType::touch_up, id, screen_of(world)); }
    // Fingers on the window, by window point (the controls).
    void down_at(std::int64_t id, Vector2 screen) { finger(InputEventType::touch_down, id, screen); }
    void drag_at(std::int64_t id, Vector2 screen) { finger(InputEventType::touch_motion, id, screen); }
    void up_at(std::int64_t id, Vector2 screen) { finger(InputEventType::touch_up, id, screen); }

    MobileUI& mobile() { return *ui->mobile_ui(*game); }
    Vector2 centre_of(MobileUI::Button b) {
        const RectF& r = mobile().current_layout()[b];
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    // A press and release of a button, a frame each.
    void touch_button(MobileUI::Button b, std::int64_t id = 50) {
        down_at(id, centre_of(b));
        frame();
        up_at(id, centre_of(b));
        frame();
    }
    Vector2 stick_centre() { return mobile().current_layout().joystick_centre; }
};

}  // namespace stratum::test
