// The set-block queue in the scene: arbitration by role, the order in which a
// winner is applied, what it costs the requester, the failure records and the
// host's dispatch of the results.
#include "BlocksFixture.h"
#include "platform/util/ScriptedRandomSource.h"

namespace stratum::test {
namespace {

class SetBlockQueueTest : public BlocksTest {
protected:
    Value left_out_of(const std::string& method) const {
        for (const Value& call : net.entity_calls)
            if (call[1] == method) return call[3];
        return Value();
    }
    // Entries of net.entity_calls are lists with the entity's uuid at 0, the method at 1, its
    // arguments at 2 and the peers left out at 3. The result keeps the order of the calls, which
    // the dispatch test relies on, and being a copy it outlives a later net.entity_calls.clear().
    std::vector<Value> calls(const std::string& method) const {
        std::vector<Value> out;
        for (const Value& call : net.entity_calls)
            if (call[1] == method) out.push_back(call);
        return out;
    }
};

TEST_F(SetBlockQueueTest, SpawnProtectionOnTheHostSparesOperatorsAndTheWorld) {
    as_host();
    game->spawn_protection_size = {16, -1};
    game->op_list = {"boss"};
    FakePlayer& guest = add_player(2, "Guest", false);
    FakePlayer& boss = add_player(3, "BOSS", false);
    put({0, 3}, "STONE");
    put({-16, 4}, "STONE");
    put({16, 5}, "STONE");
    request(guest, 0, {0, 3});
    request(guest, 0, {16, 5});
    request(boss, 0, {-16, 4});
    // Column -5 lies inside the protected columns -16 to 15, yet this request adds no failure: the
    // single record checked below is the guest's.
    game->queue_destroy_block({-5, 6});
    game->process_set_block_pass();
    EXPECT_EQ(at({0, 3}), "STONE");
    EXPECT_EQ(at({16, 5}), "AIR") << "column 16 lies outside";
    EXPECT_EQ(at({-16, 4}), "AIR") << "an operator, whatever the letter case of the name";
    // The refusal leaves the timer at 0.2 even though the guest's other request in the same batch
    // went through.
    EXPECT_DOUBLE_EQ(guest.sword_breaking_timer, 0.2);
    EXPECT_DOUBLE_EQ(boss.sword_breaking_timer, 0.0);
    ASSERT_EQ(game->set_block_queue().failures().size(), 1u);
    const Value& f = game->set_block_queue().failures()[0].to_value();
    EXPECT_EQ(f[1], guest.uuid);
    EXPECT_EQ(f[2], id("STONE")) << "the block the requester's cell must show again";
    EXPECT_EQ(f[3], Value::parse("[0, 3]"));
    EXPECT_EQ(f[6], "no_permission");
}

TEST_F(SetBlockQueueTest, ASinglePlayerIsNeverRefusedAndKeepsNoResults) {
    // This size protects every cell, so the break below can go through only because a single
    // player is not put to the protection test.
    game->spawn_protection_size = {-1, -1};
    FakePlayer& me = add_player(1, "Me", true);
    put({0, 0}, "STONE");
    put({1, 0}, "STONE");
    request(me, 0, {0, 0});
    request(me, 0, {0, 0});   // a conflict
    request(me, id("DIRT"), {1, 0});  // a refusal: the cell is taken
    game->process_set_block_pass();
    EXPECT_EQ(at({0, 0}), "AIR");
    EXPECT_TRUE(game->set_block_queue().successes().empty());
    EXPECT_TRUE(game->set_block_queue().failures().empty()) << "nobody would ever read them";
}

TEST_F(SetBlockQueueTest, TheToolWearsAndTheDropsAreRolledBeforeTheCellChanges) {
    FakePlayer& me = add_player(1, "Me", true);
    // wear_saw_block collects the block found in watched_cell at each wear, so this must name the
    // cell under test for the order of wear and change to show.
    me.watched_cell = {2, 2};
    hold(me, "STONE_PICKAXE", 50);
    put({2, 2}, "GRAVEL");
    // The drop roll of gravel with a pickaxe: the "others" list, flint at 0.1.
    ScriptedRandomSource random({0.05, 0.5});
    // The drops are rolled inside the pass, so the scripted draws have to be in place before it
    // runs. The first draw, 0.05, is below the chance of 0.1 and gives the flint.
    request(me, 0, {2, 2});
    game->process_set_block_pass();
    ASSERT_EQ(me.wear_saw_block.size(), 1u);
    EXPECT_EQ(me.wear_saw_block[0], id("GRAVEL")) << "worn while the block still stood";
    EXPECT_EQ(at({2, 2}), "AIR");
    ASSERT_EQ(drops.drops.size(), 1u);
    // Cells are 50 units wide and y grows downward. Cell 2 spans 100 to 150, so the drop appears
    // at the middle of the bottom edge, while the particles and the selection box below use the
    // centre, 125.
    EXPECT_EQ(drops.drops[0], Value::parse(R"(["Me", "FLINT", 1, [125.0, 150.0]])"));
    EXPECT_EQ(me.destroy_timer, 0.0);
    ASSERT_EQ(ui.particles.size(), 1u);
    EXPECT_EQ(ui.particles[0], Value::parse(R"([[125.0, 125.0], "block", "GRAVEL"])"));
    EXPECT_EQ(ui.selections, (std::vector<Vector2>{{125, 125}})) << "the selection box follows the change";
}

TEST_F(SetBlockQueueTest, WhenTheToolWears) {
    struct Case {
        const char* block;
        const char* tool;
        const char* gamemode;
        bool local;
        std::size_t wears;
    };
    const Case cases[] = {
        {"STONE", "STONE_PICKAXE", "survival", true, 1},
        {"STONE", "STONE_PICKAXE", "creative", true, 0},
        {"STONE", "STONE", "survival", true, 0},          // a block in hand is no tool
        {"TORCH", "STONE_PICKAXE", "survival", true, 0},  // a special break time below 0.1 s
        {"LEAVES", "WOODEN_AXE", "survival", true, 1},    // 0.3 s is not quick enough to spare it
        {"DIRT", "WOODEN_HOE", "survival", true, 0},      // a hoe wears by tilling only
        {"STONE", "STONE_PICKAXE", "survival", false, 0}, // another peer's player wears on its own peer
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.block) + " / " + c.tool + " / " + c.gamemode + (c.local ? "" : " / remote"));
        // All cases share one cell, so the blocks of the case before must go first; a leftover
        // block would make the new setup mean something else.
        game->blocks().clear();
        put({0, 14}, "STONE");
        put({0, 13}, c.block);
        FakePlayer& p = add_player(c.local ? 1 : 5, "P", c.local);
        p.gamemode = c.gamemode;
        p.watched_cell = {0, 13};
        hold(p, c.tool, 30);
        request(p, 0, {0, 13});
        game->process_set_block_pass();
        // The break succeeds in every case, so a wear count of 0 comes from the wear rules and not
        // from a refused change.
        EXPECT_EQ(at({0, 13}), "AIR");
        EXPECT_EQ(p.wear_saw_block.size(), c.wears);
        // The player leaves the entity map before its node is freed, so no entry outlives the node
        // and the next case starts with a fresh player.
        game->entities().erase(p.uuid);
        p.queue_free();
        if (!c.local) game->player = NodeHandle<PlayerEntity>();
    }
}

