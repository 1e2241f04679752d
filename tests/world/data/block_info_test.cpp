// The block-information table on the packaged data: each block's typed
// answers, the table agreeing with the lookups it replaces, the support and
// crop rules, and a rebuild after a table changes.
#include <gtest/gtest.h>

#include <set>

#include "DataFixture.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

// Loads the packaged data once for the whole suite instead of once per test. The tests share that
// one object, so they reach it only through const accessors; a test that edits the tables must
// build its own LoadedData, as BlockInfoRebuild does, or its changes would leak into whichever
// test runs next.
class BlockInfoOfPackagedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() { data_ = new test::LoadedData(asset_path("Data")); }
    // GoogleTest calls this once after the last test of the suite. The pointer is cleared so that
    // nothing keeps the address of the freed object when the suite is set up again in a repeated
    // run.
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    static const StaticLoad& sl() { return *data_->sl; }
    static const BlockInfoTable& table() { return sl().block_info(); }
    static std::int64_t id(const char* name) { return sl().get_block_id_by_name(name); }
    // Goes from name to id to entry. The table's at() does not fail on an id it lacks but hands
    // back an entry whose known flag is false, so a test that relies on a name being present
    // should check known first.
    static const BlockInfo& info(const char* name) { return table().at(id(name)); }

    // Held by pointer because the console callback inside LoadedData captures the object's own
    // address: it has to stay where it was built.
    static test::LoadedData* data_;
};
test::LoadedData* BlockInfoOfPackagedData::data_ = nullptr;

TEST_F(BlockInfoOfPackagedData, EveryBlockHasOneEntryAndOtherIdsTheEmptyOne) {
    // A complaint while loading ends the test here, since the comparisons below would otherwise
    // run on tables that may be incomplete.
    ASSERT_TRUE(data_->console.empty());
    // The set sorts the ids and drops repeats, so two names sharing an id count once: ids 3, 1, 3
    // would give 1, 3. The comparison therefore also requires ids() to be ascending and free of
    // duplicates.
    std::set<std::int64_t> expected;
    for (const auto& [name, v] : sl().game_data().block_ids.items()) expected.insert(value_int(v));
    EXPECT_EQ(table().ids(), std::vector<std::int64_t>(expected.begin(), expected.end()));
    for (const std::int64_t block : table().ids()) {
        const BlockInfo& entry = table().at(block);
        EXPECT_TRUE(entry.known) << block;
        EXPECT_EQ(entry.id, block);
        EXPECT_EQ(entry.name, sl().get_block_name_by_id(block));
    }
    // The extremes catch a lookup that narrows the id. INT64_MIN cut to 32 bits is 0, which could
    // then find a real block.
    for (const std::int64_t missing : {std::int64_t{-1}, std::int64_t{4095}, std::int64_t{4096}, INT64_MIN, INT64_MAX}) {
        EXPECT_EQ(table().find(missing), nullptr) << missing;
        // The two lookups differ on a missing id: find() gives a null pointer, while at() gives a
        // neutral entry whose fields can be read without a check.
        const BlockInfo& none = table().at(missing);
        EXPECT_FALSE(none.known);
        EXPECT_EQ(none.name, "null");
        EXPECT_FALSE(none.transparent || none.untouchable || none.emits_light) << missing;
        EXPECT_EQ(none.cling, ClingRule::none);
        EXPECT_EQ(none.growth_list, GrowthList::none);
    }
}

