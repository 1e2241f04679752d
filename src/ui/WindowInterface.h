#pragma once
// WindowInterface: the in-game interface of a game with a window: the named
// actions of the keyboard and the mouse (InputActions), the mouse held on
// the world (MouseActions), the selected cell and its box, and the HUD
// (Hud: hotbar, bars, mini-map, details, item name, attack indicator). The
// scene reaches it as its GameInterface; the headless GameInterface stays
// the dedicated server's and the scene tests'.
//
// It draws through the tree: the HUD is a node under the scene's interface
// root, the box a node of the world. Without a drawing context (tests)
// everything runs the same and nothing is drawn.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "game/GameInterface.h"
#include "game/GridPos.h"
#include "platform/core/NodeHandle.h"
#include "platform/input/InputEvent.h"
#include "platform/io/Value.h"
#include "ui/InputActions.h"
#include "ui/InventoryScreens.h"
#include "ui/ItemIconView.h"
#include "ui/MouseActions.h"
#include "ui/TextureCache.h"
#include "ui/TouchControls.h"

namespace stratum {

class BlockSelectionBox;
class InGameScreens;
class SignBubble;
class DrawContext;
class Hud;
class MobileUI;
class Input;
class Player;

class WindowInterface : public GameInterface {
public:
    explicit WindowInterface(Input& input, DrawContext* context = nullptr);
    ~WindowInterface() override;

    Input& input() { return input_; }
    InputActions& actions() { return actions_; }
    MouseActions& mouse_actions() { return mouse_; }
    TouchControls& touch_controls() { return touch_; }
    // The phone's controls of a game: made when first shown, null before.
    MobileUI* mobile_ui(const Game& game);
    TextureCache& textures() { return textures_; }
    DrawContext* draw_context() const { return context_; }
    // The HUD and the box of a game, made on first use.
    Hud& hud(Game& game);
    BlockSelectionBox& selection_box(Game& game);
    // The inventory and crafting screens ("inventory", "crafting").
    InventoryScreens& inventory_screens() { return inventory_screens_; }

    // Screens this interface does not draw itself (the game's settings,
    // language and pack screens, which the menus draw) are handed to this
    // hook as they show and hide.
    std::function<void(Game&, std::string_view screen, bool visible)> other_screen;

    // The frame's events: the first handler, then the interface roots of the
    // scene (deliver), then the handler of what they left.
    using Deliver = std::function<std::vector<InputEvent>(std::vector<InputEvent>)>;
    std::vector<InputEvent> route_events(Game& game, std::vector<InputEvent> events, const Deliver& deliver);

    // ---- the scene's frame steps ----
    void update_inventroy_player_model(Game& game) override;
    void update_game_details(Game& game, bool is_pre_load = false) override;
    void update_local_player_data(Game& game) override;
    void update_item_bar_text(Game& game) override;
    void update_block_selection(Game& game) override;
    void process_mouse_action(Game& game) override { mouse_.process_mouse_action(game); }
    void process_drop_action(Game& game) override { actions_.process_drop_action(game); }
    void process_touch_input(Game& game) override { touch_.process_touch_input(game); }
    void rectify_emulate_mouse_from_touch(Game& game) override { touch_.rectify_emulate_mouse_from_touch(game); }
    void set_touch_as_pointer(Game& game, bool on) override;
    void update_mini_map(Game& game) override;

    // ---- what the scene shows ----
    void show_attack_indicator(Game& game, bool visible, double fill) override;
    void restore_mini_map(Game& game) override;
    void set_mini_map_visible(Game& game, bool visible) override;
    void set_mini_map_zoom(Game& game, double zoom) override;
    void set_screen_visible(Game& game, std::string_view screen, bool visible) override;
    void set_block_selection_pos(Game& game, Vector2 pos, bool is_timer_refresh = false) override;
    void refresh_item_grid(Game& game, int sort) override;
    void set_item_name_label(Game& game, const std::string& text) override;
    bool is_action_held(const Game& game, std::string_view action) const override;
    Vector2 get_mouse_world_position(const Game& game) const override { return actions_.pointer_world(game); }
    void update_health_hunger_bar(Game& game, bool visible) override;
    void open_chat_line(Game& game, std::string_view text) override;

