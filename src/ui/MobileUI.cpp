/*
 * Lays out the touch controls, claims the finger events that land on them, and turns these into
 * input actions, screen changes and interface flags. take tries the buttons, then the hotbar
 * cells, then the stick, and remembers which finger holds what, so later motion and lift events go
 * to the same control. A button is hit only when is_shown and acts_now both agree, and drawing
 * uses the same two tests to hide or fade it. The layout is cached by window size and refreshed on
 * a touch, a frame step and a draw.
 */
#include "ui/MobileUI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"
#include "platform/input/Input.h"
#include "platform/input/InputEvent.h"
#include "ui/Hud.h"
#include "ui/ScreenProcedures.h"
#include "ui/TouchControls.h"
#include "ui/WindowInterface.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

// Both hit testing and drawing walk this list, so a button missing here would neither show nor
// respond. Where rectangles overlap, the earlier button that can act takes the touch, while the
// later one is drawn on top.
constexpr std::array<MobileUI::Button, MobileUI::BUTTON_COUNT> kButtons = {
    MobileUI::Button::f1,           MobileUI::Button::f2,  MobileUI::Button::f3,    MobileUI::Button::tab,
    MobileUI::Button::chat,         MobileUI::Button::pause, MobileUI::Button::map, MobileUI::Button::inventory,
    MobileUI::Button::switch_layer, MobileUI::Button::run, MobileUI::Button::sneak, MobileUI::Button::jump,
    MobileUI::Button::attack};

// The enum value is the index into Layout::buttons, so the enumerators must run from zero without
// gaps and stay within BUTTON_COUNT.
std::size_t at(MobileUI::Button b) { return static_cast<std::size_t>(b); }

// The right and bottom edges are outside, so two rectangles that share an edge never both contain
// a point.
bool contains(const RectF& r, Vector2 p) { return p.x >= r.x && p.x < r.x + r.w && p.y >= r.y && p.y < r.y + r.h; }

// The column and the inventory button hide with the HUD; the top row stays,
// so F1 can bring the HUD back.
bool in_hud_group(MobileUI::Button b) {
    switch (b) {
    case MobileUI::Button::inventory:
    case MobileUI::Button::switch_layer:
    case MobileUI::Button::run:
    case MobileUI::Button::sneak:
    case MobileUI::Button::jump:
    case MobileUI::Button::attack:
        return true;
    default:
        return false;
    }
}

}  // namespace

// Besides naming a button, this gives the text drawn on the fallback box when an icon's texture is
// not there.
std::string_view MobileUI::name(Button b) {
    switch (b) {
    case Button::f1: return "F1";
    case Button::f2: return "F2";
    case Button::f3: return "F3";
    case Button::tab: return "Tab";
    case Button::chat: return "chat";
    case Button::pause: return "pause";
    case Button::map: return "map";
    case Button::inventory: return "inventory";
    case Button::switch_layer: return "switch_layer";
    case Button::run: return "run";
    case Button::sneak: return "sneak";
    case Button::jump: return "jump";
    case Button::attack: return "attack";
    }
    return "";
}

