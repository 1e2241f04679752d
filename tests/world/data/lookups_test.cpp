// The table lookups on the small fixture data set: hits, misses and the rules
// of break time, drops, line of sight and the port choice.
#include <gtest/gtest.h>

#include <set>

#include "DataFixture.h"
#include "platform/gfx/TileLayer.h"
#include "platform/util/ScriptedRandomSource.h"

namespace stratum {
namespace {

// Checks the StaticLoad lookups against one fixture data set: SetUpTestSuite loads it once for the
// whole suite, sl() hands it to the tests as const, and TearDownTestSuite frees it. The tests pass
// in names, ids and coordinates and pin the fallback for unknown input beside the hits. Drop rolls
// take their random numbers from a ScriptedRandomSource, so a chosen draw reaches a chosen branch.
// The port tests build a StaticLoad of their own, because they replace its probe.
class Lookups : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = new test::LoadedData(test::fixture_data_dir()); }
    static void TearDownTestSuite() {
        // The pointer is static and outlives the tests, so it is reset here; a repeated run of the
        // suite then assigns a new object in SetUpTestSuite.
        delete data_;
        data_ = nullptr;
    }
    const StaticLoad& sl() const { return *data_->sl; }
    static test::LoadedData* data_;
};
// A static member that is not inline needs this one definition outside the class, or the test does
// not link.
test::LoadedData* Lookups::data_ = nullptr;

// Messages from loading are captured in data_->console. The fixture holds odd entries on purpose,
// such as 9.9 or "12" for an id, and these must load without a message too.
TEST_F(Lookups, FixtureLoadsWithoutComplaint) { EXPECT_TRUE(data_->console.empty()); }

TEST_F(Lookups, BlockNamesAndIds) {
    EXPECT_EQ(sl().get_block_id_by_name("STONE"), 1);
    EXPECT_EQ(sl().get_block_id_by_name("PLANT"), 9);  // 9.9 in the file, made whole
    EXPECT_EQ(sl().get_block_id_by_name("GLOW"), 12);  // "12" in the file
    // An unknown name gives 0, which is also the id of AIR, so a caller cannot tell a miss from
    // air by the id alone.
    EXPECT_EQ(sl().get_block_id_by_name("NOPE"), 0);
    EXPECT_EQ(sl().get_block_id_by_name(""), 0);

    // The first name in table order keeps an id that two names share.
    EXPECT_EQ(sl().get_block_name_by_id(1), "STONE");
    EXPECT_EQ(sl().get_block_name_by_id(0), "AIR");
    EXPECT_EQ(sl().get_block_name_by_id(5000), "FAR_BLOCK");
    // Gaps between ids, negative ids and both ends of the 64-bit range answer the text "null". The
    // extreme values would expose an id that is negated or used as an index before its range is
    // checked.
    for (std::int64_t missing : std::vector<std::int64_t>{11, 14, 4095, 4096, -1, -5000, INT64_MIN, INT64_MAX})
        EXPECT_EQ(sl().get_block_name_by_id(missing), "null") << missing;

    EXPECT_EQ(sl().get_block_type_by_id(3), "wood");
    EXPECT_EQ(sl().get_block_type_by_id(11), "stone");  // no name
    EXPECT_EQ(sl().get_block_type_by_id(12), "stone");  // a name without a type
}

TEST_F(Lookups, SoundTypes) {
    EXPECT_EQ(sl().get_step_type_by_name("LEAVES"), "grass");  // step table first
    EXPECT_EQ(sl().get_step_type_by_name("LOG"), "wood");      // then the block type
    // A name found in neither table ends at "stone", the same fallback that blocks without a type
    // get.
    EXPECT_EQ(sl().get_step_type_by_name("NOPE"), "stone");
    EXPECT_EQ(sl().get_dig_type_by_block_type("glass"), "stone");
    EXPECT_EQ(sl().get_dig_type_by_block_type("wood"), "wood");
    EXPECT_EQ(sl().get_dig_type_by_block_type(""), "");
}