TEST_F(SetBlockQueueTest, ARefusedChangeCostsNothingAndComesBackAsAFailure) {
    as_host();
    FakePlayer& host = add_player(1, "Host", true);
    FakePlayer& guest = add_player(2, "Guest", false);
    host.watched_cell = {3, 3};
    hold(host, "STONE_PICKAXE", 10);
    hold(guest, "DIRT", 5);
    put({3, 3}, "STONE");
    request(guest, id("DIRT"), {3, 3});   // occupied
    request(host, 0, {4, 4});             // nothing to clear
    game->process_set_block_pass();
    EXPECT_TRUE(host.wear_saw_block.empty()) << "no wear for a change that was not made";
    EXPECT_EQ(guest.item_bar_amounts[0], 5);
    EXPECT_TRUE(drops.drops.empty());
    EXPECT_TRUE(game->set_block_queue().successes().empty()) << "no peer may keep a change the host never made";
    // Each request is alone on its cell, so both win the arbitration and fail only when they are
    // applied. The first record still carries the same reason as a lost arbitration, so "conflict"
    // alone does not tell the two apart.
    ASSERT_EQ(game->set_block_queue().failures().size(), 2u);
    EXPECT_EQ(game->set_block_queue().failures()[0].to_value()[2], id("STONE"));
    EXPECT_EQ(game->set_block_queue().failures()[0].to_value()[6], "conflict");
    EXPECT_EQ(game->set_block_queue().failures()[1].to_value()[2], 0);
}