// The table answers what the lookups answer, for every block: the rules can
// move to it without a change of behaviour.
TEST_F(BlockInfoOfPackagedData, AgreesWithTheLookupsForEveryBlock) {
    for (const std::int64_t block : table().ids()) {
        const BlockInfo& entry = table().at(block);
        EXPECT_EQ(entry.block_type, sl().get_block_type_by_id(block)) << entry.name;
        EXPECT_EQ(entry.transparent, sl().get_is_transparent_by_id(block)) << entry.name;
        EXPECT_EQ(entry.untouchable, sl().get_is_untouchable_by_id(block)) << entry.name;
        EXPECT_EQ(entry.emits_light, sl().get_light_color_by_id(block).first) << entry.name;
        // Only whether the block clings at all is compared here, as both sides reduce to a yes or
        // no. Which way it clings is checked by the cases of the next test.
        EXPECT_EQ(entry.cling == ClingRule::none, sl().get_is_clingling_by_name(entry.name) == "null") << entry.name;
    }
}

TEST_F(BlockInfoOfPackagedData, TypedAnswersOfTheBlocksTheRulesName) {
    struct Case {
        const char* name;
        bool transparent, untouchable;
        ClingRule cling;
        SupportRule support;
        GrowthList list;
        ToolKind tool;
    };
    const Case cases[] = {
        // Air has no type of its own, so it breaks like stone.
        {"AIR", true, true, ClingRule::none, SupportRule::none, GrowthList::none, ToolKind::pickaxe},
        {"STONE", false, false, ClingRule::none, SupportRule::none, GrowthList::none, ToolKind::pickaxe},
        {"DIRT", false, false, ClingRule::none, SupportRule::none, GrowthList::dirt, ToolKind::shovel},
        {"GRASS_BLOCK", false, false, ClingRule::none, SupportRule::none, GrowthList::grass_block, ToolKind::shovel},
        {"FARM_LAND", false, false, ClingRule::none, SupportRule::none, GrowthList::farm_land, ToolKind::shovel},
        {"LOG_OAK", false, false, ClingRule::none, SupportRule::none, GrowthList::none, ToolKind::axe},
        {"LEAVES", true, false, ClingRule::none, SupportRule::none, GrowthList::leaves, ToolKind::shovel},
        {"GLASS", true, false, ClingRule::none, SupportRule::none, GrowthList::none, ToolKind::none},
        {"TORCH", true, true, ClingRule::all, SupportRule::none, GrowthList::none, ToolKind::axe},
        {"SIGN", true, true, ClingRule::all, SupportRule::none, GrowthList::none, ToolKind::axe},
        {"LADDER", true, true, ClingRule::back, SupportRule::none, GrowthList::none, ToolKind::axe},
        {"SAPLING_OAK", true, true, ClingRule::bottom, SupportRule::soil, GrowthList::sapling, ToolKind::shovel},
        {"REEDS", true, true, ClingRule::bottom, SupportRule::soil_or_sand, GrowthList::sugar_cane, ToolKind::shovel},
        {"DANDELION", true, true, ClingRule::bottom, SupportRule::none, GrowthList::none, ToolKind::shovel},
        {"WHEAT_STAGE_0", true, true, ClingRule::bottom, SupportRule::farm_land, GrowthList::seed, ToolKind::shovel},
        {"WHEAT_STAGE_7", true, true, ClingRule::bottom, SupportRule::farm_land, GrowthList::seed, ToolKind::shovel},
    };
    for (const Case& c : cases) {
        const BlockInfo& entry = info(c.name);
        // Stops at a block the table lacks; the neutral entry would otherwise produce a string of
        // misleading mismatches below.
        ASSERT_TRUE(entry.known) << c.name;
        EXPECT_EQ(entry.transparent, c.transparent) << c.name;
        EXPECT_EQ(entry.untouchable, c.untouchable) << c.name;
        EXPECT_EQ(entry.cling, c.cling) << c.name;
        EXPECT_EQ(entry.support, c.support) << c.name;
        EXPECT_EQ(entry.growth_list, c.list) << c.name;
        EXPECT_EQ(entry.tool, c.tool) << c.name;
        // The name is wrapped in std::string so that the text is compared; two plain char pointers
        // would compare addresses.
        EXPECT_EQ(entry.holds_up_itself, std::string(c.name) == "REEDS") << c.name;
    }
    EXPECT_EQ(BlockInfoTable::growth_list_key(info("REEDS").growth_list), "sugar_cane_list");
    EXPECT_EQ(BlockInfoTable::growth_list_key(info("WHEAT_STAGE_3").growth_list), "seed_list");
    EXPECT_EQ(BlockInfoTable::growth_list_key(GrowthList::none), "");
}

