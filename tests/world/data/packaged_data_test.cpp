// The packaged data files: they load cleanly, and every name one table gives
// another exists there. A broken cross-reference here is a crash or a dead
// item in the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>

#include "DataFixture.h"
#include "calc/CraftingRecipes.h"
#include "world/RecipeBook.h"
#include "platform/i18n/Translation.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"

namespace stratum {
namespace {

// A case-sensitive substring test that matches anywhere in the text, so "PICKAXE" also contains
// "AXE".
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Flattens a JSON list into strings and keeps its order and duplicates, so callers can compare the
// result with an ordered vector.
std::vector<std::string> texts(const Value& list) {
    std::vector<std::string> out;
    for (const auto& v : list) out.push_back(value_string(v));
    return out;
}

// Loads the packaged data once for the whole suite and shares it between the tests. They only read
// it, so their order does not matter.
class PackagedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        data_ = new test::LoadedData(asset_path("Data"));
        const StaticLoad& sl = *data_->sl;
        // The sets are static and outlive one pass of the suite, so they are emptied before being
        // filled again.
        blocks_.clear();
        items_.clear();
        for (const auto& [name, id] : sl.game_data().block_ids.items()) blocks_.insert(name);
        // This copy must come after the block loop and before the item loop: is_item has to accept
        // block names as well as the names in the item table.
        items_ = blocks_;
        for (const auto& [name, type] : sl.game_data().item_model_types.items()) items_.insert(name);
    }
    static void TearDownTestSuite() {
        delete data_;
        data_ = nullptr;
    }
    // The reference is borrowed from data_ and is valid only between the suite's setup and
    // teardown.
    const StaticLoad& sl() const { return *data_->sl; }
    static bool is_block(const std::string& n) { return blocks_.count(n) != 0; }
    static bool is_item(const std::string& n) { return items_.count(n) != 0; }

    // Owned by the fixture: created in SetUpTestSuite, deleted and set back to null in
    // TearDownTestSuite.
    static test::LoadedData* data_;
    static std::set<std::string> blocks_;
    static std::set<std::string> items_;  // blocks and every item of the catalogue table
};
test::LoadedData* PackagedData::data_ = nullptr;
std::set<std::string> PackagedData::blocks_;
std::set<std::string> PackagedData::items_;

TEST_F(PackagedData, LoadsWithoutComplaintAndHasEverySection) {
    EXPECT_TRUE(data_->console.empty());
    // Reads the raw file again, beside the loaded copy, because the section names must be compared
    // as they stand in the file.
    const auto game = read_json_file(asset_path("Data/game.json"));
    // An ASSERT, since the lines below dereference game and would have nothing to read after a
    // failed load.
    ASSERT_TRUE(game && game->is_object());
    std::vector<std::string> sections;
    for (const auto& [name, v] : game->items()) sections.push_back(name);
    std::vector<std::string> expected = GameData::game_table_names();
    // Both lists are sorted so that section order in the file is free, while a missing, extra or
    // misspelt section still breaks the equality.
    std::sort(sections.begin(), sections.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sections, expected);
    // special_place_dict is the one section allowed to be empty.
    for (const auto& [name, v] : game->items())
        if (name != "special_place_dict") { EXPECT_FALSE(v.empty()) << name; }
    // Eight entries together with a hit for each phase from 0 to 7 means that the keys are exactly
    // those eight numbers.
    EXPECT_EQ(sl().game_data().moon_phase_dict.size(), 8u);
    for (std::int64_t phase = 0; phase < 8; ++phase) EXPECT_EQ(sl().game_data().moon_phase_dict.count(phase), 1u) << phase;
}

TEST_F(PackagedData, BlockIdsAreUniqueSmallAndOnTheAtlas) {
    EXPECT_EQ(sl().get_block_id_by_name("AIR"), 0);
    // Besides having id 0, AIR must be the first entry of the table.
    EXPECT_EQ(sl().game_data().block_ids.begin().key(), "AIR");
    EXPECT_TRUE(is_block("MISSING_TEXTURE"));
    // Collects the ids for the duplicate check and for the final check on gaps. Ids 0, 1, 2 give a
    // largest id plus one of 3 and a size of 3; ids 0, 1, 3 would give 4 against 3.
    std::set<std::int64_t> seen;
    for (const auto& [name, v] : sl().game_data().block_ids.items()) {
        const std::int64_t id = value_int(v);
        EXPECT_TRUE(v.is_number_integer()) << name;
        EXPECT_TRUE(seen.insert(id).second) << "two names share id " << id;
        EXPECT_GE(id, 0) << name;
        // Together with the lower bound this keeps an id within 0 to 255, the range of one
        // unsigned byte.
        EXPECT_LT(id, 256) << name;
        EXPECT_EQ(sl().get_block_name_by_id(id), name);
        // The round trip from id to atlas coordinates and back also proves that no two blocks
        // share a tile: the shared coordinates could give back only one of the two ids. AIR, id 0,
        // is left out.
        if (id > 0) { EXPECT_EQ(sl().get_block_id_by_atlas_coords(sl().get_atlas_coords_by_block_id(id)), id) << name; }
    }
    // No holes: every id up to the largest names a block.
    EXPECT_EQ(*seen.rbegin() + 1, static_cast<std::int64_t>(seen.size()));
}

