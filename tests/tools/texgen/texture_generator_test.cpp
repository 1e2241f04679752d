// The generator itself: same input, same bytes; writing leaves unchanged files
// alone; names the painters do not know still get pictures; the data reader
// survives broken files.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "AssetNames.h"
#include "TextureGenerator.h"
#include "platform/image/Png.h"
#include "support/TempDir.h"

namespace {

using stratum::AssetNames;
using stratum::Image;
using stratum::TextureGenerator;
namespace fs = std::filesystem;

// Constructing std::string from a null pointer is undefined behaviour, so an unset
// STRATUM_ASSETS_DIR becomes an empty prefix and the path is plain "/Data".
std::string data_dir() {
    const char* dir = std::getenv("STRATUM_ASSETS_DIR");
    return std::string(dir ? dir : "") + "/Data";
}

// Keys are paths relative to root, so trees under two different temp folders compare equal when
// their files do. Binary mode keeps the bytes as they are on disk, and directories are skipped
// because they have no content to compare.
std::map<std::string, std::string> read_tree(const fs::path& root) {
    std::map<std::string, std::string> out;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        if (!e.is_regular_file()) continue;
        std::ifstream in(e.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        out[fs::relative(e.path(), root).string()] = ss.str();
    }
    return out;
}

// The stream is a temporary, so the file is flushed and closed when the statement ends and a
// load() right after it sees the whole text.
void write_text(const fs::path& p, const std::string& text) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
}

TEST(TextureGenerator, TwoRunsWriteTheSameBytesAndASecondWriteChangesNothing) {
    AssetNames names;
    ASSERT_TRUE(names.load(data_dir()));
    stratum::test::TempDir a, b;
    const auto first = TextureGenerator::write(TextureGenerator(names).build(), a.path().string());
    const auto second = TextureGenerator::write(TextureGenerator(names).build(), b.path().string());
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(first.written, second.written);
    const auto tree_a = read_tree(a.path()), tree_b = read_tree(b.path());
    // The file count on disk must match the reported count. Two pictures written to one path would
    // leave fewer files than were reported.
    ASSERT_EQ(tree_a.size(), static_cast<std::size_t>(first.written));
    // Comparing inside EXPECT_TRUE keeps the maps' raw picture bytes out of a failure message.
    EXPECT_TRUE(tree_a == tree_b) << "the two runs differ";

    // Rewriting the same pictures touches no file, so a rebuild changes nothing downstream.
    const auto stamp = fs::last_write_time(a.path() / "TileSets/official_new.png");
    // The time stamp has to be read before this write. The counters are the writer's own account,
    // while the unchanged stamp shows from outside that the file was not rewritten with equal
    // bytes.
    const auto again = TextureGenerator::write(TextureGenerator(names).build(), a.path().string());
    EXPECT_EQ(again.written, 0);
    EXPECT_EQ(again.unchanged, first.written);
    EXPECT_EQ(fs::last_write_time(a.path() / "TileSets/official_new.png"), stamp);
}

TEST(TextureGenerator, APrefixBuildsOnlyThosePicturesAndTheSameOnes) {
    AssetNames names;
    ASSERT_TRUE(names.load(data_dir()));
    const TextureGenerator gen(names);
    const auto part = gen.build("ResourcePacks/official_old/Blocks/");
    ASSERT_FALSE(part.empty());
    // The map points into the vector all, so all must stay alive and unmodified while whole is in
    // use. A path made twice would collapse into one key, which is why the two sizes are compared.
    std::map<std::string, const Image*> whole;
    const auto all = gen.build();
    for (const auto& f : all) whole[f.path] = &f.image;
    EXPECT_EQ(whole.size(), all.size()) << "a path is made twice";
    for (const auto& f : part) {
        // rfind with position 0 can match at the very start and nowhere else, so it works as a
        // starts-with test.
        ASSERT_EQ(f.path.rfind("ResourcePacks/official_old/Blocks/", 0), 0u) << f.path;
        // This must be an ASSERT: operator[] on a missing path would insert a null pointer, and
        // the next line would dereference it.
        ASSERT_TRUE(whole.count(f.path));
        EXPECT_EQ(whole[f.path]->pixels, f.image.pixels) << f.path;
    }
    EXPECT_EQ(gen.paths().size(), all.size());
}