TEST_F(Lookups, ItemTables) {
    EXPECT_EQ(sl().get_item_model_type_by_name("PICK_1"), 2);  // 2.7 made whole
    EXPECT_EQ(sl().get_item_model_type_by_name("APPLE"), 1);   // "1" made whole
    // 3 is the answer for a name that has no entry, so it is not proof that the item is in the
    // table.
    EXPECT_EQ(sl().get_item_model_type_by_name("NOPE"), 3);

    EXPECT_EQ(sl().get_tools_type_by_name("PICK_2"), (ToolType{"pickaxe", 2}));
    // The level is read from the table and not from the number in the name: SWORD_1 has level 7.
    EXPECT_EQ(sl().get_tools_type_by_name("SWORD_1"), (ToolType{"sword", 7}));
    EXPECT_EQ(sl().get_tools_type_by_name("APPLE"), (ToolType{"null", 1}));
    // "others" is what the drop tests pass as the tool for mob loot; it counts as no tool, just
    // like food.
    EXPECT_EQ(sl().get_tools_type_by_name("others"), (ToolType{"null", 1}));

    EXPECT_TRUE(sl().get_is_durable_by_name("HOE_1"));
    EXPECT_FALSE(sl().get_is_durable_by_name("APPLE"));

    EXPECT_EQ(sl().get_max_amount_by_name("PICK_1"), 60);
    EXPECT_EQ(sl().get_max_amount_by_name("APPLE"), 12);
    EXPECT_EQ(sl().get_max_amount_by_name("BRICK"), 16);
    // 64 is the limit for a name without a rule of its own; the three above show lower limits.
    EXPECT_EQ(sl().get_max_amount_by_name("NOPE"), 64);

    EXPECT_EQ(sl().get_final_place_name_by_name("SEED"), "PLANT");
    // A name without an entry is placed as itself, while SEED turns into the block PLANT.
    EXPECT_EQ(sl().get_final_place_name_by_name("LOG"), "LOG");
    EXPECT_EQ(sl().get_is_clingling_by_name("LADDER"), "back");
    EXPECT_EQ(sl().get_is_clingling_by_name("STONE"), "null");
}

TEST_F(Lookups, BlockFlagsById) {
    // The pair's first part says whether the block gives light; the second is the colour and is
    // only checked when first is true.
    auto glow = sl().get_light_color_by_id(12);
    EXPECT_TRUE(glow.first);
    EXPECT_EQ(glow.second, Value("#fff0c0"));
    EXPECT_FALSE(sl().get_light_color_by_id(1).first);
    EXPECT_FALSE(sl().get_light_color_by_id(11).first);

    EXPECT_TRUE(sl().get_is_untouchable_by_id(0));
    EXPECT_TRUE(sl().get_is_untouchable_by_id(6));
    EXPECT_FALSE(sl().get_is_untouchable_by_id(1));
    // An id without a name is treated as touchable, in line with its block type falling back to
    // "stone".
    EXPECT_FALSE(sl().get_is_untouchable_by_id(11));

    // "GHOST_BLOCK" names no block and stands for air.
    EXPECT_EQ(sl().game_data().transparent_block_ids, (std::vector<std::int64_t>{0, 7, 5, 0}));
    // The id list above keeps file order and may repeat an id, as 0 does there; only membership
    // matters to this lookup.
    EXPECT_TRUE(sl().get_is_transparent_by_id(7));
    EXPECT_TRUE(sl().get_is_transparent_by_id(0));
    EXPECT_FALSE(sl().get_is_transparent_by_id(1));
}