TEST_F(PackagedData, OldIdTablesConvertToCurrentNames) {
    // Both older numberings go through the same checks. Their ids may differ from today's, so what
    // matters is that each name can still be traced to a current block.
    for (const Value* table : {&sl().game_data().block_ids_initial, &sl().game_data().block_ids_0_1}) {
        ASSERT_FALSE(table->empty());
        // The fallback of -1 keeps a table without AIR from passing as if AIR had id 0.
        EXPECT_EQ(value_int(value_at(*table, "AIR"), -1), 0);
        std::set<std::int64_t> seen;
        for (const auto& [name, v] : table->items()) {
            EXPECT_TRUE(seen.insert(value_int(v)).second) << name;
            EXPECT_LT(value_int(v), 256) << name;
            // A name that is still in use converts directly and needs no entry among the
            // alternatives.
            if (is_block(name)) continue;
            bool has_alternative = false;
            for (const auto& group : sl().game_data().block_name_alternatives)
                for (const auto& alt : group) has_alternative |= value_string(alt) == name;
            EXPECT_TRUE(has_alternative) << name << " cannot be converted";
        }
        EXPECT_LT(table->size(), sl().game_data().block_ids.size());  // an older, smaller numbering
        EXPECT_NE(*table, sl().game_data().block_ids);
    }
    // Each group starts with the current block name, followed by one or more former names for it,
    // hence the minimum size of two.
    for (const auto& group : sl().game_data().block_name_alternatives) {
        ASSERT_TRUE(group.is_array() && group.size() >= 2);
        EXPECT_TRUE(is_block(value_string(group[0]))) << group.dump();
        // A former name that was also a current block would be ambiguous: it could mean itself or
        // the first name of its group.
        for (std::size_t i = 1; i < group.size(); ++i) EXPECT_FALSE(is_block(value_string(group[i]))) << group.dump();
    }
}

TEST_F(PackagedData, EveryBlockTypeInUseHasABreakTimeAndSounds) {
    // The sound families a block may use. A new family in the data has to be added here too, or
    // the three sound checks below fail.
    static const std::set<std::string> sounds = {"cloth", "grass", "gravel", "sand", "snow", "stone", "wood", "glass"};
    EXPECT_TRUE(sl().game_data().block_destroy_times.contains("stone"));
    for (const std::string& name : blocks_) {
        // The type is asked for through the getter and not read from block_types, so blocks
        // without an entry of their own in that table are tested with whatever type the getter
        // gives them.
        const std::string type = sl().get_block_type_by_name(name);
        EXPECT_TRUE(sl().game_data().block_destroy_times.contains(type)) << name << " has type " << type;
        // Removal plays the type itself, placing its dig type, walking its step type.
        EXPECT_TRUE(sounds.count(type)) << name;
        EXPECT_TRUE(sounds.count(sl().get_dig_type_by_block_type(type))) << name;
        EXPECT_TRUE(sounds.count(sl().get_step_type_by_name(name))) << name;
    }
    // The opposite direction: the loop above starts from the blocks, while these three start from
    // the table keys and catch an entry for a block that does not exist.
    for (const auto& [name, type] : sl().game_data().block_types.items()) EXPECT_TRUE(is_block(name)) << name;
    for (const auto& [name, type] : sl().game_data().step_types.items()) EXPECT_TRUE(is_block(name)) << name;
    for (const auto& [name, t] : sl().game_data().special_block_destroy_time.items()) EXPECT_TRUE(is_block(name)) << name;
    // BEDROCK needs a negative time. With 0 as the fallback a missing entry fails as well, because
    // 0 is not less than 0.
    EXPECT_LT(value_real(value_at(sl().game_data().special_block_destroy_time, "BEDROCK"), 0), 0);
}