TEST_F(SetBlockQueueTest, ConflictsTellTheLoserWhatTheCellShowsAfterTheBatch) {
    as_host();
    FakePlayer& a = add_player(2, "A", false);
    FakePlayer& b = add_player(3, "B", false);
    hold(a, "DIRT", 3);
    put({5, 5}, "STONE");
    put({6, 5}, "STONE");
    put({7, 5}, "STONE");
    // Two breaks of one cell; a placement beaten by a later destroy; a
    // winner refused (its cell holds stone) with a loser behind it.
    request(a, 0, {5, 5});
    request(b, 0, {5, 5});
    request(a, id("DIRT"), {7, 5});
    game->queue_destroy_block({7, 5});
    request(a, id("DIRT"), {6, 5});
    // The claim on {6, 5} holds even though its winner is then refused because of the stone. This
    // later request for the back layer does not move up in its place.
    request(b, 0, {6, 5}, BlockLayer::back);
    game->process_set_block_pass();
    std::map<std::string, Value> shown;  // requester name + cell -> field 2
    for (const SetBlockArbiter::Failure& failure : game->set_block_queue().failures()) {
        const Value f = failure.to_value();
        const std::string who = f[1] == a.uuid ? "A" : f[1] == b.uuid ? "B" : "world";
        // dump writes the cell without spaces, hence keys such as "B [5,5]". A second record for
        // the same requester and cell would overwrite the first, so the batch gives each requester
        // at most one failure per cell.
        shown[who + " " + f[3].dump()] = f[2];
        EXPECT_EQ(f[6], "conflict");
    }
    EXPECT_EQ(shown["B [5,5]"], 0);
    EXPECT_EQ(shown["A [7,5]"], 0) << "the destroy took the cell though it came later";
    EXPECT_EQ(shown["A [6,5]"], id("STONE")) << "the refused winner restores the stone";
    EXPECT_EQ(shown["B [6,5]"], 0) << "the other layer is dropped with a record of its own layer";
    EXPECT_EQ(a.item_bar_amounts[0], 3) << "neither placement was made";
    // The world's destroy of {7, 5} is kept as a success beside the player's break of {5, 5}. The
    // refused placement on {6, 5} leaves none, although it won its cell.
    ASSERT_EQ(game->set_block_queue().successes().size(), 2u);
    EXPECT_TRUE(game->set_block_queue().successes().contains(GridPos{5, 5}));
    EXPECT_TRUE(game->set_block_queue().successes().contains(GridPos{7, 5}));
}

TEST_F(SetBlockQueueTest, PlacingUsesTheSelectedSlotOutsideCreative) {
    FakePlayer& me = add_player(1, "Me", true);
    // hold fills the selected slot, so the selection has to come first; the other tests keep the
    // default and find their item in slot 0.
    me.selected_item_grid = 4;
    put({0, 6}, "STONE");
    hold(me, "DIRT", 2);
    request(me, id("DIRT"), {0, 5});
    request(me, id("DIRT"), {1, 5});
    game->process_set_block_pass();
    EXPECT_EQ(me.item_bar_names[4], "AIR") << "the last one empties the slot";
    EXPECT_EQ(me.item_bar_amounts[4], 0);
    EXPECT_EQ(game->interface_state().item_name_timer, 0.0);
    // Each placement redraws the slot once: the amount goes from 2 to 1 and then to 0, and at 0
    // the name changes to "AIR" as well.
    EXPECT_EQ(ui.redrawn_slots, (std::vector<int>{4, 4}));
    EXPECT_EQ(ui.inventory_grids.back(), Value::parse(R"(["InventoryGrid4", "AIR", 0])"));
    // In creative mode the slot stays as it was.
    me.gamemode = "creative";
    // The two placements emptied the slot, so it is filled again for the creative case.
    hold(me, "DIRT", 2);
    request(me, id("DIRT"), {2, 5});
    game->process_set_block_pass();
    EXPECT_EQ(me.item_bar_amounts[4], 2);
    // The block did arrive, so the amount of 2 is not merely the result of a refused placement.
    EXPECT_EQ(at({2, 5}), "DIRT");
}

