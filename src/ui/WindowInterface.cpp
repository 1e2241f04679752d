/*
 * Joins input, the player and the scene's interface nodes for one window. route_events passes a
 * batch of events through the phone controls, the shared input handler, the caller's deliver step
 * and last the world handlers, while the update_ methods bring the item bar, labels, selection box
 * and inventory up to date. hud() and selection_box() build their nodes when first asked, so the
 * methods here call them instead of reading hud_ or box_. hud_game_ and mobile_game_ record which
 * game the nodes were made for, and a different game gets new ones.
 */
#include "ui/WindowInterface.h"

#include <algorithm>
#include <cmath>

#include "entities/Player.h"
#include "game/Game.h"
#include "platform/core/MainLoop.h"
#include "platform/gfx/DrawContext.h"
#include "platform/i18n/Translation.h"
#include "platform/input/Input.h"
#include "platform/io/Files.h"
#include "ui/BlockSelection.h"
#include "ui/BlockSelectionBox.h"
#include "ui/Hud.h"
#include "ui/InventoryController.h"
#include "ui/MobileUI.h"
#include "ui/PointerStackLayer.h"
#include "ui/ScreenProcedures.h"
#include "ui/Screenshot.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

double frame_delta(const Game& game) {
    const MainLoop* loop = game.get_loop();
    const double dt = loop ? loop->frame_delta() : 0.0;
    return std::isfinite(dt) && dt > 0.0 ? dt : 0.0;
}

bool is_sword(const std::string& item) { return item.find("SWORD") != std::string::npos; }

}  // namespace

// The three helpers receive *this before construction has finished, so their constructors may keep
// the reference but not call back through it; TouchControls only stores it. `context` may be null,
// which take_screenshot checks.
WindowInterface::WindowInterface(Input& input, DrawContext* context)
    : input_(input), context_(context), actions_(*this, input), mouse_(*this, input), touch_(*this, input) {}

WindowInterface::~WindowInterface() = default;

Hud& WindowInterface::hud(Game& game) {
    if (Hud* h = hud_.get(); h && hud_game_ == &game) return *h;
    Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
    Hud* made = under->add_child(std::make_unique<Hud>(game, *this));
    // The Hud is recorded before the pointer layer is built, so a hud() call made from there finds
    // it instead of adding a second one. The layer goes in after the Hud, as a later child of the
    // same parent.
    hud_ = NodeHandle<Hud>(made);
    hud_game_ = &game;
    under->add_child(std::make_unique<PointerStackLayer>(game, *this));
    return *made;
}

BlockSelectionBox& WindowInterface::selection_box(Game& game) {
    if (BlockSelectionBox* b = box_.get(); b && b->get_parent() && hud_game_ == &game) return *b;
    // hud() sets hud_game_ to this game, which the reuse test above compares; without it a box for
    // a new game would be built again on each call. The box hangs under the world, not under the
    // Hud.
    hud(game);
    Node* under = game.world ? static_cast<Node*>(game.world) : static_cast<Node*>(&game);
    BlockSelectionBox* made = under->add_child(std::make_unique<BlockSelectionBox>(game, textures_));
    box_ = NodeHandle<BlockSelectionBox>(made);
    return *made;
}

MobileUI* WindowInterface::mobile_ui(const Game& game) {
    MobileUI* m = mobile_.get();
    return m && mobile_game_ == &game ? m : nullptr;
}

void WindowInterface::set_touch_as_pointer(Game&, bool on) { input_.set_emulate_mouse_from_touch(on); }