TEST(TextureGenerator, ABlockTheDrawingsDoNotKnowStillGetsItsOwnPictureAndAtlasCell) {
    AssetNames names;
    names.add_block("STONE", 1);
    names.add_block("MARBLE_TILES", 43);
    names.add_item("SILVER_SPOON");
    std::map<std::string, Image> files;
    // Images are moved into a map so they can be looked up by path. The later at() calls throw for
    // a picture that was not made, which fails the test.
    for (auto& f : TextureGenerator(names).build()) files[f.path] = std::move(f.image);

    const std::string root = "ResourcePacks/official_new/";
    const Image& tile = files.at(root + "Blocks/marble_tiles.png");
    ASSERT_EQ(tile.width, 16);
    // Differing from both stone and the missing-texture picture rules out a shared fallback image
    // for unknown names.
    EXPECT_NE(tile.pixels, files.at(root + "Blocks/stone.png").pixels);
    EXPECT_NE(tile.pixels, files.at(root + "Items/missing_texture.png").pixels);
    EXPECT_EQ(files.at(root + "Items/silver_spoon.png").width, 16);
    // A block's icon is the block itself.
    EXPECT_EQ(files.at(root + "Items/marble_tiles.png").pixels, tile.pixels);

    // Id 43 sits at cell (2, 4), so the atlas grows to five rows.
    const Image& atlas = files.at("TileSets/official_new.png");
    ASSERT_EQ(atlas.height, 5 * 16);
    // With 16-pixel cells, cell (2, 4) starts at pixel (32, 64), and its last row is 79 of 80.
    // ASSERT_EQ leaves the test at the first wrong pixel instead of reporting up to 256.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x) ASSERT_EQ(atlas.at(32 + x, 64 + y), tile.at(x, y));
}

TEST(AssetNames, ReadsNamesTheWayTheGameDoes) {
    stratum::test::TempDir dir;
    // Ids may come as numbers, numeric strings or fractions: "3" reads as 3 and 8.9 is cut to 8,
    // not rounded to 9. AIR is dropped.
    write_text(dir / "block_id.json", R"({"0.2.x": {"AIR": 0, "STONE": 1, "DIRT": "3", "SAND": 8.9}})");
    write_text(dir / "game.json", R"({
        "item_model_types": {"AIR": 0, "STICK": 1, "STONE": 3},
        "tools_type": {"IRON_PICKAXE": {"pickaxe": 3}},
        "spawn_egg_colors": {"PIG_SPAWN_EGG": ["#eba7b4", "#a3586a"], "BAD_SPAWN_EGG": ["pink"]},
        "moon_phase_dict": {"0": "0-0-1.0", "3": "2-1-0.5", "5": "x-1-0.5"}})");
    write_text(dir / "recipe.json", R"({"crafting_recipe_dict": {}})");
    AssetNames names;
    ASSERT_TRUE(names.load(dir.path().string()));
    const std::map<std::string, int> blocks{{"STONE", 1}, {"DIRT", 3}, {"SAND", 8}};
    EXPECT_EQ(names.blocks(), blocks);
    // Items are the union of the block names and the item tables, so DIRT and SAND appear through
    // block_id.json alone. BAD_SPAWN_EGG stays an item although its colour is unreadable; it just
    // gets no colour entry.
    EXPECT_EQ(names.items(), (std::set<std::string>{"DIRT", "IRON_PICKAXE", "PIG_SPAWN_EGG", "SAND", "STICK", "STONE", "BAD_SPAWN_EGG"}));
    ASSERT_EQ(names.egg_colors().count("PIG_SPAWN_EGG"), 1u);
    EXPECT_EQ(names.egg_colors().at("PIG_SPAWN_EGG").first, (stratum::Rgba{0xeb, 0xa7, 0xb4, 255}));
    EXPECT_EQ(names.egg_colors().count("BAD_SPAWN_EGG"), 0u);
    // Phase 5 is dropped because its first part, "x", is not a number, leaving phases 0 and 3. For
    // phase 3, the cell 2-1 becomes 76 and 44, which fits n * 32 + 12.
    ASSERT_EQ(names.moon_phases().size(), 2u);
    EXPECT_EQ(names.moon_phases().at(3).x, 76);
    EXPECT_EQ(names.moon_phases().at(3).y, 44);
    EXPECT_DOUBLE_EQ(names.moon_phases().at(3).brightness, 0.5);
}