TEST_F(PackagedData, BlockListsNameBlocks) {
    // These two sections are plain lists of names, while the clinging and light tables below are
    // keyed by block name, so they are walked differently.
    for (const Value* list : {&sl().game_data().transparent_block_names, &sl().game_data().untouchable_blocks})
        for (const auto& name : texts(*list)) EXPECT_TRUE(is_block(name)) << name;
    for (const auto& [name, rule] : sl().game_data().clinging_block_dict.items()) EXPECT_TRUE(is_block(name)) << name;
    for (const auto& [name, colour] : sl().game_data().light_colors.items()) EXPECT_TRUE(is_block(name)) << name;
    EXPECT_TRUE(sl().get_light_color_by_id(sl().get_block_id_by_name("TORCH")).first);
    // Sample blocks that bodies must pass through, including the first and last wheat stages.
    // STONE below is the counterexample, so a getter that always said yes would fail.
    for (const char* name : {"AIR", "LADDER", "SIGN", "SAPLING_OAK", "REEDS", "WHEAT_STAGE_0", "WHEAT_STAGE_7"})
        EXPECT_TRUE(sl().get_is_untouchable_by_id(sl().get_block_id_by_name(name))) << name;
    EXPECT_FALSE(sl().get_is_untouchable_by_id(sl().get_block_id_by_name("STONE")));
    // What clings must be passable or it would hold up bodies in mid-air.
    for (const auto& [name, rule] : sl().game_data().clinging_block_dict.items())
        EXPECT_TRUE(sl().get_is_untouchable_by_id(sl().get_block_id_by_name(name))) << name;
    // The getter answers with text, so "null" is an ordinary string that stands for no clinging
    // rule and is compared by value.
    for (const char* name : {"SAPLING_OAK", "REEDS", "WHEAT_STAGE_3"})
        EXPECT_NE(sl().get_is_clingling_by_name(name), "null") << name;
}

TEST_F(PackagedData, RecipesUseKnownItemsInTheirShapes) {
    // Maps each shape code to its number of cells. A recipe is a list with a head first and then
    // one material per cell, so shape "5" needs a list of 1 + 4 = 5 entries.
    static const std::map<std::string, std::size_t> cells = {{"0", 1}, {"1", 2}, {"2", 2}, {"3", 3}, {"4", 3},
                                                             {"5", 4}, {"6", 6}, {"7", 6}, {"8", 9}};
    for (const auto& [product, recipes] : sl().game_data().crafting_recipe_dict.items()) {
        EXPECT_TRUE(is_item(product)) << product;
        ASSERT_TRUE(recipes.is_array() && !recipes.empty()) << product;
        for (const auto& recipe : recipes) {
            // Checked with ASSERT because recipe[0] is read next and the steps after it rely on
            // the list form.
            ASSERT_TRUE(recipe.is_array() && !recipe.empty()) << product;
            const std::string head = value_string(recipe[0]);
            // The head reads "<shape>-<amount>". For "5-4" the dash is at index 1, which gives
            // shape "5" and amount 4.
            const auto dash = head.find('-');
            ASSERT_NE(dash, std::string::npos) << product;
            const std::string shape = head.substr(0, dash);
            // Must stop the test on an unknown shape, since cells.at(shape) below would throw.
            ASSERT_TRUE(cells.count(shape)) << product << " " << head;
            EXPECT_GE(read_int(head.substr(dash + 1)), 1) << product;
            EXPECT_EQ(recipe.size() - 1, cells.at(shape)) << product;
            std::size_t filled = 0;
            for (std::size_t i = 1; i < recipe.size(); ++i) {
                const std::string ingredient = value_string(recipe[i]);
                EXPECT_TRUE(is_item(ingredient)) << product << " needs " << ingredient;
                // Unused cells are written as AIR. The comparison adds 1 for each real ingredient,
                // so a recipe made of nothing but AIR ends at 0 and fails below.
                filled += ingredient != "AIR";
            }
            EXPECT_GE(filled, 1u) << product;
        }
    }
    for (const char* product : {"PLANKS_OAK", "STICK", "CRAFTING_TABLE", "TORCH", "LADDER", "SIGN", "BREAD", "BOW",
                                "ARROW", "STRING", "GLASS", "WOOL", "WOODEN_PICKAXE", "DIAMOND_SWORD"})
        EXPECT_TRUE(sl().game_data().crafting_recipe_dict.contains(product)) << product;
    // Every tool of every tier can be made.
    for (const auto& [tool, entry] : sl().game_data().tools_type.items())
        EXPECT_TRUE(sl().game_data().crafting_recipe_dict.contains(tool)) << tool << " has no recipe";
}

