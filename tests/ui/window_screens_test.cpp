// The window's interface and its inventory screens: E and Escape show and
// hide them through the interface, a button released away from every cell
// still ends a drag-spread, and the pointer's stack is drawn over them.
#include <gtest/gtest.h>

#include <algorithm>

#include "UiFixture.h"
#include "ui/InventoryController.h"
#include "platform/widgets/Widget.h"
#include "ui/InventoryScreen.h"
#include "ui/InventoryScreens.h"
#include "ui/PointerStackLayer.h"
#include "platform/widgets/Button.h"
#include "world/StaticLoad.h"

namespace stratum::test {
namespace {

using WindowScreensTest = UiFixture;

TEST_F(WindowScreensTest, EOpensTheInventoryScreenAndEscapeClosesIt) {
    tap("E");
    frame();
    EXPECT_TRUE(game->interface_state().is_inventory);
    EXPECT_TRUE(ui->inventory_screens().is_visible("inventory"));
    tap("Escape");
    frame();
    EXPECT_FALSE(game->interface_state().is_inventory);
    EXPECT_FALSE(ui->inventory_screens().is_visible("inventory"));
    EXPECT_FALSE(game->interface_state().is_pause);
}

TEST_F(WindowScreensTest, AReleaseAwayFromEveryCellEndsTheSpread) {
    tap("E");
    frame();
    InventoryController* inv = ui->inventory_screens().controller();
    ASSERT_NE(inv, nullptr);
    me->mouse_item_name = "PLANKS_OAK";
    me->mouse_item_amount = 10;
    inv->button(inv->classify("InventoryGrid9", ""), {InventoryController::Button::left, true, false}, true, 2);
    ASSERT_EQ(inv->drag().state(), DragSpread::State::left);
    button(MOUSE_BUTTON_RIGHT, false);  // another button's release leaves it armed
    frame();
    EXPECT_EQ(inv->drag().state(), DragSpread::State::left);
    button(MOUSE_BUTTON_LEFT, false);
    frame();
    EXPECT_EQ(inv->drag().state(), DragSpread::State::none);
    EXPECT_EQ(game->interface_state().drag_inventory_grid_state, "null");
}

TEST_F(WindowScreensTest, TheWheelScrollsTheCatalogueWithinItsRows) {
    me->gamemode = "creative";
    tap("E");
    frame();
    InventoryScreen* s = ui->inventory_screens().screen("inventory");
    ASSERT_NE(s, nullptr);
    wheel(-1);  // the inventory tab has nothing to scroll
    frame();
    EXPECT_EQ(s->catalogue_row(), 0);
    InventoryController* inv = ui->inventory_screens().controller();
    ASSERT_NE(inv, nullptr);
    // Each catalogue scrolls until its last row ends the window, and keeps its place.
    const auto last_row = [](std::size_t cells) {
        const int rows = static_cast<int>((cells + InventoryScreen::CATALOGUE_COLUMNS - 1) / InventoryScreen::CATALOGUE_COLUMNS);
        return std::max(0, rows - InventoryScreen::CATALOGUE_ROWS);
    };
    s->switch_tab(s->tabs().index_of("Blocks"));
    wheel(1);  // up at the first row stays there
    frame();
    EXPECT_EQ(s->catalogue_row(), 0);
    for (int i = 0; i < 500; ++i) wheel(-1);
    frame();
    const int last = s->catalogue_row();
    EXPECT_EQ(last, last_row(inv->catalogue().blocks.size()));
    wheel(1);
    frame();
    EXPECT_EQ(s->catalogue_row(), std::max(0, last - 1));
    s->switch_tab(s->tabs().index_of("Items"));
    EXPECT_EQ(s->catalogue_row(), 0);
    wheel(-2);
    frame();
    EXPECT_EQ(s->catalogue_row(), std::min(2, last_row(inv->catalogue().items.size())));
}

TEST_F(WindowScreensTest, ANumberKeyOverACatalogueCellFillsThatHotbarSlot) {
    me->gamemode = "creative";
    tap("E");
    frame();
    InventoryController* inv = ui->inventory_screens().controller();
    ASSERT_NE(inv, nullptr);
    // Both catalogues have a cell 0: the one under the pointer decides.
    const InventoryController::Cell item = inv->classify("InfiniteGrid0", "catalogue_items");
    const InventoryController::Cell block = inv->classify("InfiniteGrid0", "catalogue_blocks");
    ASSERT_NE(item.item, block.item);
    const std::int64_t selected = me->selected_item_grid;
    inv->enter(item);
    tap("3");
    EXPECT_EQ(me->item_bar_names[2], item.item);
    EXPECT_EQ(me->item_bar_amounts[2], static_load().get_max_amount_by_name(item.item));
    EXPECT_EQ(me->selected_item_grid, selected) << "the selection does not move";
    inv->leave(item);
    inv->enter(block);
    tap("3");
    EXPECT_EQ(me->item_bar_names[2], block.item);
    inv->leave(block);
    // Over a player slot a number key does nothing to the slots.
    put_in_slot(9, "DIRT", 4);
    inv->enter(inv->classify("InventoryGrid9", ""));
    tap("5");
    EXPECT_EQ(me->item_bar_names[4], "AIR");
    EXPECT_EQ(me->item_bar_amounts[9], 4);
}

TEST_F(WindowScreensTest, ACloseButtonClosesItsScreenAMomentLater) {
    tap("E");
    frame();
    me->mouse_item_name = "DIRT";
    me->mouse_item_amount = 3;
    ui->inventory_screens().request_close("inventory");
    frame(0.004);
    EXPECT_TRUE(game->interface_state().is_inventory);
    frame(0.01);
    EXPECT_FALSE(game->interface_state().is_inventory);
    EXPECT_FALSE(game->interface_state().is_input_frozen);
    EXPECT_FALSE(ui->inventory_screens().is_visible("inventory"));
    // Closed like any close: the pointer's stack is thrown out.
    EXPECT_EQ(me->mouse_item_name, "AIR");
    EXPECT_EQ(game->items->get_child_count(), 1u);
    // A close asked for the crafting screen leaves the inventory alone.
    tap("E");
    frame();
    ui->inventory_screens().request_close("crafting");
    frames(3);
    EXPECT_TRUE(game->interface_state().is_inventory);
    const InventoryScreen* s = ui->inventory_screens().screen("inventory");
    ASSERT_NE(s, nullptr);
#ifdef STRATUM_PHONE
    ASSERT_NE(s->close_button(), nullptr);
    EXPECT_EQ(s->close_button()->get_name(), "InventoryCloseButton");
#else
    EXPECT_EQ(s->close_button(), nullptr) << "keys close the screens off the phone";
#endif
}

TEST_F(WindowScreensTest, ThePointerStackLayerLiesAboveTheScreens) {
    tap("E");
    frame();
    Node* root = game->interface_root ? game->interface_root : static_cast<Node*>(game);
    const PointerStackLayer* layer = nullptr;
    int highest_other = 0;
    for (std::size_t i = 0; i < root->get_child_count(); ++i) {
        Node* child = root->get_child(i);
        if (auto* l = dynamic_cast<PointerStackLayer*>(child)) {
            layer = l;
        } else if (auto* n = dynamic_cast<Node2D*>(child)) {
            highest_other = std::max(highest_other, n->z_index);
        }
    }
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(layer->z_index, highest_other);
}

}  // namespace
}  // namespace stratum::test