TEST(AssetNames, EveryTableThatNamesAnItemGetsItAPictureButNoNameLeavesItsFolder) {
    stratum::test::TempDir dir;
    // Pictures go to tree/ResourcePacks/official_new/Blocks/, so four steps up from there would
    // land right beside tree. HUGE and WIDE both exceed a 32-bit int.
    write_text(dir / "block_id.json", R"({"0.2.x": {"AIR": 0, "STONE": 1, "../../../../OUTSIDE": 2, "HUGE": 1e300, "WIDE": 99999999999}})");
    // Which side of an entry names the item depends on the table: the value in tab_panels and
    // achievement_icon_dict, the key in special_place_dict. Names with a slash or a leading dot
    // are refused.
    write_text(dir / "game.json", R"({
        "default_item_bar_names": ["AIR", "TORCH"],
        "tab_panels": {"Inventory": "CRAFTING_TABLE"},
        "achievement_icon_dict": {"FIRST_STEP": "WOODEN_PICKAXE"},
        "special_place_dict": {"SEEDS_WHEAT": "WHEAT_STAGE_0"},
        "dropped_items": {"GRAVEL": {"shovel": {"FLINT": ["1:0.1"], "MINE_LEVEL": 1, "MUTEX": [["FLINT:0.1"]]}}},
        "entity_dropped_loots": {"COW": {"others": {"RAW_BEEF": ["1:1"]}}},
        "item_model_types": {"A/B": 1, ".HIDDEN": 1}})");
    // A recipe's key counts as an item even when its value is malformed, and load() still
    // succeeds. Inside a recipe the first string is the shape, the rest are ingredients.
    write_text(dir / "recipe.json", R"({"crafting_recipe_dict": {
        "STICK": [["1-4", "PLANKS_OAK", "PLANKS_OAK"]], "BAD": "not a list", "BROKEN": [3, ["0-1"]]}})");
    AssetNames names;
    ASSERT_TRUE(names.load(dir.path().string()));
    // Shapes, the drop rule's own keys, mob names and placed blocks are not items.
    EXPECT_EQ(names.items(), (std::set<std::string>{"BAD", "BROKEN", "CRAFTING_TABLE", "FLINT", "PLANKS_OAK", "RAW_BEEF", "SEEDS_WHEAT",
                                                     "STICK", "STONE", "TORCH", "WOODEN_PICKAXE"}));
    // Ids that no int holds are refused, not cast.
    EXPECT_EQ(names.blocks(), (std::map<std::string, int>{{"STONE", 1}}));

    // Writing into a subfolder leaves room to notice an escape: the scan covers the parent, where
    // anything not starting with "tree" fails.
    stratum::test::TempDir out;
    const auto result = TextureGenerator::write(TextureGenerator(names).build(), (out / "tree").string());
    EXPECT_EQ(result.failed, 0);
    for (const auto& e : fs::recursive_directory_iterator(out.path()))
        EXPECT_EQ(fs::relative(e.path(), out.path()).string().rfind("tree", 0), 0u) << e.path();
}

TEST(AssetNames, BrokenOrMissingFilesReportAndStillGiveWhatWasRead) {
    stratum::test::TempDir dir;
    write_text(dir / "block_id.json", R"({"0.2.x": {"STONE": 1}})");
    write_text(dir / "game.json", "{ not json");
    AssetNames names;
    std::string error;
    // A file that does not parse makes load() return false and name that file, but the blocks
    // already read are kept.
    EXPECT_FALSE(names.load(dir.path().string(), &error));
    EXPECT_NE(error.find("game.json"), std::string::npos);
    EXPECT_EQ(names.blocks().size(), 1u);
    // Without the table the moon sheet still has its eight phases.
    EXPECT_EQ(names.moon_phases().size(), 8u);

    // Even with no data folder at all, build() must return some pictures.
    AssetNames none;
    EXPECT_FALSE(none.load((dir / "absent").string(), &error));
    EXPECT_TRUE(none.blocks().empty());
    EXPECT_FALSE(TextureGenerator(none).build().empty());
}

}  // namespace