std::vector<InputEvent> WindowInterface::route_events(Game& game, std::vector<InputEvent> events,
                                                     const Deliver& deliver) {
    // The phone's controls take the touches that land on them first.
    if (MobileUI* m = mobile_ui(game)) std::erase_if(events, [m](const InputEvent& e) { return m->take(e); });
    for (const InputEvent& e : events) {
        // A click that began on an open screen (its close button, say) is
        // that screen's, even when it closes before the frame acts on the world.
        if (e.type == InputEventType::mouse_button_down && ScreenProcedures::no_screen_open(game.interface_state())) {
            if (e.button == MOUSE_BUTTON_LEFT) clicked_left_ = true;
            if (e.button == MOUSE_BUTTON_RIGHT) clicked_right_ = true;
        }
        // A spread ends on its button's release wherever the pointer is.
        if (e.type == InputEventType::mouse_button_up) release_spread(e.button);
        // The wheel scrolls the catalogue of an open screen; up shows earlier rows.
        if (e.type == InputEventType::mouse_wheel && e.wheel_y != 0) inventory_screens_.scroll_catalogue(e.wheel_y > 0 ? -1 : 1);
        actions_.input_event(game, e);
    }
    // Only what deliver hands back goes on to the handlers below, so an event it keeps does not
    // reach the world.
    events = deliver(std::move(events));
    // While the game is frozen (a loading screen over it) only the first handler listens.
    if (!game.is_game_frozen)
        for (const InputEvent& e : events) {
            actions_.unhandled_input_event(game, e);
            touch_.unhandled_input_event(game, e);
        }
    return events;
}

// Reading clears the flag, so a click is handed out once, and two clicks before a take count as
// one. Every button but the left reads the right button's flag.
bool WindowInterface::take_click(int button) {
    bool& flag = button == MOUSE_BUTTON_LEFT ? clicked_left_ : clicked_right_;
    const bool was = flag;
    flag = false;
    return was;
}

void WindowInterface::release_spread(int button) {
    InventoryController* controller = inventory_screens_.controller();
    if (!controller) return;
    switch (button) {
    case MOUSE_BUTTON_LEFT:
        controller->release_anywhere(InventoryController::Button::left);
        break;
    case MOUSE_BUTTON_MIDDLE:
        controller->release_anywhere(InventoryController::Button::middle);
        break;
    case MOUSE_BUTTON_RIGHT:
        controller->release_anywhere(InventoryController::Button::right);
        break;
    default:
        break;
    }
}

Vector2 WindowInterface::input_pointer() const { return input_.pointer_position(); }

// ---- frame steps ----

void WindowInterface::update_local_player_data(Game& game) {
    inventory_screens_.resize({static_cast<double>(game.viewport_width), static_cast<double>(game.viewport_height)});
    actions_.update_local_player_data(game);
}

void WindowInterface::update_inventroy_player_model(Game& game) {
    if (game.interface_state().is_inventory) {
        const Vector2 m = input_.pointer_position();
        const double w = game.viewport_width, h = game.viewport_height;
        // The pointer's offset from the window's centre, shifted so that zero lies at 38.8 % of
        // the width and 25 % of the height: in a 1000 by 600 window the pointer at (388, 150)
        // gives (0, 0), and at the centre (112, 150). While the inventory is closed the last
        // target stays.
        inventory_model_target = {m.x - w / 2.0 + 0.112 * w, m.y - h / 2.0 + 0.25 * h};
    }
    inventory_screens_.process(game, frame_delta(game), inventory_model_target);
}

void WindowInterface::update_game_details(Game& game, bool is_pre_load) {
    hud(game).details().update(game, is_pre_load, is_pre_load ? 0.0 : frame_delta(game));
}

void WindowInterface::update_item_bar_text(Game& game) {
    // The cells follow the slots whoever changed them (the start, the
    // player file, a pick-up): a cell that matches its slot costs a compare.
    for (int sort = 0; sort < 9; ++sort) refresh_item_grid(game, sort);
    double& timer = game.interface_state().item_name_timer;
    if (timer < 0.0) return;
    Hud& h = hud(game);
    const double fade = StaticLoad::ITEM_NAME_DISAPPEAR_TIME;
    // Full strength until the timer drops to the fade time, then in proportion: with half the fade
    // time left the opacity is 0.5.
    h.item_name_opacity = timer <= fade ? timer / fade : 1.0;
    timer -= frame_delta(game);
    // The step that takes the timer below 0 must clear the opacity itself, because the next call
    // returns at the check above and would leave a faint name standing.
    if (timer < 0.0) h.item_name_opacity = 0.0;
}

