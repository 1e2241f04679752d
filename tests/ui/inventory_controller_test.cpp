// The inventory and crafting screens' rules on a real scene and player:
// crafting planks and a table in the small grid, a pickaxe at the table,
// the opening click's release, a drag-spread through enter and leave, the
// drops and the one pop of a closing screen, and the report of a client.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "entities/Item.h"
#include "entities/TileWorld.h"
#include "ui/InventoryController.h"
#include "ui/InventoryScreen.h"
#include "ui/InventorySlotWidget.h"
#include "ui/InventoryTab.h"
#include "ui/InventoryPlayerModel.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Panel.h"

namespace stratum::test {
namespace {

using Button = SlotClickActions::Button;
using Cell = SlotClickActions::Cell;
using Kind = SlotClickActions::Kind;

// These tests drive one InventoryController over a live player, first by handing it cells and
// button events, later by sending pointer events through an InventoryScreen built on the same
// controller. Stacks are written straight into the player's item_bar and mouse_item fields or the
// interface state's craft grid, and results are read back from the same places. A gesture has to
// keep its order: the pointer enters a cell before a button event arrives there, and dragging
// sends leave and enter between the press and the release.
class Screens : public TileWorld {
protected:
    // Not owned here: the world's player, set by SetUp before any test body runs.
    Player* me = nullptr;
    std::unique_ptr<InventoryController> inv;
    // Adds up over the whole test, because the heard list is not cleared between steps. A second
    // silent action is therefore checked by the count staying the same.
    int pops() const {
        int n = 0;
        for (const HeardSound& h : heard) n += h.type == "player" && h.sub_type == "pop";
        return n;
    }

    // The controller comes last, once the base world is set up and the player with empty slots
    // stands in it.
    void SetUp() override {
        TileWorld::SetUp();
        me = &spawn_on_stone_with_empty_slots();
        inv = std::make_unique<InventoryController>(*game);
    }