// Depends on its arguments and Hud::scale_for alone. With a scale of 4 the unit is 1: margin 24,
// gap 10, small buttons 64 and big ones 88. With a scale of 2 the halved sizes would be 32 and 44,
// and the lower limit keeps both at 44.
MobileUI::Layout MobileUI::layout(int width, int height, const RectF& mini_map, const RectF& details) {
    Layout l;
    const int k = Hud::scale_for(height);
    // Sized for the hand rather than the picture: a 1080-line screen is the
    // unit, and no button is smaller than a fingertip.
    const float u = static_cast<float>(k) / 4.0f;
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    l.unit = u;
    const float margin = 24.0f * u, gap = std::max(10.0f * u, 5.0f);
    const float small = std::max(64.0f * u, 44.0f);
    const float big = std::max(88.0f * u, 44.0f);

    // The hotbar and its bars, as the HUD lays them out.
    const float kf = static_cast<float>(k);
    // These figures must follow the HUD's own hotbar, or the stick and the inventory button would
    // drift onto it. In a 1920 x 1080 window at scale 4 a cell is 80 wide, the hotbar starts at x
    // 600 and y 992, and bars_top is 920.
    const float cell = 20.0f * kf;
    const float hotbar_x = std::floor((w - cell * 9.0f) / 2.0f);
    const float hotbar_y = h - cell - 2.0f * kf;
    const float bars_top = hotbar_y - 9.0f * kf - 9.0f * kf;

    const float panel = 340.0f * u;
    // At that size the panel is 340 square at (24, 716) and clears the hotbar. In a window only
    // 1200 wide the hotbar starts at 240, so the panel is lifted to 920 - 10 - 340 = 570.
    l.joystick_panel = {margin, h - margin - panel, panel, panel};
    // In a narrow window the stick sits above the hotbar's row rather than on it.
    if (l.joystick_panel.right() + gap > hotbar_x - 3.0f * kf)
        l.joystick_panel.y = std::min(l.joystick_panel.y, bars_top - gap - panel);
    // 170 is half the panel's 340, so the stick rests in the middle of its square, and the reach
    // of 156 stays inside the edge.
    l.joystick_centre = {l.joystick_panel.x + 170.0 * u, l.joystick_panel.y + 170.0 * u};
    l.joystick_reach = 156.0 * u;

    // The top row ends left of the mini-map; under the details panel when it would meet it.
    const std::array<Button, 7> row = {Button::f1, Button::f2, Button::f3, Button::tab, Button::chat, Button::pause, Button::map};
    const float row_w = static_cast<float>(row.size()) * (small + gap) - gap;
    const float row_right = mini_map.x - gap;
    // Seven small buttons and six gaps take 508 pixels at unit 1. The lower limit keeps F1 on
    // screen in a narrow window, even if the row then runs on under the mini-map.
    const float row_x = std::max(row_right - row_w, gap);
    const float row_y = row_x < details.right() + gap ? details.bottom() + gap : 8.0f * u;
    for (std::size_t i = 0; i < row.size(); ++i)
        l.buttons[at(row[i])] = {row_x + static_cast<float>(i) * (small + gap), row_y, small, small};

    // The column is stacked upward from the bottom right corner: jump, sneak, run, switch layer,
    // each one button and one gap higher. Attack sits left of jump.
    const float col_x = w - margin - big;
    const float jump_y = h - margin - big;
    l.buttons[at(Button::jump)] = {col_x, jump_y, big, big};
    l.buttons[at(Button::attack)] = {col_x - big - gap, jump_y, big, big};
    l.buttons[at(Button::sneak)] = {col_x, jump_y - (big + gap), big, big};
    l.buttons[at(Button::run)] = {col_x, jump_y - 2.0f * (big + gap), big, big};
    l.buttons[at(Button::switch_layer)] = {col_x, jump_y - 3.0f * (big + gap), big, big};

    // The "more" cell after the hotbar's nine.
    l.buttons[at(Button::inventory)] = {hotbar_x + cell * 9.0f + 3.0f * kf + gap, hotbar_y, std::max(cell, 44.0f),
                                        std::max(cell, 44.0f)};
    return l;
}

// The four references are kept, not owned, so their objects must outlive this one. The owner must
// already be able to give its HUD, since the first layout is made here.
MobileUI::MobileUI(Game& game, WindowInterface& owner, TouchControls& touch, Input& input)
    : Node2D("MobileUI"), game_(game), owner_(owner), touch_(touch), input_(input) {
    refresh_layout();
}

void MobileUI::refresh_layout() {
    const int w = game_.viewport_width, h = game_.viewport_height;
    // Only the window size is compared; the HUD's rectangles are read again when it changes. The
    // initial -1 makes the first call go through.
    if (w == layout_w_ && h == layout_h_) return;
    layout_w_ = w;
    layout_h_ = h;
    const Hud::Layout hud = owner_.hud(game_).layout(w, h);
    layout_ = layout(w, h, hud.mini_map, hud.details);
    // The joystick gets the same centre and reach that are drawn, so touches and picture agree.
    touch_.joystick().set_geometry(layout_.joystick_centre, layout_.joystick_reach);
}

void MobileUI::process(double) {
    refresh_layout();
    // Copied from the HUD on each step, so a value set from outside lasts only until the next one.
    controls_visible = owner_.hud(game_).visible;
}