TEST_F(BlockInfoOfPackagedData, LightAndMineLevels) {
    EXPECT_TRUE(info("TORCH").emits_light);
    EXPECT_EQ(info("TORCH").light_color, (Rgba{0xff, 0xd2, 0x8c, 255}));
    EXPECT_FALSE(info("GLASS").emits_light);

    struct Case {
        const char* name;
        std::int64_t level;
    };
    for (const Case& c : {Case{"STONE", 0}, Case{"COAL_ORE", 1}, Case{"IRON_ORE", 2}, Case{"DIAMOND_ORE", 3},
                          Case{"GOLD_BLOCK", 3}, Case{"DIRT", 0}})
        EXPECT_EQ(info(c.name).mine_level, c.level) << c.name;
    // The level is the one at which a pickaxe starts to speed the break up.
    const auto faster = [&](const char* block, const char* tool) {
        // "AIR" stands for the bare hand. The comparison is strict, so a tool that takes just as
        // long as the hand does not count as faster. IRON_ORE has level 2: the wooden pickaxe
        // gains nothing on it and the stone one does.
        return sl().get_destroy_total_time(id(block), tool) < sl().get_destroy_total_time(id(block), "AIR");
    };
    EXPECT_FALSE(faster("IRON_ORE", "WOODEN_PICKAXE"));
    EXPECT_TRUE(faster("IRON_ORE", "STONE_PICKAXE"));
}