TEST_F(Lookups, AtlasCells) {
    struct Case {
        std::int64_t id;
        AtlasCoords cell;
    };
    // The atlas has ten columns and ids start at 1, so column is (id - 1) % 10 and row is (id - 1)
    // / 10. For 255 that is 254 % 10 = 4 and 254 / 10 = 25. Each case is checked in both
    // directions.
    for (const Case& c : {Case{1, {0, 0}}, Case{10, {9, 0}}, Case{11, {0, 1}}, Case{255, {4, 25}}}) {
        EXPECT_EQ(sl().get_atlas_coords_by_block_id(c.id), c.cell) << c.id;
        EXPECT_EQ(sl().get_block_id_by_atlas_coords(c.cell), c.id) << c.id;
    }
    // Ids below 1 have no cell and share the answer {-1, 0}. For INT64_MIN, subtracting 1 first
    // would overflow.
    EXPECT_EQ(sl().get_atlas_coords_by_block_id(0), (AtlasCoords{-1, 0}));
    EXPECT_EQ(sl().get_atlas_coords_by_block_id(INT64_MIN), (AtlasCoords{-1, 0}));
    EXPECT_EQ(sl().get_block_id_by_atlas_coords({-1, -1}), 0);
    EXPECT_EQ(sl().get_block_id_by_atlas_coords({-1, 3}), 0);
    // Ten times this row does not fit in 64 bits, so the row must be bounded before the id is
    // computed.
    EXPECT_EQ(sl().get_block_id_by_atlas_coords({0, INT64_MAX}), 0);
}

TEST_F(Lookups, ChoiceWords) {
    EXPECT_EQ(sl().get_block_selection_box_by_selected(0), "show_when_changing");
    EXPECT_EQ(sl().get_block_selection_box_by_selected(2), "never_show");
    EXPECT_EQ(sl().get_block_selection_box_by_selected(3), "null");
    EXPECT_EQ(sl().get_selected_by_block_selection_box("always_show"), 1);
    // The two directions miss differently: an unknown number gives the text "null", an unknown
    // word gives no value at all.
    EXPECT_EQ(sl().get_selected_by_block_selection_box("sometimes"), std::nullopt);

    EXPECT_TRUE(sl().get_is_valid_gamemode("creative"));
    EXPECT_TRUE(sl().get_is_valid_gamemode("survival"));
    // The match is exact in case, and the sort number written as text is not a mode name.
    EXPECT_FALSE(sl().get_is_valid_gamemode("Creative"));
    EXPECT_FALSE(sl().get_is_valid_gamemode("1"));
    EXPECT_EQ(sl().get_gamemode_from_sort(0), "survival");
    EXPECT_EQ(sl().get_gamemode_from_sort(1), "creative");
    EXPECT_EQ(sl().get_gamemode_from_sort(2), "null");

    for (const Value& v : {Value("creative"), Value(1), Value("1"), Value(1.0), Value("x1")})
        EXPECT_TRUE(sl().get_can_fly_from_gamemode(v)) << v.dump();
    // This is no plain truth test: true is refused although 1 and 1.0 pass, and "11" is refused
    // although "1" and "x1" pass.
    for (const Value& v : {Value("survival"), Value(0), Value("Creative"), Value("11"), Value(true), Value()})
        EXPECT_FALSE(sl().get_can_fly_from_gamemode(v)) << v.dump();

    EXPECT_EQ(sl().get_on_or_off_by_selection(0), "on");
    EXPECT_EQ(sl().get_on_or_off_by_selection(1), "off");
    // The optional second argument is the answer for a selection outside 0 and 1.
    EXPECT_EQ(sl().get_on_or_off_by_selection(2, "off"), "off");
    EXPECT_EQ(sl().get_selection_by_on_or_off("on"), 0);
    EXPECT_EQ(sl().get_selection_by_on_or_off("off"), 1);
    // Here the fallback is given as a word and comes back as its number, so "off" yields 1;
    // without it the answer is 0, the number of "on".
    EXPECT_EQ(sl().get_selection_by_on_or_off("maybe", "off"), 1);
    EXPECT_EQ(sl().get_selection_by_on_or_off("maybe"), 0);
}

