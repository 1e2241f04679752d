// Before a save the pointer's stack and the crafting grids go back into the
// player's slots, and what does not fit is dropped in front of the player:
// closing the game with a screen open loses nothing.
#include <gtest/gtest.h>

#include <map>

#include "TileWorld.h"
#include "entities/Item.h"

namespace stratum::test {
namespace {

class FoldBack : public TileWorld {
protected:
    Player* me = nullptr;

    void SetUp() override {
        TileWorld::SetUp();
        me = &spawn_on_stone_with_empty_slots();
    }

    // Everything the player has or lies on the ground, by name.
    std::map<std::string, std::int64_t> everything() const {
        std::map<std::string, std::int64_t> all;
        for (std::size_t i = 0; i < 36; ++i)
            if (me->item_bar_names[i] != "AIR") all[me->item_bar_names[i]] += me->item_bar_amounts[i];
        if (me->mouse_item_name != "AIR") all[me->mouse_item_name] += me->mouse_item_amount;
        for (const auto& child : game->items->get_children())
            if (auto* item = dynamic_cast<const Item*>(child)) all[item->item_name] += item->item_amount;
        InterfaceState& ui = game->interface_state();
        for (const SlotBoard::CraftGrid* g : {&ui.inventory_craft_grid, &ui.table_craft_grid})
            for (int c : CraftingRecipes::grid_cells(g->size))
                if (g->names[static_cast<std::size_t>(c)] != "AIR")
                    all[g->names[static_cast<std::size_t>(c)]] += g->amounts[static_cast<std::size_t>(c)];
        return all;
    }
};

TEST_F(FoldBack, PointerAndGridsGoIntoTheSlotsOrOnTheGround) {
    // One free slot and room on a dirt stack: not everything fits.
    for (std::size_t i = 0; i < 35; ++i) me->item_bar_names[i] = "STONE", me->item_bar_amounts[i] = 64;
    me->item_bar_names[35] = "DIRT";
    me->item_bar_amounts[35] = 60;
    me->mouse_item_name = "DIRT";
    me->mouse_item_amount = 7;
    InterfaceState& ui = game->interface_state();
    ui.inventory_craft_grid.names[0] = "LOG_OAK";
    ui.inventory_craft_grid.amounts[0] = 3;
    ui.table_craft_grid.names[8] = "PLANKS_OAK";
    ui.table_craft_grid.amounts[8] = 5;
    const std::map<std::string, std::int64_t> before = everything();

    game->fold_back_held_items();
    frames(1);

    EXPECT_EQ(me->mouse_item_name, "AIR");
    EXPECT_EQ(me->mouse_item_amount, 0);
    EXPECT_EQ(me->item_bar_amounts[35], 64);
    EXPECT_TRUE(ui.inventory_craft_grid.empty());
    EXPECT_TRUE(ui.table_craft_grid.empty());
    EXPECT_EQ(everything(), before);
    // Three dirt, three logs and five planks had no room.
    EXPECT_EQ(game->items->get_children().size(), 3u);
}

TEST_F(FoldBack, WithRoomNothingIsDropped) {
    me->mouse_item_name = "STICK";
    me->mouse_item_amount = 2;
    game->interface_state().inventory_craft_grid.names[4] = "STICK";
    game->interface_state().inventory_craft_grid.amounts[4] = 3;
    game->fold_back_held_items();
    EXPECT_EQ(me->item_bar_names[0], "STICK");
    EXPECT_EQ(me->item_bar_amounts[0], 5);
    EXPECT_TRUE(game->items->get_children().empty());
}

}  // namespace
}  // namespace stratum::test