TEST_F(SetBlockQueueTest, CreativeBreaksDropNothingAndShowNoParticles) {
    FakePlayer& me = add_player(1, "Me", true);
    me.gamemode = "creative";
    put({3, 9}, "DIRT");
    request(me, 0, {3, 9});
    game->process_set_block_pass();
    // Checking the cell first shows that the break took place, so the empty lists below mean a
    // break without drops.
    EXPECT_EQ(at({3, 9}), "AIR");
    EXPECT_TRUE(drops.drops.empty());
    EXPECT_TRUE(ui.particles.empty());
}

TEST_F(SetBlockQueueTest, TillingGrassSometimesGivesASeedAndWearsTheHoe) {
    struct Case {
        const char* soil;
        double draw;
        bool seed;
    };
    // A seed needs a draw strictly above 0.7: 0.71 gives one and 0.7 itself does not. Dirt gives
    // none even at 0.99, so the kind of soil matters as well as the draw.
    const Case cases[] = {{"GRASS_BLOCK", 0.71, true}, {"GRASS_BLOCK", 0.7, false}, {"DIRT", 0.99, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.soil) + " " + std::to_string(c.draw));
        drops.drops.clear();
        game->blocks().clear();
        put({8, 8}, c.soil);
        FakePlayer& me = add_player(1, "Me", true);
        me.watched_cell = {8, 8};
        hold(me, "WOODEN_HOE", 20);
        ScriptedRandomSource random({c.draw});
        request(me, id("FARM_LAND"), {8, 8});
        game->process_set_block_pass();
        EXPECT_EQ(at({8, 8}), "FARM_LAND");
        ASSERT_EQ(me.wear_saw_block.size(), 1u) << "the hoe wears once, by the placement";
        // The farm land already stands when the hoe wears. That is the reverse of a break, where
        // the tool wears while the old block is still in the cell.
        EXPECT_EQ(me.wear_saw_block[0], id("FARM_LAND"));
        EXPECT_EQ(me.item_bar_amounts[0], 20) << "a hoe is not used up like a block";
        if (c.seed) {
            ASSERT_EQ(drops.drops.size(), 1u);
            // The seed appears at the top edge of the cell, 8 * 50 = 400, so it lies on the new
            // farm land. The drops of a break start at the bottom edge instead, which would be 450
            // here.
            EXPECT_EQ(drops.drops[0], Value::parse(R"(["world", "SEEDS_WHEAT", 1, [425.0, 400.0]])"));
        } else {
            EXPECT_TRUE(drops.drops.empty());
        }
        game->entities().erase(me.uuid);
        me.queue_free();
    }
}

TEST_F(SetBlockQueueTest, TheWorldsOwnFallsSpillOnTheAuthorityAndReachTheClients) {
    as_host();
    put({2, 12}, "LEAVES", BlockLayer::no_reach);
    put({2, 12}, "DIRT");                 // the drops are the leaves', not the solid block's
    ScriptedRandomSource random({0.05});  // a sapling from the leaves
    // The layer decides both what falls and what it drops. The solid dirt in the same cell must
    // stay, and the drop at height 12 * 50 + 50 = 650 must be the sapling of the leaves.
    game->queue_destroy_block({2, 12}, BlockLayer::no_reach);
    game->process_set_block_pass();
    EXPECT_EQ(at({2, 12}, BlockLayer::no_reach), "AIR");
    EXPECT_EQ(at({2, 12}), "DIRT");
    EXPECT_TRUE(game->light().jobs().contains(GridPos{0, 0}));
    ASSERT_EQ(drops.drops.size(), 1u);
    EXPECT_EQ(drops.drops[0], Value::parse(R"(["world", "SAPLING_OAK", 1, [125.0, 650.0]])"));
    EXPECT_EQ(net.set_block_calls, (std::vector<Value>{Value::parse(R"([[2, 12], 0, "no_reach", false])")}));
    EXPECT_EQ(net.light_calls, (std::vector<GridPos>{{0, 0}}));
    // The clients have been told through the set-block call above. Sending the same change again
    // from the success list would announce it twice.
    game->dispatch_set_block_state_dict();
    EXPECT_TRUE(net.entity_calls.empty()) << "a fall sends no success of its own";
}