TEST_F(Lookups, SignalLevelByPing) {
    // Each pair sits on both sides of a limit, and the limit belongs to the better level: 50 still
    // gives 5, 51 gives 4. Above 200 the level stays at 1 however large the ping.
    const std::vector<std::pair<double, std::int64_t>> cases = {
        {0, 5}, {50, 5}, {51, 4}, {100, 4}, {101, 3}, {150, 3}, {151, 2}, {200, 2}, {201, 1}, {1e9, 1}};
    for (auto [ping, level] : cases) EXPECT_EQ(sl().get_level_by_ping(ping), level) << ping;
}

TEST_F(Lookups, DestroyTime) {
    // Blocks are looked up by name so the cases do not repeat fixture ids. A misspelt name would
    // quietly become 0, the id of air.
    const auto id = [&](const char* name) { return sl().get_block_id_by_name(name); };
    struct Case {
        std::int64_t block;
        const char* tool;
        double seconds;
    };
    // A fitting tool divides the time by hand: stone goes from 5.0 to 2.5 with PICK_1, a factor of
    // 2, and ore goes from 5.0 to 1.25 with PICK_2, a factor of 4. A tool of the wrong kind or too
    // low a level leaves the time as it is by hand.
    const std::vector<Case> cases = {
        {id("STONE"), "AIR", 5.0},        // empty hand
        {id("STONE"), "DIRT", 5.0},       // a block in hand
        {id("STONE"), "APPLE", 5.0},      // food
        {id("STONE"), "PICK_1", 2.5},     // no level asked for stone
        {id("ORE"), "PICK_1", 5.0},       // too weak for the ore: bare-hand speed
        {id("ORE"), "PICK_2", 1.25},      // just strong enough
        {id("ORE"), "ZERO_PICK", 5.0},    // strong, but no speed factor: never a division by zero
        {id("STONE"), "AXE_1", 5.0},      // wrong tool
        {id("STONE"), "HOE_1", 5.0},
        {id("LOG"), "AXE_1", 0.8},
        {id("LOG"), "PICK_2", 2.0},       // a wood block with a pickaxe
        {id("DIRT"), "SHOVEL_1", 0.5},
        {id("GRAVEL"), "SHOVEL_1", 0.4},
        {id("GLASS"), "PICK_2", 0.3},
        {id("PLANT"), "AIR", 0.0},        // a zero break time stays an instant break
        {id("PLANT"), "PICK_2", 0.0},
        {id("STRANGE"), "AIR", 5.0},      // a type without a time breaks like stone
        {id("CURSED"), "AIR", -2.0},      // a negative table time stays unbreakable
        {id("CURSED"), "PICK_2", -2.0},   // whatever the tool
        {11, "PICK_1", 2.5},              // an id without a name is stone
    };
    for (const Case& c : cases)
        EXPECT_DOUBLE_EQ(sl().get_destroy_total_time(c.block, c.tool), c.seconds) << c.block << " " << c.tool;
}

// One roll of the drop table. draws holds the scripted random numbers in the order they are used,
// and its length is also the number of draws the lookup must make.
struct DropCase {
    const char* label;
    const char* find_type;
    const char* name;
    const char* tool;
    std::vector<double> draws;
    DropList expected;
};