// The attack button passes one more test than the rest of its group: the touch controls decide
// whether it is offered.
bool MobileUI::is_shown(Button b) const {
    if (!visible || game_.is_game_frozen) return false;
    if (in_hud_group(b) && !controls_visible) return false;
    if (b == Button::attack) return touch_.attack_button_shown();
    return true;
}

bool MobileUI::acts_now(Button b) const {
    const InterfaceState& ui = game_.interface_state();
    // Jump is answered before the player and screen checks, so it acts even with a screen open or
    // the player dead.
    if (b == Button::jump) return true;
    const PlayerEntity* p = game_.get_local_player();
    if (!p || p->is_dead) return false;
    // Chat has its own list, which leaves out is_chat, so the button can also close a chat that is
    // open.
    if (b == Button::chat) return !ui.is_map && !ui.is_pause && !ui.is_inventory && !ui.is_crafting && !ui.is_sign_edit;
    return ScreenProcedures::no_screen_open(ui);
}

bool MobileUI::take(const InputEvent& e) {
    // A negative finger marks an event that no finger made, such as one from a mouse; it is left
    // to others.
    if (e.finger < 0) return false;
    const Vector2 p{e.x, e.y};
    switch (e.type) {
    case InputEventType::touch_down: {
        // The window may have changed size since the last frame step, so the rectangles are
        // brought up to date before the hit test.
        refresh_layout();
        for (Button b : kButtons) {
            if (!is_shown(b) || !acts_now(b) || !contains(layout_[b], p)) continue;
            // The finger is recorded along with the press, so the lift finds its button wherever
            // the finger has moved by then.
            button_fingers_[e.finger] = b;
            press(b);
            return true;
        }
        // This test comes after the buttons because the top row still works while the HUD is
        // hidden.
        if (!visible || !controls_visible || game_.is_game_frozen) return false;
        // A hotbar cell selects its slot, as its number key does.
        Hud& hud = owner_.hud(game_);
        if (hud.item_bar_visible && ScreenProcedures::no_screen_open(game_.interface_state())) {
            const Hud::Layout cells = hud.layout(game_.viewport_width, game_.viewport_height);
            for (int n = 0; n < 9; ++n) {
                if (!contains(cells.cell[static_cast<std::size_t>(n)], p)) continue;
                // Cells count from 0 and slots from 1, so the leftmost cell selects slot 1.
                owner_.select_item_grid(game_, n + 1);
                // Nothing is left to do for this finger, but it is remembered so its motion and
                // lift are taken as well.
                hotbar_fingers_.insert(e.finger);
                return true;
            }
        }
        // With a screen open the joystick is not offered the touch, yet a touch on its square is
        // still taken below.
        const bool stick_free = ScreenProcedures::no_screen_open(game_.interface_state());
        const bool drives = stick_free && touch_.joystick().handle(e);
        // A touch on the stick's square never reaches the world, even off the knob's reach.
        if (!drives && !contains(layout_.joystick_panel, p)) return false;
        // Only the key matters; the stored value is always true.
        stick_fingers_[e.finger] = true;
        return true;
    }
    case InputEventType::touch_motion:
        if (stick_fingers_.count(e.finger)) {
            touch_.joystick().handle(e);
            return true;
        }
        // Sliding a finger off a button neither releases it nor presses another; the motion is
        // just swallowed.
        return button_fingers_.count(e.finger) > 0 || hotbar_fingers_.count(e.finger) > 0;
    case InputEventType::touch_up:
        // No visibility test on a lift: a jump or attack begun before the controls were hidden
        // would otherwise stay on.
        if (hotbar_fingers_.erase(e.finger)) return true;
        if (auto it = button_fingers_.find(e.finger); it != button_fingers_.end()) {
            // The button is copied out first, because erasing the entry ends the iterator's
            // validity.
            const Button b = it->second;
            button_fingers_.erase(it);
            release(b);
            return true;
        }
        if (stick_fingers_.erase(e.finger)) {
            touch_.joystick().handle(e);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// Does not check is_shown or acts_now itself; take does that before calling. Jump, attack and map
// last until release, while the other buttons do all their work here.
void MobileUI::press(Button b) {
    Game& game = game_;
    InterfaceState& ui = game.interface_state();
    const auto click = [&] { game.sound_audio_manager().play_click(); };
    switch (b) {
    case Button::f1:
        click();
        owner_.switch_ui_visibility(game);
        // Taken over at once, so the controls change with the HUD without waiting for the next
        // process.
        controls_visible = owner_.hud(game).visible;
        break;
    case Button::f2:
        click();
        owner_.take_screenshot(game);
        break;
    case Button::f3:
        click();
        owner_.switch_details_visibility(game);
        break;
    case Button::tab:
        click();
        if (game.interface().is_screen_visible(game, "online")) {
            // Hidden only: the held state of the key is left as it was.
            game.interface().set_screen_visible(game, "online", false);
        } else if (static_load().run().is_muti_mode) {
            ScreenProcedures::open_online_info(game);
        }
        break;
    case Button::chat:
        click();
        if (!ui.is_chat) {
            ScreenProcedures::open_chat(game, false);
            // Opening a screen that is worked by pointer turns on mouse events from touches;
            // closing the chat turns them off again so play gets plain touches.
            input_.set_emulate_mouse_from_touch(true);
        } else {
            owner_.close_chat_ui(game);
            input_.set_emulate_mouse_from_touch(false);
        }
        break;
    case Button::pause:
        click();
        // Only ever opens the pause screen: the toggle is skipped when the game is already paused.
        if (!ui.is_pause) ScreenProcedures::toggle_pause(game);
        input_.set_emulate_mouse_from_touch(true);
        break;
    case Button::map:
        click();
        ScreenProcedures::open_full_map(game);
        input_.set_emulate_mouse_from_touch(false);
        break;
    case Button::inventory:
        click();
        ScreenProcedures::open_inventory(game);
        input_.set_emulate_mouse_from_touch(true);
        break;
    case Button::switch_layer:
        owner_.actions().switch_layer(game);  // it clicks itself
        break;
    case Button::run:
        click();
        ui.is_mobile_running = !ui.is_mobile_running;
        break;
    case Button::sneak: {
        click();
        PlayerEntity* p = game.get_local_player();
        ui.is_mobile_sneaking = !ui.is_mobile_sneaking;
        // The cast gives null when there is no local player or it is of another type; the flag
        // above is switched all the same.
        if (auto* player = dynamic_cast<Player*>(p)) {
            player->is_sneaking = ui.is_mobile_sneaking;
            // Starting to sneak ends a run at once.
            if (ui.is_mobile_sneaking && player->move_state == "run") player->move_state = "walk";
        }
        break;
    }
    case Button::jump:
        // Pairs with action_release in release; without it the jump action would stay pressed.
        input_.action_press("jump");
        break;
    case Button::attack:
        ui.is_mobile_attacking = true;
        break;
    }
}

void MobileUI::release(Button b) {
    Game& game = game_;
    switch (b) {
    case Button::map:
        // The map may have been closed in another way while the finger was down, so it is closed
        // only if still open.
        if (game.interface_state().is_map) ScreenProcedures::close_full_map(game);
        input_.set_emulate_mouse_from_touch(false);
        break;
    case Button::jump:
        input_.action_release("jump");
        break;
    case Button::attack:
        game.interface_state().is_mobile_attacking = false;
        break;
    default:
        break;
    }
}

void MobileUI::draw(DrawContext& context) {
    // A frozen game draws no controls, matching is_shown, which refuses every button then.
    if (game_.is_game_frozen) return;
    refresh_layout();
    if (controls_visible) {
        const RectF& panel = layout_.joystick_panel;
        // Faded while a screen is open, when it does not steer.
        const float fade = ScreenProcedures::no_screen_open(game_.interface_state()) ? 1.0f : 0.45f;
        if (const TexturePtr& base = owner_.textures().file(context, "Textures/GUI/joystick_base.png")) {
            context.draw_texture(*base, panel, Color(1, 1, 1, 0.8f * fade));
        } else {
            context.fill_rect(panel, Color(0, 0, 0, 0.3f));
        }
        // The knob is 0.4 of the panel, 136 pixels for a panel of 340, and is drawn at the stick's
        // offset from its resting centre.
        const float knob = panel.w * 0.4f;
        const Vector2 c = layout_.joystick_centre + touch_.joystick().get_point_pos();
        const RectF k{static_cast<float>(c.x) - knob / 2, static_cast<float>(c.y) - knob / 2, knob, knob};
        if (const TexturePtr& t = owner_.textures().file(context, "Textures/GUI/joystick_knob.png")) {
            context.draw_texture(*t, k, Color(1, 1, 1, 0.9f * fade));
        } else {
            context.fill_rect(k, Color(1, 1, 1, 0.5f));
        }
    }
    for (Button b : kButtons)
        if (is_shown(b)) draw_button(context, b);
}

void MobileUI::draw_button(DrawContext& context, Button b) {
    const InterfaceState& ui = game_.interface_state();
    const auto* p = dynamic_cast<const Player*>(game_.get_local_player());
    // Held means some finger in button_fingers_ owns this button, so a direct call to press does
    // not darken it.
    const bool held = std::any_of(button_fingers_.begin(), button_fingers_.end(), [&](const auto& f) { return f.second == b; });
    std::string icon;
    std::string label;
    // Switch layer, run and sneak show the state they toggle, attack shows whether it is held, and
    // jump changes its icon while the player flies.
    switch (b) {
    case Button::f1: icon = "hide_ui"; label = "F1"; break;
    case Button::f2: icon = "screenshot"; label = "F2"; break;
    case Button::f3: icon = "details"; label = "F3"; break;
    case Button::tab: icon = "online_list"; label = "Tab"; break;
    case Button::chat: icon = "chat"; break;
    case Button::pause: icon = "pause"; break;
    case Button::map: icon = "map"; break;
    case Button::inventory: icon = "slot"; break;
    case Button::switch_layer:
        icon = p && p->current_set_layer == BlockLayer::back ? "switch_layer_pressed" : "switch_layer";
        break;
    case Button::run: icon = ui.is_mobile_running ? "run_pressed" : "run"; break;
    case Button::sneak: icon = ui.is_mobile_sneaking ? "sneak_pressed" : "sneak"; break;
    case Button::jump: icon = p && p->is_flying ? "jump_fly" : "jump"; break;
    case Button::attack: icon = held ? "attack_pressed" : "attack"; break;
    }
    const RectF& r = layout_[b];
    // A button that cannot act now is shown faded; a held one darker.
    const float alpha = acts_now(b) ? 0.9f : 0.4f;
    const float shade = held ? 0.7f : 1.0f;
    const Color tint(shade, shade, shade, alpha);
    if (const TexturePtr& t = owner_.textures().file(context, "Textures/GUI/" + icon + ".png")) {
        context.draw_texture(*t, r, tint);
    } else {
        context.fill_rect(r, Color(0.15f * shade, 0.15f * shade, 0.15f * shade, 0.6f * alpha));
        context.draw_rect_outline(r, Color(1, 1, 1, alpha), std::max(1.0f, 2.0f * layout_.unit));
        // With no icon to tell the button by, its name serves as the label; F1, F2, F3 and Tab
        // have theirs already.
        if (label.empty()) label = std::string(name(b));
    }
    if (b == Button::inventory) {
        // Three dots: more slots than the hotbar shows.
        const float dot = std::max(4.0f, r.w / 9.0f);
        for (int i = -1; i <= 1; ++i)
            context.fill_rect({r.x + r.w / 2 + static_cast<float>(i) * 2.0f * dot - dot / 2, r.y + r.h / 2 - dot / 2, dot, dot},
                              Color(1, 1, 1, alpha));
        return;
    }
    if (label.empty()) return;
    // The key's name under its button, where no icon hides it.
    const int size = layout_.unit >= 1.0f ? 24 : 16;
    const TextMetrics m = context.measure_text(label, size);
    const float x = r.x + (r.w - static_cast<float>(m.width)) / 2;
    const float y = r.bottom() + 1.0f;
    // The dark copy goes first, shifted by 1.5 pixels, so it becomes a shadow under the white
    // text.
    context.draw_text(label, x + 1.5f, y + 1.5f, size, Color(0.05f, 0.05f, 0.05f, alpha));
    context.draw_text(label, x, y, size, Color(1, 1, 1, alpha));
}

}  // namespace stratum