    // A click: the pointer enters the cell, presses and releases there.
    void click(const Cell& c, Button b = Button::left, int grid = 2) {
        // No leave is sent afterwards, so a following click enters its cell while this one was
        // never left. A test that depends on the pointer's path sends the events itself.
        inv->enter(c);
        inv->button(c, {b, true}, true, grid);
        inv->button(c, {b, false}, true, grid);
        inv->release_anywhere(b);
    }
    Cell slot(int n) const { return inv->classify("InventoryGrid" + std::to_string(n), ""); }
    // The function string decides which grid is meant, and any grid other than 2 counts as the
    // table's. Both grids number their cells three to a row, so the small grid has 0, 1, 3 and 4:
    // its lower right cell is 1 * 3 + 1 = 4.
    Cell craft(int k, int grid = 2) const {
        return inv->classify("Craft" + std::to_string(k), grid == 2 ? "craft_inventory" : "craft_table");
    }
    Cell result(int grid = 2) const {
        return inv->classify("CraftResult", grid == 2 ? "craft_result_inventory" : "craft_result_table");
    }
    // Looks for the step under every achievement and ignores which one holds it. The object and
    // contains checks come first, so a missing key is never indexed.
    bool achieved(const std::string& key) const {
        for (const auto& [name, steps] : me->achievement_progress_dict.items())
            if (steps.is_object() && steps.contains(key) && steps[key] == true) return true;
        return false;
    }
};

// A name that fits no range falls back to the armour kind. That covers slot 36, one past the last
// slot 35, cell 2 of the small grid, and a catalogue number beyond the list's end.
TEST_F(Screens, CellsAreRecognisedByNameAndFunction) {
    EXPECT_EQ(slot(35).kind, Kind::player_slot);
    EXPECT_EQ(inv->classify("InventoryGrid36", "").kind, Kind::armour);
    EXPECT_EQ(craft(4).kind, Kind::craft_input);
    EXPECT_EQ(craft(2).kind, Kind::armour);  // no cell 2 in the small grid
    EXPECT_EQ(craft(8, 3).grid, 3);
    EXPECT_EQ(result(3).kind, Kind::craft_result);
    EXPECT_EQ(inv->classify("DeleteGrid", "delete").kind, Kind::delete_cell);
    EXPECT_EQ(inv->classify("Helmet", "armor_helmet").kind, Kind::armour);
    const Cell first = inv->classify("InfiniteGrid0", "catalogue_blocks");
    EXPECT_EQ(first.kind, Kind::catalogue);
    EXPECT_EQ(first.item, inv->catalogue().blocks.front());
    EXPECT_EQ(inv->classify("InfiniteGrid99999", "catalogue_items").kind, Kind::armour);
}

// Each stage uses what the one before left behind: the planks made from logs become the table. A
// change to an early amount therefore shifts the later expectations.
TEST_F(Screens, PlanksTableAndPickaxeFromALog) {
    me->item_bar_names[0] = "LOG_OAK";
    me->item_bar_amounts[0] = 2;
    // The whole log stack into Craft0 of the small grid.
    click(slot(0));
    click(craft(0));
    EXPECT_EQ(inv->shown(result()).name, "PLANKS_OAK");
    // Shift on the result: both logs become 8 planks, main rows first.
    held_keys = {"shift"};
    // Only a press is sent, with no release, so the shift craft has to happen on the press. Each
    // log gives 4 planks, and 2 * 4 = 8 land in slot 9, the first main-row slot, although hotbar
    // slots are free.
    inv->enter(result());
    inv->button(result(), {Button::left, true}, true, 2);
    held_keys.clear();
    EXPECT_EQ(me->item_bar_names[9], "PLANKS_OAK");
    EXPECT_EQ(me->item_bar_amounts[9], 8);
    EXPECT_EQ(inv->shown(craft(0)).name, "AIR");
    // Take them up and right-click one into each of the four cells.
    click(slot(9));
    // Each right click lays down one plank, so 8 - 4 = 4 stay on the pointer and the four filled
    // cells make the table recipe.
    for (int k : {0, 1, 3, 4}) click(craft(k), Button::right);
    EXPECT_EQ(inv->shown(result()).name, "CRAFTING_TABLE");
    EXPECT_EQ(inv->pointer_amount(), 4);
    click(slot(9));  // the rest back into the slot
    click(result());
    EXPECT_EQ(inv->pointer_name(), "CRAFTING_TABLE");
    EXPECT_TRUE(achieved("make_crafting_table"));
    click(slot(1));
    EXPECT_EQ(me->item_bar_names[1], "CRAFTING_TABLE");

    // At the table: three planks over the top row, two sticks down the middle.
    me->item_bar_names[2] = "PLANKS_OAK";
    me->item_bar_amounts[2] = 3;
    me->item_bar_names[3] = "STICK";
    me->item_bar_amounts[3] = 2;
    // From here each click passes grid 3, so the controller works on the table's cells and not on
    // the small grid.
    click(slot(2), Button::left, 3);
    // Three right clicks use up all three planks, which leaves the pointer empty to pick up the
    // sticks next.
    for (int k : {0, 1, 2}) click(craft(k, 3), Button::right, 3);
    click(slot(3), Button::left, 3);
    for (int k : {4, 7}) click(craft(k, 3), Button::right, 3);
    ASSERT_EQ(inv->shown(result(3)).name, "WOODEN_PICKAXE");
    // The expected amount is looked up in the item data, so the test follows a change there.
    EXPECT_EQ(inv->shown(result(3)).amount, static_load().get_max_amount_by_name("WOODEN_PICKAXE"));
    click(result(3), Button::left, 3);
    EXPECT_EQ(inv->pointer_name(), "WOODEN_PICKAXE");
    EXPECT_TRUE(achieved("make_pickaxe"));
    // Every cell held a single item, so taking one pickaxe empties the grid and the result goes
    // with it.
    EXPECT_EQ(inv->shown(result(3)).name, "AIR");
}

// Both halves send a release that must not count as a click: the first has no press before it, the
// second has its press in another cell.
TEST_F(Screens, TheOpeningClicksReleaseActsOnNoCell) {
    me->item_bar_names[5] = "DIRT";
    me->item_bar_amounts[5] = 5;
    game->interface_state().ui_freeze_timer = 0.3;
    inv->enter(slot(5));
    inv->button(slot(5), {Button::left, false}, true, 3);
    EXPECT_EQ(inv->pointer_name(), "AIR");
    // Pressing one cell and releasing over another changes neither.
    game->interface_state().ui_freeze_timer = 0;
    // The freeze timer is back at 0, so the refusal checked below comes from the change of cell
    // and not from the freeze.
    inv->enter(slot(5));
    inv->button(slot(5), {Button::left, true}, true, 2);
    inv->leave(slot(5));
    inv->enter(slot(6));
    inv->button(slot(6), {Button::left, false}, true, 2);
    EXPECT_EQ(me->item_bar_amounts[5], 5);
    EXPECT_EQ(me->item_bar_names[6], "AIR");
}

// Slot 10 gets no button event at all; entering it with the button held is enough to include it.
// The 10 items over 3 cells give 3 each, and the 1 left over goes to the first cell: 4, 3, 3.
TEST_F(Screens, DragSpreadThroughThePointersPath) {
    me->mouse_item_name = "DIRT";
    me->mouse_item_amount = 10;
    inv->enter(slot(9));
    inv->button(slot(9), {Button::left, true}, true, 2);
    inv->leave(slot(9));
    inv->enter(slot(10));
    inv->leave(slot(10));
    inv->enter(slot(11));
    inv->button(slot(11), {Button::left, false}, true, 2);
    inv->release_anywhere(Button::left);
    EXPECT_EQ(me->item_bar_amounts[9], 4);
    EXPECT_EQ(me->item_bar_amounts[10], 3);
    EXPECT_EQ(me->item_bar_amounts[11], 3);
    EXPECT_EQ(inv->pointer_name(), "AIR");
}

// The two plank stacks lie in different cells but share a name, so they leave as one item of 5 + 3
// = 8.
TEST_F(Screens, ClosingThrowsThePointerThenTheGridSummedWithOnePop) {
    me->mouse_item_name = "STICK";
    me->mouse_item_amount = 2;
    InterfaceState& ui = game->interface_state();
    ui.inventory_craft_grid.names[0] = "PLANKS_OAK";
    ui.inventory_craft_grid.amounts[0] = 5;
    ui.inventory_craft_grid.names[4] = "PLANKS_OAK";
    ui.inventory_craft_grid.amounts[4] = 3;
    inv->close_screen(2);
    frames(1);
    std::vector<std::pair<std::string, std::int64_t>> dropped;
    // The order of the children is the order of throwing, which is how the test sees that the
    // pointer's stack went before the grid. The cast skips children that are not items.
    for (Node* child : game->items->get_children())
        if (auto* item = dynamic_cast<Item*>(child)) dropped.emplace_back(item->item_name, item->item_amount);
    ASSERT_EQ(dropped.size(), 2u);
    EXPECT_EQ(dropped[0], (std::pair<std::string, std::int64_t>{"STICK", 2}));
    EXPECT_EQ(dropped[1], (std::pair<std::string, std::int64_t>{"PLANKS_OAK", 8}));
    EXPECT_EQ(pops(), 1);
    EXPECT_TRUE(ui.inventory_craft_grid.empty());
    // The pointer is already empty and nothing was put in the table's grid, so this close must add
    // no pop to the 1 counted above.
    inv->close_screen(3);
    EXPECT_EQ(pops(), 1);  // nothing to throw, no sound
}

}  // namespace
}  // namespace stratum::test

