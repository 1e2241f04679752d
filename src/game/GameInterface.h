#pragma once
// The in-game interface as the world side of the scene sees it: the frame
// steps of the HUD and input, the screens the back request closes, and a few
// operations the starts call. The interface layer derives from this; the
// class itself is the headless interface: it draws nothing, reads no input
// and only remembers which screens are shown, so the scene runs the same
// without a window.
#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Vector2.h"
#include "platform/image/Image.h"

namespace stratum {

class Game;

class GameInterface {
public:
    virtual ~GameInterface() = default;

    // ---- frame steps (interactive roles only) ----
    virtual void update_inventroy_player_model(Game&) {}
    virtual void update_game_details(Game&, bool /*is_pre_load*/ = false) {}
    virtual void update_local_player_data(Game&) {}
    virtual void update_item_bar_text(Game&) {}
    virtual void update_block_selection(Game&) {}
    virtual void process_mouse_action(Game&) {}
    virtual void process_touch_input(Game&) {}
    virtual void rectify_emulate_mouse_from_touch(Game&) {}
    // Holding the drop key drops the selected stack; the mini-map follows the view.
    virtual void process_drop_action(Game&) {}
    virtual void update_mini_map(Game&) {}

    // ---- what the scene's own steps show ----
    // The attack icon and its fill, 0 (just struck) to 1 (ready).
    virtual void show_attack_indicator(Game&, bool /*visible*/, double /*fill*/) {}
    virtual void set_death_buttons_enabled(Game&, bool /*enabled*/) {}
    // Touches delivered as pointer input (phone build).
    virtual void set_touch_as_pointer(Game&, bool /*on*/) {}
    // The mini-map back as a 270 x 270 panel at the top right.
    virtual void restore_mini_map(Game&) {}
    virtual void set_mini_map_visible(Game&, bool /*visible*/) {}
    virtual void set_mini_map_zoom(Game&, double /*zoom*/) {}

    // ---- screens, by name: "pause", "inventory", "crafting", "sign_edit",
    // "achievement", "language", "options", "mobile", "item_bar" ----
    virtual void set_screen_visible(Game&, std::string_view screen, bool visible);
    virtual bool is_screen_visible(const Game&, std::string_view screen) const;

    // ---- operations the starts and the back request call ----
    virtual void refresh_achievement_info(Game&) {}
    virtual void set_block_selection_pos(Game&, Vector2 /*pos*/, bool /*is_timer_refresh*/ = false) {}
    virtual void init_inventory_tabs(Game&) {}
    virtual void init_infinite_container(Game&) {}
    virtual void close_chat_ui(Game&);
    // The chat line as it opens: empty, or "/" typed.
    virtual void open_chat_line(Game&, std::string_view /*text*/) {}
    virtual void refresh_item_grid(Game&, int /*sort*/) {}
    // The 36 slots of the inventory screen, and of the crafting table's screen.
    virtual void refresh_inventory(Game&) {}
    virtual void refresh_crafting_inventory(Game&) {}
    // The name shown above the hotbar for the held item.
    virtual void set_item_name_label(Game&, const std::string& /*text*/) {}
    // --- blocks ---
    // Sets a slot of the inventory screen ("InventoryGrid0" ...) to an item and amount.
    virtual void init_inventory_grid(Game&, const std::string& /*grid_name*/, const std::string& /*item_name*/,
                                     std::int64_t /*item_amount*/) {}
    // --- end of blocks ---
    // ---- the players' look ----
    // Whether a named input action is held ("shift" for sneaking); the
    // headless interface holds none.
    virtual bool is_action_held(const Game&, std::string_view /*action*/) const { return false; }
    // A player's skin changed: its mini-map icon shows it and, with
    // is_own_model, the inventory screen's model too.
    virtual void show_player_skin(Game&, const std::string& /*player_name*/, const Image& /*skin*/,
                                  bool /*is_own_model*/) {}
    // The pointer's position in the world, pixels.
    virtual Vector2 get_mouse_world_position(const Game&) const { return {}; }

    // ---- chat, signs and achievements ----
    // One line of this peer's chat; "white" keeps the normal colour, other
    // words name a colour of StaticLoad::colors.
    struct ChatLine {
        std::string text;
        std::string color;
    };
    // Adds a line to this peer's chat only; nothing travels.
    virtual void broadcast_to_all(Game&, const std::string& text, const std::string& color = "white");
    // The same, only on the peer whose local player bears that name.
    void broadcast_to_person(Game& game, const std::string& player_name, const std::string& text,
                             const std::string& color = "white");
    const std::vector<ChatLine>& chat_history() const { return chat_history_; }
    // The sign editor: shown with an emptied, focused text field; its text.
    virtual void open_sign_editor(Game& game);
    virtual void close_sign_editor(Game& game);
    virtual std::string sign_edit_text(const Game&) const { return sign_edit_text_; }
    virtual void set_sign_edit_text(Game&, const std::string& text) { sign_edit_text_ = text; }
    // The bubbles of the sign texts being read: one more at a point (pixels), or none.
    virtual void add_sign_bubble(Game&, const std::string& text, Vector2 at) { sign_bubbles_.push_back({text, at}); }
    virtual void clear_sign_bubbles(Game&) { sign_bubbles_.clear(); }
    struct SignBubble {
        std::string text;
        Vector2 at;
    };
    const std::vector<SignBubble>& sign_bubbles() const { return sign_bubbles_; }
    // The toast of an earned achievement, and its row of the list marked.
    virtual void show_achievement_toast(Game&, const std::string& name) { toasts_.push_back(name); }
    virtual void update_achieved(Game&, const std::string& /*name*/, bool /*is_achieved*/) {}
    const std::vector<std::string>& achievement_toasts() const { return toasts_; }
    // The death screen of the local player, with the death message ("" for
    // none); its buttons wait for set_death_buttons_enabled. The headless
    // interface shows it as the screen "death" and keeps the message.
    virtual void show_death_screen(Game& game, const std::string& message);
    virtual void hide_death_screen(Game& game);
    const std::string& death_message() const { return death_message_; }
    // The health and hunger bars follow the game mode (hidden in creative).
    virtual void update_health_hunger_bar(Game&, bool /*visible*/) {}

private:
    std::set<std::string, std::less<>> visible_screens_;
    std::vector<ChatLine> chat_history_;
    std::string sign_edit_text_;
    std::vector<SignBubble> sign_bubbles_;
    std::vector<std::string> toasts_;
    std::string death_message_;
};

}  // namespace stratum
