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
    const InventoryScreen* s = ui->inventory_screens().screen("inventory");
    ASSERT_NE(s, nullptr);
    wheel(1);  // up at the first row stays there
    frame();
    EXPECT_EQ(s->catalogue_row(), 0);
    wheel(-1);
    frame();
    EXPECT_EQ(s->catalogue_row(), 1);
    for (int i = 0; i < 500; ++i) wheel(-1);
    frame();
    const int last = s->catalogue_row();
    EXPECT_GT(last, 1);
    EXPECT_LT(last, 500);  // clamped to the strip's last two rows
    wheel(1);
    frame();
    EXPECT_EQ(s->catalogue_row(), last - 1);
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