namespace stratum::test {
namespace {

// Button 1 is left and 3 is right. A motion event carries button 0 whatever the caller passes.
InputEvent pointer(InputEventType type, double x, double y, int button = 1) {
    InputEvent e;
    e.type = type;
    e.x = static_cast<float>(x);
    e.y = static_cast<float>(y);
    e.button = type == InputEventType::mouse_motion ? 0 : button;
    return e;
}

// The comparisons are strict, so boxes that only share an edge do not overlap: one from 0 to 10
// and one starting at 10 pass.
bool overlap(const RectF& a, const RectF& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

Vector2 centre(const Widget* w) { return w->get_global_position() + w->size * 0.5; }

// Two grids, two modes and four windows, one of them upright, give 16 layouts. Each gets a fresh
// screen, so no tab or size carries over from the one before.
TEST_F(Screens, BothScreensFitEveryWindowWithoutOverlaps) {
    for (int grid : {2, 3})
        for (bool creative : {false, true})
            for (Vector2 window : {Vector2{1280, 720}, Vector2{640, 360}, Vector2{1920, 1080}, Vector2{800, 1280}}) {
                InventoryScreen screen(*game, *inv, grid);
                screen.set_creative(creative);
                screen.layout(window);
                std::vector<RectF> boxes;
                std::vector<const Widget*> parts(screen.cells().begin(), screen.cells().end());
                for (const InventoryTab* t : screen.tab_widgets()) parts.push_back(t);
                // The close button and the model may be null, so they join the list only when the
                // screen has them.
                if (screen.close_button()) parts.push_back(screen.close_button());
                if (screen.player_model()) parts.push_back(screen.player_model());
                for (const Widget* w : parts) {
                    // Hidden widgets are left out, since panels that take turns under the tabs may
                    // share the same place.
                    if (!w->is_visible_in_tree()) continue;
                    const Vector2 at = w->get_global_position();
                    EXPECT_GE(at.x, 0);
                    EXPECT_GE(at.y, 0);
                    EXPECT_LE(at.x + w->size.x, window.x) << grid << " " << window.x << "x" << window.y;
                    EXPECT_LE(at.y + w->size.y, window.y) << grid << " " << window.x << "x" << window.y;
                    EXPECT_GE(w->size.x, 18);  // legible
                    boxes.push_back({static_cast<float>(at.x), static_cast<float>(at.y), static_cast<float>(w->size.x),
                                     static_cast<float>(w->size.y)});
                }
                if (creative && grid == 2) {
                    // The sum is 50, or 51 with a close button. Catalogue cells add nothing,
                    // because a fresh creative screen starts on the inventory tab. A new visible
                    // widget in the parts list changes this number.
                    EXPECT_EQ(boxes.size(), 36u + 4 + 4 + 1 + 1 + 3 + 1 + (screen.close_button() ? 1 : 0))
                        << "slots, armour, grid, result, delete, tabs, model";
                }
                // Starting j at i + 1 compares each pair once and never a box with itself.
                for (std::size_t i = 0; i < boxes.size(); ++i)
                    for (std::size_t j = i + 1; j < boxes.size(); ++j)
                        EXPECT_FALSE(overlap(boxes[i], boxes[j])) << grid << " cells " << i << " and " << j;
            }
}

// The same rules as above, now reached by window position: the test relies on cells 0 and 9 of the
// screen's list being the slots with those numbers.
TEST_F(Screens, ClicksThroughTheWidgetsMoveStacks) {
    me->item_bar_names[0] = "DIRT";
    me->item_bar_amounts[0] = 5;
    InventoryScreen screen(*game, *inv, 2);
    screen.layout({1280, 720});
    const Vector2 hotbar = centre(screen.cells()[0]);
    const Vector2 main_row = centre(screen.cells()[9]);
    // Right press and release on the hotbar slot: the pointer takes 2, 3 stay.
    screen.handle_events({pointer(InputEventType::mouse_motion, hotbar.x, hotbar.y)});
    screen.refresh();
    screen.handle_events({pointer(InputEventType::mouse_button_down, hotbar.x, hotbar.y, 3),
                          pointer(InputEventType::mouse_button_up, hotbar.x, hotbar.y, 3)});
    // An odd stack splits in the slot's favour: 5 / 2 rounds down to 2 for the pointer.
    EXPECT_EQ(me->mouse_item_amount, 2);
    EXPECT_EQ(me->item_bar_amounts[0], 3);
    // A left click on a main-row slot puts them down.
    screen.handle_events({pointer(InputEventType::mouse_motion, main_row.x, main_row.y)});
    screen.refresh();
    screen.handle_events({pointer(InputEventType::mouse_button_down, main_row.x, main_row.y),
                          pointer(InputEventType::mouse_button_up, main_row.x, main_row.y)});
    EXPECT_EQ(me->item_bar_names[9], "DIRT");
    EXPECT_EQ(me->item_bar_amounts[9], 2);
    EXPECT_EQ(me->mouse_item_name, "AIR");
}

// A left press and release at a widget's centre, the pointer moved there first.
void click_at(InventoryScreen& screen, const Widget* w, int button = 1) {
    const Vector2 c = centre(w);
    screen.handle_events({pointer(InputEventType::mouse_motion, c.x, c.y)});
    screen.refresh();
    screen.handle_events({pointer(InputEventType::mouse_button_down, c.x, c.y, button),
                          pointer(InputEventType::mouse_button_up, c.x, c.y, button)});
}

// Both catalogues number their cells from 0, so a catalogue name alone is ambiguous and only a
// visible cell is returned. Other kinds are returned even when hidden, which lets a test hold one
// and check its visibility later. The result is null when nothing matches.
const InventorySlotWidget* cell_named(const InventoryScreen& screen, const std::string& node, Kind kind) {
    for (const InventorySlotWidget* w : screen.cells())
        if (w->get_name() == node && w->cell().kind == kind) {
            if (kind != Kind::catalogue || w->is_visible_in_tree()) return w;
        }
    return nullptr;
}

// One screen lives through the whole test, and widgets found at the start are checked again after
// each switch. The steps build on each other: the tab, the pointer's stack and the mode all carry
// over.
TEST_F(Screens, CreativeTabsSwitchPanelsAndKeepTheHotbarRow) {
    me->gamemode = "creative";
    InventoryScreen screen(*game, *inv, 2);
    screen.set_creative(true);
    screen.layout({1280, 720});
    ASSERT_EQ(screen.tab_widgets().size(), 3u);
    const InventoryTab* blocks_tab = screen.tab_widgets()[1];
    EXPECT_EQ(blocks_tab->get_name(), "BlocksTab");
    const auto* main_slot = cell_named(screen, "InventoryGrid9", Kind::player_slot);
    const auto* hotbar_slot = cell_named(screen, "InventoryGrid0", Kind::player_slot);
    const auto* small_grid = cell_named(screen, "Craft0", Kind::craft_input);
    // Stops the test here if a cell was not found, as the pointers are followed below.
    ASSERT_TRUE(main_slot && hotbar_slot && small_grid);
    EXPECT_EQ(screen.tabs().selected_name(), "Inventory");
    EXPECT_TRUE(main_slot->is_visible_in_tree());
    EXPECT_EQ(cell_named(screen, "InfiniteGrid0", Kind::catalogue), nullptr) << "no catalogue under the inventory tab";

    // The cover of the blocks tab takes the click.
    click_at(screen, blocks_tab);
    EXPECT_EQ(screen.tabs().selected_name(), "Blocks");
    EXPECT_FALSE(blocks_tab->darkened());
    EXPECT_EQ(blocks_tab->z_index, 1);
    EXPECT_TRUE(screen.tab_widgets()[0]->darkened());
    EXPECT_EQ(screen.tab_widgets()[0]->z_index, 0);
    EXPECT_FALSE(main_slot->is_visible_in_tree());
    EXPECT_FALSE(small_grid->is_visible_in_tree());
    EXPECT_TRUE(hotbar_slot->is_visible_in_tree());
    // The hotbar row stays visible on its own, and this flag tells its cells that the main rows
    // are gone. The shift click further down depends on that state.
    EXPECT_FALSE(hotbar_slot->main_rows_shown);
    const InventorySlotWidget* first = cell_named(screen, "InfiniteGrid0", Kind::catalogue);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->cell().item, inv->catalogue().blocks.front());
    // Clicking the selected tab changes nothing.
    click_at(screen, blocks_tab);
    EXPECT_EQ(screen.tabs().selected_name(), "Blocks");

    // Catalogue clicks: one, then one more of the same block.
    click_at(screen, first);
    EXPECT_EQ(me->mouse_item_name, first->cell().item);
    EXPECT_EQ(me->mouse_item_amount, 1);
    click_at(screen, first);
    EXPECT_EQ(me->mouse_item_amount, 2);
    // Another block throws the pointer's stack away.
    const InventorySlotWidget* second = cell_named(screen, "InfiniteGrid1", Kind::catalogue);
    ASSERT_NE(second, nullptr);
    // The 2 held blocks are discarded and the new one is not picked up by the same click, so the
    // pointer ends up empty.
    click_at(screen, second);
    EXPECT_EQ(me->mouse_item_name, "AIR");

    // Shift+left on a hotbar slot destroys its stack while the main rows are hidden.
    me->item_bar_names[0] = "DIRT";
    me->item_bar_amounts[0] = 20;
    held_keys = {"shift"};
    click_at(screen, hotbar_slot);
    held_keys.clear();
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    EXPECT_EQ(me->item_bar_amounts[0], 0);
    // Slots 9 to 35 are all checked, to show that the stack was destroyed and not moved into the
    // hidden main rows.
    for (int n = 9; n < 36; ++n) EXPECT_EQ(me->item_bar_names[static_cast<std::size_t>(n)], "AIR") << n;

    // The items tab shows the other catalogue, numbered from 0 again.
    click_at(screen, screen.tab_widgets()[2]);
    // The same name now finds a different widget, because the blocks catalogue's cell 0 is hidden.
    const InventorySlotWidget* item0 = cell_named(screen, "InfiniteGrid0", Kind::catalogue);
    ASSERT_NE(item0, nullptr);
    EXPECT_EQ(item0->cell().item, inv->catalogue().items.front());

    // Reopened in creative the tab stays; after survival it starts over.
    screen.set_creative(true);
    EXPECT_EQ(screen.tabs().selected_name(), "Items");
    screen.set_creative(false);
    for (const InventoryTab* t : screen.tab_widgets()) EXPECT_FALSE(t->is_visible_in_tree());
    EXPECT_TRUE(main_slot->is_visible_in_tree());
    EXPECT_TRUE(hotbar_slot->main_rows_shown);
    screen.set_creative(true);
    EXPECT_EQ(screen.tabs().selected_name(), "Inventory");
    EXPECT_TRUE(main_slot->is_visible_in_tree());
}

// The counterpart of the destroying shift click: with the main rows on show, all 20 go to slot 9,
// the first of them.
TEST_F(Screens, ShiftOnAHotbarSlotUnderTheInventoryTabMovesInstead) {
    me->gamemode = "creative";
    InventoryScreen screen(*game, *inv, 2);
    screen.set_creative(true);
    me->item_bar_names[0] = "DIRT";
    me->item_bar_amounts[0] = 20;
    held_keys = {"shift"};
    click_at(screen, cell_named(screen, "InventoryGrid0", Kind::player_slot));
    held_keys.clear();
    EXPECT_EQ(me->item_bar_names[0], "AIR");
    EXPECT_EQ(me->item_bar_names[9], "DIRT");
    EXPECT_EQ(me->item_bar_amounts[9], 20);
}

// The label needs the pointer to rest: 0.5 is too short, and the second tick brings the total to
// 1.0, which is enough.
TEST_F(Screens, TheNameLabelFollowsTheCellUnderThePointer) {
    me->item_bar_names[4] = "DIRT";
    me->item_bar_amounts[4] = 3;
    inv->enter(slot(4));
    inv->tick(0.5);
    EXPECT_FALSE(inv->name_label().shown());
    inv->tick(0.5);
    ASSERT_TRUE(inv->name_label().shown());
    EXPECT_EQ(inv->name_label().item(), "DIRT");
    // Taking the stack up empties the cell: the label goes with it.
    inv->button(slot(4), {Button::left, true}, true, 2);
    // The pointer has not left the cell, so the label has to notice that the slot became empty.
    inv->button(slot(4), {Button::left, false}, true, 2);
    EXPECT_EQ(inv->pointer_name(), "DIRT");
    EXPECT_FALSE(inv->name_label().shown());
    inv->leave(slot(4));
    // Resting on an empty cell shows nothing, however long.
    inv->enter(slot(5));
    inv->tick(10);
    EXPECT_FALSE(inv->name_label().shown());
    inv->leave(slot(5));
    // A shown label goes when the screen closes.
    inv->enter(slot(4));
    me->item_bar_names[6] = "STONE";
    me->item_bar_amounts[6] = 1;
    inv->leave(slot(4));
    inv->enter(slot(6));
    // One tick of 1.0 works as well as two halves. The pointer still carries the dirt taken
    // earlier, which does not keep the label from showing.
    inv->tick(1.0);
    ASSERT_TRUE(inv->name_label().shown());
    inv->close_screen(2);
    EXPECT_FALSE(inv->name_label().shown());
}

// A yaw of 90 with pitch 0 is the look straight ahead. Targets to the right raise the yaw, targets
// to the left lower it, and a positive y raises the pitch.
TEST_F(Screens, ThePlayerModelTurnsTowardThePointerAndIsDrawn) {
    InventoryScreen screen(*game, *inv, 2);
    screen.layout({1280, 720});
    InventoryPlayerModel* model = screen.player_model();
    ASSERT_NE(model, nullptr);
    model->look_at({0, 0});
    EXPECT_DOUBLE_EQ(model->yaw(), 90);
    EXPECT_DOUBLE_EQ(model->pitch(), 0);
    model->look_at({600, 0});
    // At 600 to the right the turn must be more than 5 but less than 45 degrees.
    EXPECT_GT(model->yaw(), 95);
    EXPECT_LT(model->yaw(), 135) << "the far target keeps the turn small";
    model->look_at({-600, 300});
    EXPECT_LT(model->yaw(), 85);
    EXPECT_GT(model->pitch(), 0);
    model->look_at({std::nan(""), 0});
    // The yaw from the left-hand target must survive. A NaN that got through would fail here too,
    // since no comparison with NaN is true.
    EXPECT_LT(model->yaw(), 85) << "a bad target keeps the last look";
    // Inside the panel, between the armour column and the small grid.
    const Vector2 at = model->get_global_position();
    const Vector2 armour = cell_named(screen, "Armor_helmet", Kind::armour)->get_global_position();
    const Vector2 grid = cell_named(screen, "Craft0", Kind::craft_input)->get_global_position();
    EXPECT_GT(at.x, armour.x);
    EXPECT_LT(at.x + model->size.x, grid.x);
    EXPECT_GT(model->size.y, model->size.x);
}

}  // namespace
}  // namespace stratum::test