// Every recipe of the file, laid into the crafting table's grid (and the
// inventory's small grid where its shape allows) at every offset it fits,
// crafts its own result: no recipe is hidden behind an earlier one, and none
// is skipped by the reader.
TEST_F(PackagedData, EveryRecipeCanBeMadeInGame) {
    const Value& dict = sl().game_data().crafting_recipe_dict;
    const CraftingRecipes book = RecipeBook::read(dict);
    std::size_t listed = 0;
    for (const auto& [product, recipes] : dict.items()) listed += recipes.size();
    // A recipe the reader dropped would never be visited by the loop below, so the counts are
    // compared first.
    ASSERT_EQ(book.recipes().size(), listed);
    for (const CraftingRecipes::Recipe& r : book.recipes()) {
        const auto& cells = CraftingRecipes::shape_cells(r.shape);
        // Size 2 is the small inventory grid and size 3 the crafting table; a shape too large for
        // a grid is skipped there.
        for (int size : {2, 3}) {
            if (!CraftingRecipes::shape_fits_grid(r.shape, size)) continue;
            int w = 0, h = 0;
            // Cells are zero-based column and row offsets, so the extent is the largest offset
            // plus one. A 2x2 shape has w = h = 2, which gives one position in the small grid and
            // four in the large one.
            for (const auto& c : cells) w = std::max(w, c[0] + 1), h = std::max(h, c[1] + 1);
            for (int y = 0; y + h <= size; ++y)
                for (int x = 0; x + w <= size; ++x) {
                    CraftingRecipes::Grid grid;
                    // Cells outside the shape must hold AIR, the same name the recipe data uses
                    // for an empty cell.
                    grid.fill("AIR");
                    // Rows are three cells apart even for the 2x2 grid, because both sizes share
                    // one Grid layout. Cell (1, 0) moved by x = 1, y = 1 lands at (0 + 1) * 3 + 1
                    // + 1 = 5.
                    for (std::size_t i = 0; i < cells.size(); ++i)
                        grid[static_cast<std::size_t>((cells[i][1] + y) * 3 + cells[i][0] + x)] = r.materials[i];
                    // Only the name of the result is compared, not the amount made.
                    EXPECT_EQ(book.match(grid, size).name, r.result)
                        << r.result << " in the " << size << "x" << size << " grid at " << x << "," << y;
                }
        }
    }
}

// The probability after the last colon of "<head>:<p>"; NaN unless the whole
// rest is one number.
double probability_of(const std::string& entry) {
    // "2:0.75" gives 0.75, while "2:0.75x" and "2:" give NaN. Since any ordered comparison with
    // NaN is false, a malformed entry also fails the callers' greater-than checks.
    const auto colon = entry.rfind(':');
    if (colon == std::string::npos) return NAN;
    double p = NAN;
    const char* last = entry.data() + entry.size();
    auto [ptr, ec] = std::from_chars(entry.data() + colon + 1, last, p);
    return ec == std::errc() && ptr == last ? p : NAN;
}

// Every item of a drop list exists and every amount list is a rising list of
// "n:p" ending at probability 1.
void check_drop_rule(const std::string& owner, const Value& rule, const std::set<std::string>& items) {
    // A failed ASSERT returns from this helper only, so the calling loop still goes on to the next
    // owner's rule.
    ASSERT_TRUE(rule.is_object()) << owner;
    ASSERT_TRUE(rule.contains("others")) << owner;
    // "others" may not set a mining level; only the remaining branches, such as "pickaxe", may
    // carry one.
    EXPECT_FALSE(value_at(rule, "others").contains("MINE_LEVEL")) << owner;
    for (const auto& [branch, list] : rule.items()) {
        ASSERT_TRUE(list.is_object()) << owner << " " << branch;
        for (const auto& [item, amounts] : list.items()) {
            // MINE_LEVEL is a single integer and not an item with an amount list, so it has to be
            // handled before the item checks.
            if (item == "MINE_LEVEL") {
                EXPECT_TRUE(amounts.is_number_integer()) << owner;
                continue;
            }
            // MUTEX holds groups of "<item>:<p>" entries. Each name must also be a key of this
            // same branch, where its amount list is found.
            if (item == "MUTEX") {
                for (const auto& group : amounts) {
                    // Starting at -1 lets a first probability of 0 pass, and an empty group still
                    // fails because last never reaches 1. It restarts for each group.
                    double last = -1;
                    for (const auto& e : texts(group)) {
                        const std::string name = e.substr(0, e.rfind(':'));
                        EXPECT_TRUE(list.contains(name)) << owner << " mutex names " << name;
                        const double p = probability_of(e);
                        EXPECT_GT(p, last) << owner;
                        last = p;
                    }
                    EXPECT_DOUBLE_EQ(last, 1.0) << owner;
                }
                continue;
            }
            EXPECT_TRUE(items.count(item)) << owner << " drops unknown " << item;
            double last = -1;
            ASSERT_TRUE(amounts.is_array() && !amounts.empty()) << owner << " " << item;
            // The values are running totals. For "0:0.5", "1:1" the checks are 0.5 > -1, then 1 >
            // 0.5, and the list ends at 1 as required.
            for (const auto& e : texts(amounts)) {
                const double p = probability_of(e);
                ASSERT_FALSE(std::isnan(p)) << owner << " " << e;
                // An amount of 0 is allowed: it is how a list expresses the chance of dropping
                // nothing.
                EXPECT_GE(read_int(e.substr(0, e.find(':'))), 0) << owner << " " << e;
                EXPECT_GT(p, last) << owner << " " << item;
                last = p;
            }
            EXPECT_DOUBLE_EQ(last, 1.0) << owner << " " << item;
        }
    }
}