void WindowInterface::update_block_selection(Game& game) {
    // On a phone the finger that drives the selection stands for the pointer.
    const bool on_phone = static_load().run().is_on_mobile_platform;
    const Vector2 at = on_phone ? touch_.selection_point(game) : actions_.pointer_world(game);
    selection_box(game).update(game, at, frame_delta(game));
}

void WindowInterface::update_mini_map(Game& game) { hud(game); }

// ---- what the scene shows ----

void WindowInterface::show_attack_indicator(Game& game, bool visible, double fill) {
    Hud& h = hud(game);
    h.attack_indicator_visible = visible;
    h.attack_indicator_fill = fill;
}

void WindowInterface::restore_mini_map(Game& game) {
    hud(game).mini_map().full = false;
    GameInterface::set_screen_visible(game, "full_map", false);
}

void WindowInterface::set_mini_map_visible(Game& game, bool visible) { hud(game).mini_map().visible = visible; }

void WindowInterface::set_mini_map_zoom(Game& game, double zoom) { hud(game).mini_map().set_zoom(game, zoom); }

void WindowInterface::set_screen_visible(Game& game, std::string_view screen, bool visible) {
    // The base method runs first for every screen; the chain then gives the name to the first
    // handler that takes it, with other_screen as the last resort when it is set.
    GameInterface::set_screen_visible(game, screen, visible);
    if (screen == "mobile") {
        if (!mobile_ui(game) && visible) {
            hud(game);
            Node* under = game.interface_root ? game.interface_root : static_cast<Node*>(&game);
            mobile_ = NodeHandle<MobileUI>(under->add_child(std::make_unique<MobileUI>(game, *this, touch_, input_)));
            mobile_game_ = &game;
        }
        if (MobileUI* m = mobile_ui(game)) m->visible = visible;
    } else if (screen == "full_map") {
        hud(game).mini_map().full = visible;
    } else if (screen == "item_bar") {
        hud(game).item_bar_visible = visible;
    } else if (inventory_screens_.set_visible(game, screen, visible)) {
        // one of the inventory screens
    } else if (set_screen_over_play_visible(game, screen, visible)) {
        // the pause screen, the achievements list or the sign editor
    } else if (other_screen) {
        other_screen(game, screen, visible);
    }
}

void WindowInterface::set_block_selection_pos(Game& game, Vector2 pos, bool is_timer_refresh) {
    BlockSelection::set_block_selection_pos(game, pos, is_timer_refresh);
    selection_box(game).place_on(BlockSelection::cell_of(pos));
}

void WindowInterface::refresh_item_grid(Game& game, int sort) {
    auto* p = dynamic_cast<Player*>(game.get_local_player());
    if (!p || sort < 0 || sort > 8) return;
    const auto s = static_cast<std::size_t>(sort);
    // Slots past the end of the lists read as AIR with amount 0: with five names, sort 7 gives an
    // empty cell.
    const std::string name = s < p->item_bar_names.size() ? p->item_bar_names[s] : "AIR";
    const std::int64_t amount = s < p->item_bar_amounts.size() ? p->item_bar_amounts[s] : 0;
    HotbarCell& cell = hud(game).cells()[s];
    if (cell.item_name() == name && cell.item_amount() == amount) return;
    const bool selected = sort == p->selected_item_grid;
    // Losing the bow from the selected slot in mid-draw ends the draw without a shot. The test
    // works because in_hand_item_name still holds the bow until set_item_in_hand below replaces
    // it.
    if (selected && p->in_hand_item_name.find("BOW") != std::string::npos && name.find("BOW") == std::string::npos &&
        p->is_pulling) {
        p->is_pulling = false;
        p->shoot_timer = 0.0;
        p->last_shoot_stage = -1;
        set_item_in_hand(game, *p, name);
    }
    cell.refresh(name, amount, game.resource_pack);
    BlockSelectionBox& box = selection_box(game);
    if (name == "AIR") {
        if (selected) box.is_sword_hidden = false;
    } else if (selected && is_sword(name)) {
        box.is_sword_hidden = true;
    }
}