TEST_F(SetBlockQueueTest, TheDedicatedServerRelightsNothingItselfButTellsItsClients) {
    as_host();
    static_load().run().is_dedicated_server = true;
    put({3, 3}, "DIRT");
    game->queue_destroy_block({3, 3});
    game->process_set_block_pass();
    EXPECT_EQ(at({3, 3}), "AIR");
    EXPECT_TRUE(game->light().jobs().empty());
    EXPECT_EQ(net.light_calls, (std::vector<GridPos>{{0, 0}}));
    // In a chunk 16 cells wide, the cell {3, 3} is byte 3 * 16 + 3 = 51. The 0 there shows that
    // the change reached the chunk's bytes as well as the block layer.
    EXPECT_EQ(game->chunks().make_bytes(GridPos{0, 0})[3 * 16 + 3], 0);
}

TEST_F(SetBlockQueueTest, AClientAppliesItsOwnChangeAndReportsIt) {
    as_client(2);
    FakePlayer& me = add_player(2, "Me", true);
    hold(me, "STONE_PICKAXE", 10);
    put({1, 8}, "STONE");
    // The torch loses its support with the stone, which on the authority queues its fall, as the
    // last test here shows. Without it the empty queue below would prove nothing about the
    // neighbour rules.
    put({1, 7}, "TORCH");
    request(me, 0, {1, 8});
    game->process_set_block_pass();
    EXPECT_EQ(at({1, 8}), "AIR");
    EXPECT_TRUE(drops.drops.empty()) << "the host supplies the drops";
    EXPECT_TRUE(game->set_block_queue().empty()) << "and the neighbour rules";
    EXPECT_EQ(me.success_set_block_list, Value::parse(R"([[0, [1, 8], "solid"]])"));
    EXPECT_EQ(me.wear_saw_block.size(), 1u);
    // A change the host relayed is applied but not reported back.
    request(me, id("STONE"), {1, 8}, BlockLayer::solid, false);
    // The final false of the request marks it as not to be synced. The report list therefore stays
    // at one entry; otherwise the client would send the host its own change back.
    game->process_set_block_pass();
    EXPECT_EQ(me.success_set_block_list.size(), 1u);
}

TEST_F(SetBlockQueueTest, ChangesAppliedOnceAndSavedAndOnlyInLoadedChunks) {
    FakePlayer& me = add_player(1, "Me", true);
    put({4, -3}, "DIRT");
    request(me, 0, {4, -3});
    game->process_set_block_pass();
    // The cell is empty by now, so this request is refused when applied and yields no second drop.
    request(me, 0, {4, -3});  // the same break again, one batch later
    game->process_set_block_pass();
    EXPECT_EQ(drops.drops.size(), 1u);
    // Chunk rows are found by rounding down, so row -3 belongs to chunk row -1 and not to 0. The
    // check of chunk {0, 0} below makes sure the change marks no neighbour for saving.
    EXPECT_TRUE(game->chunks().record(GridPos{0, -1})->is_to_save);
    EXPECT_DOUBLE_EQ(game->chunks().find(GridPos{0, -1})->expiry.value_or(0), StaticLoad::CHUNK_FREE_TIME);
    EXPECT_FALSE(game->chunks().record(GridPos{0, 0})->is_to_save);
    // Beyond the loaded chunks nothing is made, and malformed entries are dropped.
    request(me, id("DIRT"), {100, 0});
    // A request has six fields and this entry three, so it cannot be read as one. It must neither
    // stop the batch nor stay behind in the queue.
    game->set_block_queue().append_value(Value::parse(R"([1, "x", 1])"));
    game->process_set_block_pass();
    EXPECT_EQ(game->blocks().layer(BlockLayer::solid).get_cell(100, 0), 0);
    EXPECT_TRUE(game->set_block_queue().empty());
}