TEST_F(PackagedData, DropsAndLootNameKnownItems) {
    for (const auto& [block, rule] : sl().game_data().dropped_items.items()) {
        EXPECT_TRUE(is_block(block)) << block;
        check_drop_rule(block, rule, items_);
    }
    std::vector<std::string> mobs;
    for (const auto& [mob, rule] : sl().game_data().entity_dropped_loots.items()) {
        mobs.push_back(mob);
        check_drop_rule(mob, rule, items_);
    }
    // The whole list is compared, order included, so a mob added to the loot table must be added
    // here as well.
    EXPECT_EQ(mobs, (std::vector<std::string>{"CHICKEN", "COW", "PIG", "SHEEP", "SKELETON", "ZOMBIE"}));
    for (const char* ore : {"COAL_ORE", "IRON_ORE", "GOLD_ORE", "LAPIS_ORE", "DIAMOND_ORE"})
        EXPECT_TRUE(value_at(value_at(sl().game_data().dropped_items, ore), "pickaxe").contains("MINE_LEVEL")) << ore;
    for (const char* block : {"GRAVEL", "LEAVES"})
        EXPECT_TRUE(value_at(value_at(sl().game_data().dropped_items, block), "others").contains("MUTEX")) << block;
}

TEST_F(PackagedData, MiningLadder) {
    // A pickaxe below an ore's level mines it at bare-hand speed and gets nothing.
    const auto id = [&](const char* n) { return sl().get_block_id_by_name(n); };
    // AIR as the tool means a bare hand; this time is the baseline for the comparisons below.
    const double bare = sl().get_destroy_total_time(id("DIAMOND_ORE"), "AIR");
    EXPECT_GT(bare, 0);
    EXPECT_DOUBLE_EQ(sl().get_destroy_total_time(id("DIAMOND_ORE"), "STONE_PICKAXE"), bare);
    EXPECT_LT(sl().get_destroy_total_time(id("DIAMOND_ORE"), "IRON_PICKAXE"), bare);
    // An empty drop list means the block gives nothing. The whole list is compared here and below,
    // so an additional item or a different amount would fail too.
    EXPECT_EQ(sl().get_dropped_item_by_name("block", "DIAMOND_ORE", "STONE_PICKAXE"), DropList{});
    EXPECT_EQ(sl().get_dropped_item_by_name("block", "DIAMOND_ORE", "IRON_PICKAXE"), (DropList{{"DIAMOND", 1}}));
    EXPECT_EQ(sl().get_dropped_item_by_name("block", "IRON_ORE", "STONE_PICKAXE"), (DropList{{"IRON_INGOT", 1}}));
    EXPECT_EQ(sl().get_dropped_item_by_name("block", "IRON_ORE", "WOODEN_PICKAXE"), DropList{});
    EXPECT_LT(sl().get_destroy_total_time(id("LOG_OAK"), "STONE_AXE"), sl().get_destroy_total_time(id("LOG_OAK"), "AIR"));
}