void WindowInterface::set_item_name_label(Game& game, const std::string& text) { hud(game).item_name_text = text; }

bool WindowInterface::is_action_held(const Game&, std::string_view action) const {
    return input_.is_action_pressed(action);
}

void WindowInterface::update_health_hunger_bar(Game& game, bool visible) {
    Hud& h = hud(game);
    h.health_bar().visible = visible;
    h.hunger_bar().visible = visible;
}



// ---- the interface's own operations ----

void WindowInterface::switch_ui_visibility(Game& game) {
    Hud& h = hud(game);
    h.visible = !h.visible;
    // The box is not a child of the Hud, so hiding the Hud does not hide it and it has to be told.
    selection_box(game).is_hud_hidden = !h.visible;
}

void WindowInterface::switch_details_visibility(Game& game) {
    DetailsPanel& d = hud(game).details();
    d.visible = !d.visible;
    if (d.visible) d.update(game, true, 0.0);
}

void WindowInterface::select_item_grid(Game& game, int n) {
    auto* p = dynamic_cast<Player*>(game.get_local_player());
    // n counts from 1: 3 selects slot 2, and numbers outside 1 to 9 change nothing.
    if (!p || n < 1 || n > 9) return;
    Hud& h = hud(game);
    for (HotbarCell& c : h.cells()) c.is_selected = false;
    const std::int64_t s = n - 1;
    // Moving to another slot ends a meal and its progress; selecting the same slot again lets it
    // go on.
    if (s != p->selected_item_grid && p->is_eating) {
        p->is_eating = false;
        p->eat_timer = 0.0;
        p->last_eat_stage = -1;
    }
    p->selected_item_grid = s;
    h.cells()[static_cast<std::size_t>(s)].is_selected = true;
    const auto i = static_cast<std::size_t>(s);
    const std::string item = i < p->item_bar_names.size() ? p->item_bar_names[i] : "AIR";
    if (p->in_hand_item_name.find("BOW") != std::string::npos && item.find("BOW") == std::string::npos && p->is_pulling) {
        p->is_pulling = false;
        p->shoot_timer = 0.0;
        p->last_shoot_stage = -1;
        set_item_in_hand(game, *p, item);
    }
    selection_box(game).is_sword_hidden = is_sword(item);
    // An empty slot leaves the last name and its timer as they are, so the old label fades out in
    // its own time.
    if (item != "AIR") {
        h.item_name_text = item;
        game.interface_state().item_name_timer = StaticLoad::ITEM_NAME_SHOW_TIME;
    }
}