TEST_F(Lookups, DropRolls) {
    // A draw equal to a limit still belongs to it. For GEM the limits are 0.5 and 0.8: 0.5 gives
    // 1, 0.8 gives 2, and anything above gives 3. In a mutex entry the first draw picks the item
    // and the second its amount, so LEAVES with 0.3 and 0.4000001 gives two APPLE. An amount of 0
    // stays in the list as an entry, unlike an empty list.
    const std::vector<DropCase> cases = {
        {"block without entry drops itself", "block", "DIRT", "AIR", {}, {{"DIRT", 1}}},
        {"mob without entry drops nothing", "entity", "GHOST", "others", {}, {{"AIR", 1}}},
        {"stone by hand", "block", "STONE", "AIR", {}, {}},
        {"tool type without branch falls back", "block", "STONE", "AXE_1", {}, {}},
        {"stone with a pickaxe", "block", "STONE", "PICK_1", {0.3}, {{"STONE", 1}}},
        {"weak pickaxe gets others, at p", "block", "ORE", "PICK_1", {0.5}, {{"DUST", 0}}},
        {"weak pickaxe gets others, above p", "block", "ORE", "PICK_1", {0.5000001}, {{"DUST", 1}}},
        {"gem at first p", "block", "ORE", "PICK_2", {0.5}, {{"GEM", 1}}},
        {"gem above first p", "block", "ORE", "PICK_2", {0.5000001}, {{"GEM", 2}}},
        {"gem at second p", "block", "ORE", "PICK_2", {0.8}, {{"GEM", 2}}},
        {"gem above second p", "block", "ORE", "PICK_2", {0.8000001}, {{"GEM", 3}}},
        {"draw above every p takes the last", "block", "ORE", "PICK_2", {1.5}, {{"GEM", 3}}},
        {"mutex keeps the first at p", "block", "GRAVEL", "AIR", {0.25, 0.0}, {{"FLINT", 1}}},
        {"mutex above p keeps the next", "block", "GRAVEL", "AIR", {0.2500001, 0.0}, {{"GRAVEL", 1}}},
        {"mutex of three, first", "block", "LEAVES", "AIR", {0.1, 0.9}, {{"SAPLING", 1}}},
        {"mutex of three, second, amount rolled", "block", "LEAVES", "AIR", {0.1000001, 0.4}, {{"APPLE", 1}}},
        {"mutex of three, second, more", "block", "LEAVES", "AIR", {0.3, 0.4000001}, {{"APPLE", 2}}},
        {"mutex of three, the placeholder", "block", "LEAVES", "AIR", {0.3000001, 0.0}, {{"AIR", 1}}},
        {"mob loot at p", "entity", "COW", "others", {0.5}, {{"BEEF", 1}}},
        {"mob loot above p", "entity", "COW", "others", {0.5000001}, {{"BEEF", 2}}},
    };
    for (const DropCase& c : cases) {
        // The source is not passed to the lookup; it supplies the random numbers while it is in
        // scope. Declaring it inside the loop gives every case its own sequence.
        ScriptedRandomSource draws(c.draws);
        EXPECT_EQ(sl().get_dropped_item_by_name(c.find_type, c.name, c.tool), c.expected) << c.label;
        // An extra or missing draw would shift the numbers of every later roll, even where this
        // case's result still looks right.
        EXPECT_EQ(draws.real_draws(), c.draws.size()) << c.label;
    }
}

TEST_F(Lookups, DropRollsLeaveTheTableAlone) {
    const Value before = sl().game_data().dropped_items;
    ScriptedRandomSource draws({0.9});
    // The results are dropped on purpose, as only a change to the table matters. One call takes
    // the path that rolls an amount, the other the mutex path.
    sl().get_dropped_item_by_name("block", "ORE", "PICK_2");
    sl().get_dropped_item_by_name("block", "GRAVEL", "AIR");
    EXPECT_EQ(sl().game_data().dropped_items, before);
}

// A world of solid cells for the sight test: the fixture's STONE and LADDER.
struct Cells {
    // Stone is looked up first, so a cell in both sets counts as stone.
    std::set<std::pair<std::int64_t, std::int64_t>> stone, ladder;
    std::int64_t operator()(std::int64_t x, std::int64_t y) const {
        if (stone.count({x, y})) return 1;
        if (ladder.count({x, y})) return 6;
        return 0;
    }
};