TEST_F(PackagedData, ToolsComeInEveryKindAndMaterial) {
    // Maps the suffix of the item name to the tool type the getter must report; "WOODEN" with
    // "PICKAXE" gives WOODEN_PICKAXE of type "pickaxe".
    const std::map<std::string, std::string> kinds = {
        {"PICKAXE", "pickaxe"}, {"AXE", "axe"}, {"SHOVEL", "shovel"}, {"HOE", "hoe"}, {"SWORD", "sword"}};
    for (const char* material : {"WOODEN", "STONE", "IRON", "GOLDEN", "DIAMOND"}) {
        for (const auto& [suffix, type] : kinds) {
            const std::string name = std::string(material) + "_" + suffix;
            ASSERT_TRUE(is_item(name)) << name;
            EXPECT_EQ(sl().get_tools_type_by_name(name).type, type) << name;
            EXPECT_GT(sl().get_tools_type_by_name(name).level, 0) << name;
            EXPECT_EQ(sl().get_item_model_type_by_name(name), 2) << name;
        }
    }
    for (const auto& [tool, entry] : sl().game_data().tools_type.items()) {
        EXPECT_TRUE(is_item(tool)) << tool;
        ASSERT_TRUE(entry.is_object() && entry.size() == 1) << tool;
        EXPECT_GT(sl().get_max_amount_by_name(tool), 1) << tool << " needs a durability";
        const std::string type = sl().get_tools_type_by_name(tool).type;
        // Only the digging tools must have an efficiency above 1; hoes and swords are not required
        // to have an entry.
        if (type == "pickaxe" || type == "axe" || type == "shovel") {
            EXPECT_GT(value_real(value_at(sl().game_data().tools_efficiency, tool)), 1.0) << tool;
        }
    }
    // The reverse check: whatever has an efficiency must also count as durable.
    for (const auto& [tool, e] : sl().game_data().tools_efficiency.items()) EXPECT_TRUE(sl().get_is_durable_by_name(tool)) << tool;
    EXPECT_TRUE(sl().get_is_durable_by_name("BOW"));
    for (const char* stage : {"BOW_PULLING_0", "BOW_PULLING_1", "BOW_PULLING_2"})
        EXPECT_TRUE(sl().game_data().item_model_types.contains(stage)) << stage;
    for (const auto& [name, amount] : sl().game_data().item_max_amounts.items()) {
        EXPECT_TRUE(is_item(name)) << name;
        EXPECT_GT(value_int(amount), 0) << name;
    }
}

// The game recognises some items by a part of their name; no other name may
// carry that part by accident.
TEST_F(PackagedData, NamePartsTheRulesLookFor) {
    for (const std::string& name : items_) {
        const ToolType t = sl().get_tools_type_by_name(name);
        // Comparing two booleans tests both directions: a name with the part must have the type,
        // and an item of that type must have the part in its name.
        EXPECT_EQ(contains(name, "SWORD"), t.type == "sword") << name;
        // An item called SHOES, for instance, would fail here because it contains HOE.
        EXPECT_EQ(contains(name, "HOE"), t.type == "hoe") << name;
        EXPECT_EQ(contains(name, "PICKAXE"), t.type == "pickaxe") << name;
        EXPECT_EQ(contains(name, "BOW"), name == "BOW" || name.rfind("BOW_PULLING_", 0) == 0) << name;
        EXPECT_EQ(contains(name, "SAPLING"), name == "SAPLING_OAK") << name;
        if (contains(name, "STAGE")) {
            ASSERT_TRUE(is_block(name)) << name;
            // Splits at the last underscore. In "WHEAT_STAGE_3" that is index 11, leaving
            // "WHEAT_STAGE_" and the number 3.
            const auto cut = name.rfind('_');
            const std::int64_t stage = read_int(name.substr(cut + 1));
            EXPECT_TRUE(stage >= 0 && stage <= 7) << name;
            // One stage implies all eight, so growth from 0 to 7 never reaches a name that is not
            // a block.
            for (int s = 0; s <= 7; ++s) EXPECT_TRUE(is_block(name.substr(0, cut + 1) + std::to_string(s))) << name;
        }
        if (t.type == "sword" && contains(name, "GOLD")) { EXPECT_EQ(name, "GOLDEN_SWORD"); }
    }
}

TEST_F(PackagedData, CropsSeedsAndSpecialPlacement) {
    EXPECT_EQ(sl().get_final_place_name_by_name("SEEDS_WHEAT"), "WHEAT_STAGE_0");
    // Maps an item that is not itself a block to the block it becomes when placed, so the key and
    // the value are held to opposite rules.
    for (const auto& [item, block] : sl().game_data().special_place_dict.items()) {
        EXPECT_TRUE(is_item(item)) << item;
        EXPECT_FALSE(is_block(item)) << item;
        EXPECT_TRUE(is_block(value_string(block))) << item;
    }
    EXPECT_TRUE(is_item("WHEAT"));
    EXPECT_TRUE(is_item("BREAD"));
}