TEST_F(SetBlockQueueTest, TheRequesterTurnsTowardTheCell) {
    FakePlayer& me = add_player(1, "Me", true);
    put({0, 4}, "DIRT");
    put({9, 4}, "DIRT");
    me.position = {260, 200};  // column 5
    // Starting from -1, the turn to 1 has to come from the request for column 9, and the second
    // request, for column 0, has to turn the player back.
    me.face_state = -1;
    request(me, 0, {9, 4});
    game->process_set_block_pass();
    EXPECT_EQ(me.face_state, 1);
    request(me, 0, {0, 4});
    game->process_set_block_pass();
    EXPECT_EQ(me.face_state, -1);
}

TEST_F(SetBlockQueueTest, AGoneRequesterIsSkipped) {
    as_host();
    FakePlayer& guest = add_player(2, "Guest", false);
    put({0, 0}, "DIRT");
    request(guest, 0, {0, 0});
    // Erasing removes the player from the map but does not free the node. The request stays queued
    // with a uuid that no longer leads to a player, and the pass drops it without a success or a
    // failure.
    game->entities().erase(guest.uuid);
    game->process_set_block_pass();
    EXPECT_EQ(at({0, 0}), "DIRT");
    EXPECT_TRUE(game->set_block_queue().successes().empty());
    EXPECT_TRUE(game->set_block_queue().failures().empty());
}

TEST_F(SetBlockQueueTest, TheHostDispatchesSuccessesAndFailures) {
    as_host();
    FakePlayer& host = add_player(1, "Host", true);
    FakePlayer& guest = add_player(4, "Guest", false);
    guest.item_bar_names[0] = "DIRT";
    guest.item_bar_amounts[0] = 7;
    put({0, 0}, "DIRT");
    put({1, 0}, "DIRT");
    // The guest asks first and wins {0, 0}, so the host's own request for that cell becomes the
    // failure. The host's break of {1, 0} adds the second success.
    request(guest, 0, {0, 0});
    request(host, 0, {0, 0});
    request(host, 0, {1, 0});
    game->process_set_block_pass();
    ASSERT_EQ(drops.drops.size(), 2u);
    // The host's break drops by the player's summon, relayed to all but the host.
    const auto summons = calls("summon_item");
    ASSERT_EQ(summons.size(), 2u);
    EXPECT_EQ(summons[0][3], Value::parse("[1]"));
    EXPECT_EQ(summons[0][4], false);
    // The summons were sent during the pass. Clearing them leaves only what the dispatch sends for
    // the checks below.
    net.entity_calls.clear();

    game->dispatch_set_block_state_dict();
    const auto sets = calls("set_block");
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets[0][0], guest.uuid);
    EXPECT_EQ(sets[0][2], Value::parse(R"([0, [0, 0], "solid"])"));
    EXPECT_EQ(sets[0][3], Value::parse("[1, 4]")) << "neither the host nor the guest's own peer";
    // This change was the host's own, so the requester's peer and the host are the same and the
    // list holds a single 1.
    EXPECT_EQ(sets[1][3], Value::parse("[1]"));
    const auto fails = calls("fail_set_block");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0][0], host.uuid);
    EXPECT_EQ(fails[0][2][0], 0);
    EXPECT_EQ(fails[0][2][1], Value::parse("[0, 0]"));
    EXPECT_EQ(fails[0][2][5], "conflict");
    EXPECT_EQ(fails[0][3], Value::parse("[1]"));
    // A second dispatch finds nothing waiting.
    net.entity_calls.clear();
    game->dispatch_set_block_state_dict();
    EXPECT_TRUE(net.entity_calls.empty());
}