TEST_F(Lookups, SightLine) {
    Cells world;
    world.stone = {{2, 0}};
    // Cells are 50 pixels wide, so row 4 covers y 200 to 249 and the line at y 225 runs through
    // this ladder.
    world.ladder = {{2, 4}};
    // std::cref makes the reader refer to world instead of copying it, so world must outlive the
    // reader.
    StaticLoad::CellReader reader = std::cref(world);
    // Across the stone at x 100..150 on row 0.
    EXPECT_TRUE(sl().calculate_sight_is_blocked({25, 25}, {275, 25}, reader));
    // The same line through an untouchable ladder.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 225}, {275, 225}, reader));
    // Equal points and points closer than 5 pixels are never blocked, even in stone.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({125, 25}, {125, 25}, reader));
    EXPECT_FALSE(sl().calculate_sight_is_blocked({125, 25}, {129, 25}, reader));
    // The start cell is sampled, the end point is not.
    EXPECT_TRUE(sl().calculate_sight_is_blocked({125, 25}, {125, 35}, reader));
    // The line ends at x 101, inside the stone cell that starts at x 100, and is still clear.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 25}, {101, 25}, reader));
    // The side samples, 5 pixels off the line, see a block the centre line misses.
    EXPECT_TRUE(sl().calculate_sight_is_blocked({25, 54}, {275, 54}, reader));
    // The side sample decides: 54 - 5 = 49 is still in row 0 with the stone, while 56 - 5 = 51 is
    // already in row 1.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 56}, {275, 56}, reader));
    // Points that are not numbers are never blocked, and nothing hangs on them.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({NAN, 0}, {100, 0}, reader));
    // Without a reader nothing blocks.
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 25}, {275, 25}, StaticLoad::CellReader{}));
}

TEST_F(Lookups, SightReadsTheSolidLayerAsItStands) {
    TileLayer solid("solid");
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 25}, {275, 25}, solid));
    // The same position as the stone in the test above. The layer is read anew by each call, so
    // this edit counts at once.
    solid.set_cell(2, 0, 1);
    EXPECT_TRUE(sl().calculate_sight_is_blocked({25, 25}, {275, 25}, solid));
    solid.set_cell(2, 0, 6);  // a ladder does not block
    EXPECT_FALSE(sl().calculate_sight_is_blocked({25, 25}, {275, 25}, solid));
}

TEST_F(Lookups, FreePortChoice) {
    // A local object keeps the replaced probe away from the data set that the other tests share.
    StaticLoad local;
    std::vector<std::int64_t> tried;
    local.run().port_probe = [&](std::int64_t port) {
        tried.push_back(port);
        return port == 40001;
    };
    {
        // The first list holds real draws, the second whole numbers. 40000 is refused by the probe
        // and 40001 accepted, so 40002 is never tried.
        ScriptedRandomSource draws({}, {40000, 40001, 40002});
        EXPECT_EQ(local.run().get_random_available_port(), 40001);
        EXPECT_EQ(tried, (std::vector<std::int64_t>{40000, 40001}));
    }
    tried.clear();
    local.run().port_probe = [&](std::int64_t port) {
        tried.push_back(port);
        return false;
    };
    // The scripted source is out of scope here, so the ports are really random. After 100 refusals
    // the search gives up with -1 instead of looping on.
    EXPECT_EQ(local.run().get_random_available_port(), -1);
    EXPECT_EQ(tried.size(), 100u);
    // 1024 is the first port above the privileged range and 65535 the largest a UDP header can
    // hold.
    for (std::int64_t p : tried) {
        EXPECT_GE(p, 1024);
        EXPECT_LE(p, 65535);
    }
}

TEST_F(Lookups, FreePortIsReallyFreeOnLoopback) {
    StaticLoad local;
    local.run().port_probe = [](std::int64_t port) { return RunState::udp_port_bindable(port, "127.0.0.1"); };
    const std::int64_t port = local.run().get_random_available_port();
    // On -1 the next check would say nothing about a chosen port, so the test stops here.
    ASSERT_GE(port, 1024);
    EXPECT_TRUE(RunState::udp_port_bindable(port, "127.0.0.1"));  // released again
    // 0x10000 is 65536, one past the last port. Cut to 16 bits it would become 0, which asks the
    // system for any free port and would bind.
    EXPECT_FALSE(RunState::udp_port_bindable(0x10000, "127.0.0.1"));
}

}  // namespace
}  // namespace stratum