TEST_F(BlockInfoOfPackagedData, WhatABlockNeedsBelowIt) {
    struct Case {
        const char* block;
        const char* below;
        bool met;
    };
    const Case cases[] = {
        {"REEDS", "SAND", true},          {"REEDS", "DIRT", true},           {"REEDS", "GRASS_BLOCK", true},
        {"REEDS", "STONE", false},        {"REEDS", "REEDS", false},  // placed only on the ground; held by reeds
        {"REEDS", "AIR", false},          {"SAPLING_OAK", "DIRT", true},     {"SAPLING_OAK", "GRASS_BLOCK", true},
        {"SAPLING_OAK", "SAND", false},   {"WHEAT_STAGE_0", "FARM_LAND", true}, {"WHEAT_STAGE_5", "DIRT", false},
        {"DANDELION", "STONE", true},     {"STONE", "AIR", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(table().support_met(id(c.block), id(c.below)), c.met) << c.block << " on " << c.below;
    EXPECT_TRUE(table().support_met(id("STONE"), 4096));      // no rule: anything below
    EXPECT_FALSE(table().support_met(id("REEDS"), 4096));     // an unknown id is no soil
}

TEST_F(BlockInfoOfPackagedData, CropStagesRunFromTheSeedToTheGrownCrop) {
    // Maps the item that is planted to the id of the first stage. An item that plants nothing
    // gives 0, the same value that ends the chain of stages below.
    const std::int64_t first = table().crop_placed_by("SEEDS_WHEAT");
    ASSERT_EQ(first, id("WHEAT_STAGE_0"));
    EXPECT_EQ(table().crop_placed_by("WHEAT"), 0);
    EXPECT_EQ(table().crop_placed_by("STONE"), 0);

    std::vector<std::string> chain;
    // Follows next_stage_id from the seed. Each stage number is compared with the count of names
    // gathered before it, so the first must be 0, the second 1, and so on without a gap.
    for (std::int64_t stage = first; stage != 0;) {
        const BlockInfo& entry = table().at(stage);
        // crop is an optional, so it must hold a value before the lines below reach through it.
        ASSERT_TRUE(entry.crop) << entry.name;
        EXPECT_EQ(entry.crop->stage, static_cast<int>(chain.size()));
        EXPECT_EQ(entry.crop->first_stage_id, first);
        chain.push_back(entry.name);
        // Bounds the walk: if the links ever formed a circle, the ninth name would end the test
        // instead of looping forever.
        ASSERT_LE(chain.size(), 8u);
        stage = entry.crop->next_stage_id;
    }
    // Stages count from 0, so a crop has one stage more than the number of its last: 0 to 7 makes
    // eight.
    EXPECT_EQ(chain.size(), static_cast<std::size_t>(BlockInfoTable::LAST_CROP_STAGE + 1));
    EXPECT_EQ(chain.back(), "WHEAT_STAGE_7");
    EXPECT_TRUE(info("WHEAT_STAGE_7").crop->grown());
    EXPECT_FALSE(info("WHEAT_STAGE_6").crop->grown());
    EXPECT_FALSE(info("SAPLING_OAK").crop.has_value());
}

// These conversions are static and need no loaded data. An unknown tool word becomes other, kept
// apart from none, which is what "null" gives.
TEST(BlockInfoTableWords, ClingAndToolWords) {
    EXPECT_EQ(BlockInfoTable::cling_rule("null"), ClingRule::none);
    EXPECT_EQ(BlockInfoTable::cling_rule("all"), ClingRule::all);
    EXPECT_EQ(BlockInfoTable::cling_rule("back"), ClingRule::back);
    EXPECT_EQ(BlockInfoTable::cling_rule("bottom"), ClingRule::bottom);
    EXPECT_EQ(BlockInfoTable::cling_rule("sideways"), ClingRule::bottom);  // placed like a bottom block
    EXPECT_EQ(BlockInfoTable::tool_kind("pickaxe"), ToolKind::pickaxe);
    EXPECT_EQ(BlockInfoTable::tool_kind("hoe"), ToolKind::hoe);
    EXPECT_EQ(BlockInfoTable::tool_kind("null"), ToolKind::none);
    EXPECT_EQ(BlockInfoTable::tool_kind("spoon"), ToolKind::other);
}

// The table follows its sources: an edited table and rebuild_indexes give new
// answers, and a stage missing from the ids ends the crop where it stands.
TEST(BlockInfoRebuild, FollowsEditedTables) {
    test::LoadedData data(asset_path("Data"));
    GameData& tables = data.sl->edit_game_data();
    // Replaces the whole light table rather than adding to it, which is why TORCH no longer emits
    // light below.
    tables.light_colors = Value::object({{"GLASS", "#102030"}, {"STONE", "bright"}});
    tables.block_ids.erase("WHEAT_STAGE_4");
    // Called once, after both edits, to carry them into the block table; the entries are read only
    // after it.
    tables.rebuild_indexes();
    const BlockInfoTable& table = data.sl->block_info();
    // The return type is spelled out because a lambda without it would return a copy of the entry
    // instead of a reference into the table.
    const auto at = [&](const char* name) -> const BlockInfo& { return table.at(tables.get_block_id_by_name(name)); };
    EXPECT_FALSE(at("TORCH").emits_light);
    EXPECT_EQ(at("GLASS").light_color, (Rgba{0x10, 0x20, 0x30, 255}));
    // Being listed is enough to make a block emit light, even when its colour text cannot be read;
    // the colour then falls back to opaque white.
    EXPECT_TRUE(at("STONE").emits_light);
    EXPECT_EQ(at("STONE").light_color, (Rgba{255, 255, 255, 255}));  // a text that is no colour
    EXPECT_TRUE(at("WHEAT_STAGE_3").crop->grown());
    // Stage 5 lies beyond the gap, where the links from the seed no longer lead, yet it still
    // names stage 0 as its first.
    EXPECT_EQ(at("WHEAT_STAGE_5").crop->first_stage_id, tables.get_block_id_by_name("WHEAT_STAGE_0"));
}

}  // namespace
}  // namespace stratum