TEST_F(PackagedData, FoodSpawnEggsMobsAndInventory) {
    for (const auto& [food, entry] : sl().game_data().food_dict.items()) {
        EXPECT_TRUE(is_item(food)) << food;
        EXPECT_GT(value_int(value_at(entry, "food")), 0) << food;
        // "<effect>-<probability>-<seconds>": an effect the player tables know,
        // a chance that can come up, a time that lasts.
        for (const auto& effect : texts(value_at(entry, "effect"))) {
            const auto first = effect.find('-');
            // Passes npos on unchanged when there is no first dash. Adding 1 to npos would wrap to
            // 0 and search the text from its start again.
            const auto second = effect.find('-', first == std::string::npos ? first : first + 1);
            ASSERT_TRUE(first != std::string::npos && second != std::string::npos) << food << " " << effect;
            EXPECT_TRUE(sl().game_data().default_effect_dict.contains(effect.substr(0, first))) << food << " " << effect;
            // probability_of expects a colon, so a dummy head "x:" is put in front. In
            // "hungry-0.8-30" the dashes are at 6 and 10, and the part between them is "0.8".
            const double p = probability_of("x:" + effect.substr(first + 1, second - first - 1));
            EXPECT_TRUE(p > 0 && p <= 1) << food << " " << effect;
            // The seconds go through the same strict number parser but have no upper limit of 1.
            // Text after the number gives NaN and fails.
            EXPECT_GT(probability_of("x:" + effect.substr(second + 1)), 0) << food << " " << effect;
        }
    }
    for (const char* meat : {"RAW_BEEF", "RAW_PORKCHOP", "RAW_MUTTON", "RAW_CHICKEN", "ROTTEN_FLESH", "BREAD"})
        EXPECT_TRUE(sl().game_data().food_dict.contains(meat)) << meat;
    EXPECT_EQ(value_string(value_at(value_at(sl().game_data().food_dict, "ROTTEN_FLESH"), "effect")[0]).rfind("hungry-", 0), 0u);

    std::set<std::string> kinds;
    // Merges both mob lists into one set, which the spawn eggs are compared with further down.
    for (const auto& list : {&sl().game_data().common_mob_list, &sl().game_data().undead_mob_list})
        for (const auto& k : texts(*list)) kinds.insert(k);
    EXPECT_EQ(kinds, (std::set<std::string>{"pig", "cow", "sheep", "chicken", "zombie", "skeleton"}));
    EXPECT_EQ(texts(sl().game_data().undead_mob_list), (std::vector<std::string>{"zombie", "skeleton"}));
    std::set<std::string> egg_kinds;
    for (const auto& [egg, colours] : sl().game_data().spawn_egg_colors.items()) {
        EXPECT_TRUE(is_item(egg)) << egg;
        EXPECT_TRUE(contains(egg, "SPAWN_EGG")) << egg;
        // The mob kind is the part of the egg's name before the first underscore, in lower case:
        // PIG_SPAWN_EGG gives "pig".
        egg_kinds.insert(to_lower(egg.substr(0, egg.find('_'))));
        ASSERT_EQ(colours.size(), 2u) << egg;
        // A colour is '#' followed by six characters; only the length and the first character are
        // checked.
        for (const auto& c : texts(colours)) EXPECT_TRUE(c.size() == 7 && c[0] == '#') << egg << " " << c;
    }
    // Equality works both ways: each listed mob needs an egg, and each egg must belong to a listed
    // mob.
    EXPECT_EQ(egg_kinds, kinds);
    for (const std::string& name : items_)
        if (contains(name, "SPAWN_EGG")) { EXPECT_TRUE(sl().game_data().spawn_egg_colors.contains(name)) << name; }

    // The sizes are asserted first because the loop reads both lists by index up to 35.
    ASSERT_EQ(sl().game_data().default_item_bar_names.size(), 36u);
    ASSERT_EQ(sl().game_data().default_item_bar_amounts.size(), 36u);
    for (std::size_t i = 0; i < 36; ++i) {
        const std::string name = value_string(sl().game_data().default_item_bar_names[i]);
        EXPECT_TRUE(is_item(name)) << name;
        // A slot is empty in both lists or in neither: AIR must go with amount 0, and any other
        // item with a different amount.
        EXPECT_EQ(name == "AIR", value_int(sl().game_data().default_item_bar_amounts[i]) == 0) << i;
    }
}