void WindowInterface::grab_item(Game& game, GridPos cell) {
    auto* p = dynamic_cast<Player*>(game.get_local_player());
    if (!p) return;
    // The first layer with a block wins: solid, then no_reach, and the back layer only while the
    // player is set to it. Id 0 counts as empty in each.
    std::int64_t id = game.get_block_id(cell, BlockLayer::solid);
    if (id == 0) id = game.get_block_id(cell, BlockLayer::no_reach);
    if (id == 0 && p->current_set_layer == BlockLayer::back) id = game.get_block_id(cell, BlockLayer::back);
    if (id == 0) return;
    StaticLoad& sl = static_load();
    const std::string& name = sl.get_block_name_by_id(id);
    // Clamped so that a slot number of -1 becomes 0 and 12 becomes 8; the size test then covers
    // lists shorter than nine.
    const auto selected = static_cast<std::size_t>(std::clamp<std::int64_t>(p->selected_item_grid, 0, 8));
    if (selected >= p->item_bar_names.size() || selected >= p->item_bar_amounts.size()) return;
    if (p->item_bar_names[selected] == name) return;
    for (std::size_t s = 0; s < 9 && s < p->item_bar_names.size(); ++s) {
        if (p->item_bar_names[s] != name) continue;
        // select_item_grid counts from 1, so a match at index 4 is passed as 5. Choosing the slot
        // that already has the item avoids a second copy in the bar.
        select_item_grid(game, static_cast<int>(s) + 1);
        return;
    }
    // What was in the slot is replaced, not moved elsewhere, and no mode is checked here; the
    // touch code calls this only in creative. The lists are written before refresh_item_grid
    // because it reads them.
    p->item_bar_names[selected] = name;
    p->item_bar_amounts[selected] = 1;
    refresh_item_grid(game, static_cast<int>(selected));
    init_inventory_grid(game, "InventoryGrid" + std::to_string(selected), name, 1);
    game.sound_audio_manager().play_audio_static("player", "pop");
    hud(game).item_name_text = name;
    game.interface_state().item_name_timer = StaticLoad::ITEM_NAME_SHOW_TIME;
}

void WindowInterface::take_screenshot(Game& game) {
    // The folder and time are those of the request, while the picture may arrive later. The scene
    // is kept as a handle and looked up again in report, because the game may be gone by then; the
    // player's name is read at that point too.
    const NodeHandle<Game> scene(&game);
    const std::string folder = data_dir() + "/" + StaticLoad::screenshot_path;
    const std::tm when = Screenshot::now();
    auto report = [this, scene, folder, when](const Image& picture) {
        Game* g = scene.get();
        if (!g) return;
        const PlayerEntity* p = g->get_local_player();
        const std::string name = p ? p->player_name : std::string();
        if (const auto file = Screenshot::save(picture, folder, when)) {
            broadcast_to_person(*g, name, tr("SCREENSHOT_SAVED") + *file);
        } else {
            broadcast_to_person(*g, name, tr("SCREENSHOT_FAILED"), "pink");
        }
    };
    // With no drawing context there is no frame to wait for, so report runs at once with an empty
    // picture.
    if (!context_) {
        report(Image());
        return;
    }
    // The picture of the whole window, HUD included, once this frame is drawn.
    context_->on_next_frame(report);
}

void WindowInterface::drop_item(Game&, Player& player, const std::string& name, std::int64_t amount) {
    player.drop_item(name, amount);
}

void WindowInterface::destroy_block(Game&, Player& player, GridPos cell) { player.destroy_block(cell); }
void WindowInterface::place_block(Game&, Player& player, GridPos cell) { player.place_block(cell); }
void WindowInterface::punch(Game&, Player& player, const Value& args) {
    if (args.is_array() && args.size() == 2) player.start_punch(value_string(args[0]), args[1]);
}
void WindowInterface::shoot_arrow(Game&, Player& player) { player.shoot_arrow(); }
void WindowInterface::set_item_in_hand(Game&, Player& player, const std::string& name) {
    player.in_hand_item_name = name;
    player.set_item_in_hand(name);
}

std::string WindowInterface::catalogue_item(Game&, const std::string& grid_name) {
    // Both catalogues number their cells from 0, so the cell under the
    // pointer, not its name alone, says which item it is.
    const InventoryController* controller = inventory_screens_.controller();
    const InventoryController::Cell* cell = controller ? controller->under_pointer() : nullptr;
    // No cell under the pointer, a cell of another kind or a name that differs all give an empty
    // string, so callers must take empty as no item.
    if (!cell || cell->kind != SlotClickActions::Kind::catalogue) return {};
    if (InventoryController::node_name(*cell) != grid_name) return {};
    return cell->item;
}

}  // namespace stratum