    // ---- the screens over play (WindowInterface_screens.cpp) ----
    // Made on first use under the scene's interface root.
    InGameScreens& screens(Game& game);
    void close_chat_ui(Game& game) override;
    void broadcast_to_all(Game& game, const std::string& text, const std::string& color = "white") override;
    void show_achievement_toast(Game& game, const std::string& name) override;
    void update_achieved(Game& game, const std::string& name, bool is_achieved) override;
    void refresh_achievement_info(Game& game) override;
    void open_sign_editor(Game& game) override;
    void close_sign_editor(Game& game) override;
    std::string sign_edit_text(const Game& game) const override;
    void set_sign_edit_text(Game& game, const std::string& text) override;
    void add_sign_bubble(Game& game, const std::string& text, Vector2 at) override;
    void clear_sign_bubbles(Game& game) override;
    void show_death_screen(Game& game, const std::string& message) override;
    void hide_death_screen(Game& game) override;
    void set_death_buttons_enabled(Game& game, bool enabled) override;

    // ---- the interface's own operations ----
    // The HUD (with the selection box and the players' names) on or off.
    void switch_ui_visibility(Game& game);
    void switch_details_visibility(Game& game);
    // Selects hotbar slot n - 1 (n from 1 to 9).
    void select_item_grid(Game& game, int n);
    // The creative pick of a cell's block into the hotbar.
    void grab_item(Game& game, GridPos cell);
    // Saves the next drawn frame to the screenshots folder and says so in the
    // chat once it is written (or that it could not be).
    void take_screenshot(Game& game);
    // The text the chat line opened with.
    const std::string& chat_line() const { return chat_line_; }
    // The pointer in window pixels.
    Vector2 input_pointer() const;
    // A button that went down since the last frame counts as held in that
    // frame even when it is already up again (a click shorter than a frame).
    bool take_click(int button);
    // Ends a drag-spread armed by that button (an SDL button number).
    void release_spread(int button);
    // Where the inventory screen's player model looks (set while it is open).
    Vector2 inventory_model_target;

    // The local player's own operations that the actions call.
    virtual void drop_item(Game& game, Player& player, const std::string& name, std::int64_t amount);
    virtual void destroy_block(Game& game, Player& player, GridPos cell);
    virtual void place_block(Game& game, Player& player, GridPos cell);
    virtual void punch(Game& game, Player& player, const Value& args);
    virtual void shoot_arrow(Game& game, Player& player);
    virtual void set_item_in_hand(Game& game, Player& player, const std::string& name);
    // The item of a cell of the creative catalogue ("" for none).
    virtual std::string catalogue_item(Game& game, const std::string& grid_name);

private:
    // "pause", "achievement" and "sign_edit" (WindowInterface_screens.cpp);
    // false for any other screen.
    bool set_screen_over_play_visible(Game& game, std::string_view screen, bool visible);
    // The pictures of the achievements' icons.
    IconSource icon_source(const Game& game);

    Input& input_;
    DrawContext* context_;
    TextureCache textures_;
    InputActions actions_;
    MouseActions mouse_;
    TouchControls touch_;
    NodeHandle<MobileUI> mobile_;
    const Game* mobile_game_ = nullptr;
    NodeHandle<Hud> hud_;
    NodeHandle<BlockSelectionBox> box_;
    NodeHandle<InGameScreens> screens_;
    NodeHandle<stratum::SignBubble> bubble_;
    const Game* screens_game_ = nullptr;
    InventoryScreens inventory_screens_;
    const Game* hud_game_ = nullptr;
    std::string chat_line_;
    bool clicked_left_ = false, clicked_right_ = false;
};

}  // namespace stratum