TEST_F(SetBlockQueueTest, AFailureCarriesTheHostsHotbarOfTheRequester) {
    as_host();
    // With every cell protected, the guest's placement is refused whatever cell it names, so the
    // reason must be "no_permission".
    game->spawn_protection_size = {-1, -1};
    FakePlayer& guest = add_player(3, "Guest", false);
    guest.item_bar_names[1] = "TORCH";
    guest.item_bar_amounts[1] = 12;
    request(guest, id("TORCH"), {2, 2});
    game->process_set_block_pass();
    game->dispatch_set_block_state_dict();
    const auto fails = calls("fail_set_block");
    ASSERT_EQ(fails.size(), 1u);
    const Value& args = fails[0][2];
    ASSERT_EQ(args.size(), 6u);
    EXPECT_EQ(args[3][1], "TORCH");
    // The amount is still 12 because the refused placement took nothing from the slot on the host.
    EXPECT_EQ(args[4][1], 12);
    EXPECT_EQ(args[5], "no_permission");
    // A record whose requester has gone is dropped.
    request(guest, id("TORCH"), {2, 2});
    game->process_set_block_pass();
    // This time the requester goes after the pass, when the failure is already recorded. The
    // dispatch therefore has to look the player up again, and it must empty the list even though
    // it sends nothing.
    game->entities().erase(guest.uuid);
    net.entity_calls.clear();
    game->dispatch_set_block_state_dict();
    EXPECT_TRUE(net.entity_calls.empty());
    EXPECT_TRUE(game->set_block_queue().failures().empty());
}

// Makes bare item entities that carry the uuid of their creation list.
class ItemFactory : public EntityFactory {
public:
    // The uuid comes from element 6 of the creation list, the element the test below reads from
    // net.created. Finding an entity under that uuid therefore shows that the host's item and the
    // announced one share an identity.
    std::unique_ptr<Entity> make_entity(Game&, const Value& args) override {
        auto item = std::make_unique<TestBeing>("item");
        item->uuid = args[6].get<std::string>();
        return item;
    }
};

TEST_F(SetBlockQueueTest, TheDefaultSinkGivesEachPeerOneStackOfABreak) {
    as_host();
    // A new game with the real DropSink takes the place of the recording one, so players and
    // blocks have to be added after this line.
    make_game(std::make_unique<DropSink>(), std::make_unique<ItemFactory>());
    FakePlayer& host = add_player(1, "Host", true);
    put({0, 0}, "DIRT");
    put({1, 0}, "DIRT");
    request(host, 0, {0, 0});
    game->queue_destroy_block({1, 0});
    game->process_set_block_pass();
    // The player's stack reaches the clients by the relayed summon only; the
    // world's fall by the creation the host sends.
    const auto summons = calls("summon_item");
    ASSERT_EQ(summons.size(), 1u);
    ASSERT_EQ(net.created.size(), 1u);
    // The uuid is argument 5 of the summon but element 6 of a creation list.
    const std::string summoned = summons[0][2][5].get<std::string>();
    const std::string fallen = net.created[0][6].get<std::string>();
    EXPECT_NE(summoned, fallen);
    EXPECT_TRUE(game->get_entity(summoned)) << "made here too";
    EXPECT_TRUE(game->get_entity(fallen));
    // Two breaks give two items on the host. A third would mean that one stack had been made by
    // both the summon and the creation.
    EXPECT_EQ(game->items->get_children().size(), 2u);
}

TEST_F(SetBlockQueueTest, RequestsQueuedDuringABatchWaitForTheNext) {
    FakePlayer& me = add_player(1, "Me", true);
    put({0, 11}, "STONE");
    put({0, 10}, "TORCH");
    request(me, 0, {0, 11});
    // Breaking the stone makes the neighbour rules queue the torch's fall while this batch is
    // still being applied. The pass must work through the requests it started with, or a whole
    // chain of falls would run within one batch.
    game->process_set_block_pass();
    EXPECT_EQ(at({0, 10}), "TORCH") << "the torch's fall was queued, not applied";
    ASSERT_EQ(game->set_block_queue().pending().size(), 1u);
    game->process_set_block_pass();
    EXPECT_EQ(at({0, 10}), "AIR");
}

}  // namespace
}  // namespace stratum::test