TEST_F(PackagedData, TabsAchievementsAndCommands) {
    std::vector<std::string> tabs;
    for (const auto& [tab, icon] : sl().game_data().tab_panels.items()) {
        tabs.push_back(tab);
        EXPECT_TRUE(is_item(value_string(icon))) << tab;
    }
    // The expected order is not alphabetical, so this also checks that the tabs keep their order
    // from the data.
    EXPECT_EQ(tabs, (std::vector<std::string>{"Inventory", "Blocks", "Items"}));

    // The progress keys an achievement may wait for. The list is kept by hand, so a new key must
    // be added here as well as in the data.
    static const std::set<std::string> reported = {
        "get_log", "get_iron_ingot", "get_diamond", "open_inventory", "make_crafting_table", "make_bread",
        "make_pickaxe", "make_hoe", "make_sword", "kill_undead", "eat_rotten_flesh", "snipe_skeleton"};
    std::set<std::string> used;
    std::vector<std::string> with_progress, with_icon;
    for (const auto& [name, keys] : sl().game_data().achievement_progress_dict.items()) {
        with_progress.push_back(name);
        ASSERT_FALSE(keys.empty()) << name;
        for (const auto& k : texts(keys)) {
            EXPECT_TRUE(reported.count(k)) << name << " waits for " << k << ", which nothing reports";
            used.insert(k);
        }
    }
    // The loop showed that no achievement waits for an unknown key; this also shows that each
    // reported key is used by at least one achievement.
    EXPECT_EQ(used, reported);
    for (const auto& [name, icon] : sl().game_data().achievement_icon_dict.items()) {
        with_icon.push_back(name);
        EXPECT_TRUE(is_item(value_string(icon))) << name;
    }
    // Both tables must list the same achievements in the same order.
    EXPECT_EQ(with_icon, with_progress);
    EXPECT_EQ(sl().game_data().default_achievement_progress_dict.size(), sl().game_data().achievement_progress_dict.size());

    for (const char* command : {"/help", "/tp", "/gamemode"}) EXPECT_TRUE(sl().game_data().commands.contains(command)) << command;
}

TEST_F(PackagedData, OptionDefaults) {
    static const std::vector<std::string> keys = {
        "version", "player_name", "render_chunk", "fov_zoom", "bgm_volume", "sound_volume",
        "block_selection_box", "mini_map", "mini_map_zoom", "auto_jump", "new_music", "smooth_lighting",
        "particle_effect", "v_sync", "full_screen", "language", "resource_pack", "skin_path", "updated"};
    std::set<std::string> have;
    for (const auto& [k, v] : sl().game_data().options.items()) {
        have.insert(k);
        // Numbers and switches are kept as text too, which is why render_chunk is parsed with
        // read_int below.
        EXPECT_TRUE(v.is_string()) << k << " is stored as text";
    }
    EXPECT_EQ(have, std::set<std::string>(keys.begin(), keys.end()));
    EXPECT_EQ(value_at(sl().game_data().options, "language"), "en");
    // The limit counts code points and not bytes, so a non-ASCII character is not counted once per
    // byte.
    EXPECT_LE(codepoint_length(value_string(value_at(sl().game_data().options, "player_name"))), StaticLoad::MAX_NAME_LENGTH);
    const std::int64_t r = read_int(value_string(value_at(sl().game_data().options, "render_chunk")));
    EXPECT_TRUE(r >= StaticLoad::RENDER_CHUNK_MIN && r <= StaticLoad::RENDER_CHUNK_MAX);
    EXPECT_TRUE(sl().get_selected_by_block_selection_box(value_string(value_at(sl().game_data().options, "block_selection_box"))));
    for (const char* sw : {"mini_map", "auto_jump", "new_music", "smooth_lighting", "particle_effect", "v_sync",
                           "full_screen"}) {
        const std::string v = value_string(sl().game_data().options[sw]);
        EXPECT_TRUE(v == "on" || v == "off") << sw;
    }

    std::set<std::string> world;
    // Only the keys are gathered, because the set of fields is what the next check fixes.
    for (const auto& [k, v] : sl().game_data().world_level_infos.items()) world.insert(k);
    EXPECT_EQ(world, (std::set<std::string>{"last_modified", "version", "seed", "world_type", "gamemode", "tick_timer",
                                            "world_day", "allow_cheat", "achievement"}));
    // The two version defaults sit in different sections and have to be changed together.
    EXPECT_EQ(value_at(sl().game_data().world_level_infos, "version"), value_at(sl().game_data().options, "version"));
    EXPECT_EQ(value_string(value_at(sl().game_data().world_level_infos, "seed")).size(), 10u);
}

TEST_F(PackagedData, EveryNameHasATranslationInBothLocales) {
    Translation tables;
    ASSERT_GE(tables.load_folder(asset_path("Translations")), 2u);
    // Starts from the blocks and items; achievements and command usages are added below, so one
    // set is checked against both locales.
    std::set<std::string> keys = items_;
    for (const auto& [name, k] : sl().game_data().achievement_progress_dict.items()) {
        keys.insert(name);
        keys.insert(name + "_DESCRIPTION");
    }
    // The translation key is the command's value, its usage text, and not the command name itself.
    for (const auto& [command, usage] : sl().game_data().commands.items()) keys.insert(value_string(usage));
    for (const char* locale : {"en", "zh"}) {
        const Translation::Table* table = tables.get_table(locale);
        // Stops before table is dereferenced when a locale was not loaded.
        ASSERT_NE(table, nullptr) << locale;
        for (const std::string& key : keys) EXPECT_TRUE(table->count(key)) << locale << " lacks " << key;
    }
}

}  // namespace
}  // namespace stratum
