// The pictures in the staged asset tree, checked against the names the data
// files and the game's screens use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "platform/image/Png.h"

namespace {

using stratum::Image;
using stratum::Rgba;

// Each name is both a folder under ResourcePacks and the file name of an atlas under TileSets.
const char* const PACKS[] = {"official_old", "official_new"};

// With the variable unset the root is empty and the paths begin at "/", so the fixture's setup is
// expected to stop at its first check.
std::string assets() {
    const char* dir = std::getenv("STRATUM_ASSETS_DIR");
    return dir ? dir : "";
}

// Parsing runs with exceptions off: a missing or broken file gives a discarded value, for which
// is_object() is false. Callers test that before they look inside.
nlohmann::json read_json(const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return nlohmann::json::parse(ss.str(), nullptr, false);
}

// The data tables and the picture files differ in case, so names pass through here before they
// become paths. The inner cast is needed because tolower is undefined for negative char values.
std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

Image load(const std::string& rel) { return stratum::load_png_file(assets() + "/" + rel, stratum::PngLimits::packaged()); }

// The sizes are compared too, since a 16x8 and an 8x16 picture could hold the same bytes.
bool same_pixels(const Image& a, const Image& b) { return a.width == b.width && a.height == b.height && a.pixels == b.pixels; }

// The names read straight from the data, not through the generator's reader.
class StagedTextures : public ::testing::Test {
protected:
    // Runs once for the whole suite and fills the static tables that the tests then only read.
    static void SetUpTestSuite() {
        const auto ids = read_json(assets() + "/Data/block_id.json");
        const auto game = read_json(assets() + "/Data/game.json");
        // The parsed tables are const, and operator[] on a const json object requires the key to
        // exist, so contains() has to come first.
        ASSERT_TRUE(ids.is_object() && ids.contains("0.2.x")) << "no block id table under " << assets();
        ASSERT_TRUE(game.is_object() && game.contains("item_model_types"));
        blocks_ = new std::map<std::string, int>;
        items_ = new std::set<std::string>;
        for (auto it = ids["0.2.x"].begin(); it != ids["0.2.x"].end(); ++it)
            if (it.key() != "AIR") (*blocks_)[it.key()] = it.value().get<int>();
        // An item whose model type is 0 is not taken from this table; it can still come in through
        // the blocks or the tables below.
        for (auto it = game["item_model_types"].begin(); it != game["item_model_types"].end(); ++it)
            if (it.value().get<int>() != 0) items_->insert(it.key());
        // Blocks need an icon in Items as well. The set drops names that several tables share.
        for (const auto& [name, id] : *blocks_) items_->insert(name);
        // Items the other tables and the recipes name need icons too, whether
        // or not the catalogue lists them.
        const auto named = [](const std::string& name) {
            // These three names may turn up in the tables but get no picture check.
            if (name != "AIR" && name != "MINE_LEVEL" && name != "MUTEX") items_->insert(name);
        };
        // An absent section becomes this empty object, so its loops run zero times. It must be a
        // named variable that outlives the calls, as the lambda returns a reference to it.
        const nlohmann::json none = nlohmann::json::object();
        const auto table = [&](const char* section) -> const nlohmann::json& { return game.contains(section) ? game[section] : none; };
        for (const char* section : {"item_max_amounts", "tools_type", "tools_efficiency", "food_dict", "spawn_egg_colors", "special_place_dict"})
            for (auto it = table(section).begin(); it != table(section).end(); ++it) named(it.key());
        // Here the names are the values; in the sections above they are the keys.
        for (const char* section : {"default_item_bar_names", "tab_panels", "achievement_icon_dict"})
            for (const auto& v : table(section)) named(v.get<std::string>());
        // The names sit as keys two levels below the section: each of its values is a list or
        // object of entries, and an entry's keys are the items.
        for (const char* section : {"dropped_items", "entity_dropped_loots"})
            for (const auto& by_tool : table(section))
                for (const auto& entry : by_tool)
                    for (auto it = entry.begin(); it != entry.end(); ++it) named(it.key());
        const auto recipes = read_json(assets() + "/Data/recipe.json");
        ASSERT_TRUE(recipes.is_object() && recipes.contains("crafting_recipe_dict"));
        for (auto it = recipes["crafting_recipe_dict"].begin(); it != recipes["crafting_recipe_dict"].end(); ++it) {
            named(it.key());
            // The key names one item, and each recipe under it names more from index 1 on. Element
            // 0 is skipped: in [x, "A", "B"] only A and B are taken.
            for (const auto& recipe : it.value())
                for (std::size_t i = 1; i < recipe.size(); ++i) named(recipe[i].get<std::string>());
        }
        // A copy, because the parsed file is gone when this function returns.
        moon_ = new nlohmann::json(game["moon_phase_dict"]);
    }
    // Deleting is fine even if the setup stopped early: the pointers start as null, and delete
    // ignores null.
    static void TearDownTestSuite() {
        delete blocks_;
        delete items_;
        delete moon_;
    }
    static std::map<std::string, int>* blocks_;
    static std::set<std::string>* items_;
    static nlohmann::json* moon_;
};
std::map<std::string, int>* StagedTextures::blocks_ = nullptr;
std::set<std::string>* StagedTextures::items_ = nullptr;
nlohmann::json* StagedTextures::moon_ = nullptr;

TEST_F(StagedTextures, EveryBlockAndItemHasItsPicturesInBothPacks) {
    // A nearly empty table would let the loops below pass without checking much.
    ASSERT_GT(blocks_->size(), 10u);
    for (const char* pack : PACKS) {
        const std::string root = std::string("ResourcePacks/") + pack + "/";
        for (const auto& [name, id] : *blocks_)
            for (const char* folder : {"Blocks/", "ModelBlocks/"}) {
                // Each block needs two pictures per pack, a flat one and one for its model, both
                // 16x16. EXPECT lets the loop go on, so one run names all the pictures that are
                // wrong.
                const Image img = load(root + folder + lower(name) + ".png");
                EXPECT_TRUE(img.width == 16 && img.height == 16) << root << folder << lower(name);
            }
        for (const std::string& name : *items_) {
            const Image img = load(root + "Items/" + lower(name) + ".png");
            EXPECT_TRUE(img.width == 16 && img.height == 16) << root << "Items/" << lower(name);
        }
        // The stand-ins take the place of a block or item picture, so they have its size.
        for (const char* rel : {"Items/missing_texture.png", "ModelBlocks/missing_texture.png"}) {
            const Image img = load(root + rel);
            EXPECT_TRUE(img.width == 16 && img.height == 16) << root << rel;
        }
        for (const char* rel : {"Environments/sun.png", "Environments/sky.png", "Environments/clouds.png", "Environments/stars.png"})
            EXPECT_FALSE(load(root + rel).empty()) << root << rel;
    }
}

TEST_F(StagedTextures, AtlasHoldsEachBlockAtTheCellOfItsId) {
    // The highest id, not the number of blocks, sets the height of the atlas, so gaps between ids
    // still take up cells.
    int max_id = 0;
    for (const auto& [name, id] : *blocks_) max_id = std::max(max_id, id);
    for (const char* pack : PACKS) {
        const Image atlas = load(std::string("TileSets/") + pack + ".png");
        ASSERT_EQ(atlas.width, 160) << pack;
        // Ten cells of 16 pixels make a row, and the division rounds up: a highest id of 10 gives
        // one row (16 pixels), 11 gives two (32).
        ASSERT_EQ(atlas.height, (max_id + 9) / 10 * 16) << pack;
        for (const auto& [name, id] : *blocks_) {
            const Image tile = load(std::string("ResourcePacks/") + pack + "/Blocks/" + lower(name) + ".png");
            // Id 1 is cell (0, 0), id 10 is (9, 0) and id 11 is (0, 1), whose pixels start at (0,
            // 16).
            const int cx = (id - 1) % 10, cy = (id - 1) / 10;  // id n = y * 10 + x + 1
            // A tile of the wrong width fails at once without a pixel being read, and the first
            // differing pixel ends both loops.
            bool same = tile.width == 16;
            for (int y = 0; same && y < 16; ++y)
                for (int x = 0; same && x < 16; ++x) same = atlas.at(cx * 16 + x, cy * 16 + y) == tile.at(x, y);
            EXPECT_TRUE(same) << pack << " cell of " << name;
        }
    }
}

TEST_F(StagedTextures, PicturesAreTheirOwnAndThePacksDiffer) {
    for (const char* pack : PACKS) {
        const std::string root = std::string("ResourcePacks/") + pack + "/";
        // Keyed by the raw pixels: emplace refuses a picture that is already there, and the
        // iterator it returns then names the earlier owner for the message.
        std::map<std::vector<std::uint8_t>, std::string> seen;
        for (const auto& [name, id] : *blocks_) {
            const Image img = load(root + "Blocks/" + lower(name) + ".png");
            const auto [it, fresh] = seen.emplace(img.pixels, name);
            EXPECT_TRUE(fresh) << pack << ": " << name << " looks exactly like " << it->second;
        }
        // Blocks and items are compared within their own group, so an item may look like a block.
        seen.clear();
        for (const std::string& name : *items_) {
            // The icon of a block is left out here; only items that are not blocks must differ
            // from one another.
            if (blocks_->count(name)) continue;
            const Image img = load(root + "Items/" + lower(name) + ".png");
            const auto [it, fresh] = seen.emplace(img.pixels, name);
            EXPECT_TRUE(fresh) << pack << ": item " << name << " looks exactly like " << it->second;
        }
    }
    int differ = 0;
    for (const auto& [name, id] : *blocks_)
        differ += !same_pixels(load("ResourcePacks/official_old/Blocks/" + lower(name) + ".png"),
                               load("ResourcePacks/official_new/Blocks/" + lower(name) + ".png"));
    // Everything but the stand-in picture has its own look in each pack.
    EXPECT_GE(differ, static_cast<int>(blocks_->size()) - 1);
}

// The mean colour of the pixels that stand out from grey stone.
Rgba ore_colour(const Image& img) {
    // Sums for the mean, with n counting the pixels that take part.
    long r = 0, g = 0, b = 0, n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgba c = img.at(x, y);
            // The spread between the strongest and weakest channel tells colour from grey: (120,
            // 118, 125) has a spread of 7 and is skipped, (215, 175, 145) has 70 and counts.
            if (std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 40) continue;
            r += c.r; g += c.g; b += c.b; ++n;
        }
    // Avoids a division by zero. A colour that was found carries alpha 255, and the ore test
    // asserts on that before it compares any channels.
    if (n == 0) return {};
    return {static_cast<std::uint8_t>(r / n), static_cast<std::uint8_t>(g / n), static_cast<std::uint8_t>(b / n), 255};
}

// Averages over the bytes of the first picture, alpha included. Two opaque pictures 20 levels
// apart in red, green and blue give 60 / 4 = 15, which just misses the limit used below. An empty
// first picture gives 0, since the divisor is at least 1.
double mean_difference(const Image& a, const Image& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.pixels.size() && i < b.pixels.size(); ++i) sum += std::abs(a.pixels[i] - b.pixels[i]);
    return sum / std::max<std::size_t>(1, a.pixels.size());
}

TEST_F(StagedTextures, LookAlikeBlocksAreToldApartAtAGlance) {
    for (const char* pack : PACKS) {
        const std::string root = std::string("ResourcePacks/") + pack + "/Blocks/";
        EXPECT_GT(mean_difference(load(root + "stone.png"), load(root + "gravel.png")), 15.0) << pack;
        const Rgba iron = ore_colour(load(root + "iron_ore.png")), gold = ore_colour(load(root + "gold_ore.png"));
        ASSERT_EQ(iron.a, 255) << pack << ": iron ore has no coloured spots";
        ASSERT_EQ(gold.a, 255) << pack << ": gold ore has no coloured spots";
        // Gold is yellow (blue well below green); iron spots are a pinkish tan.
        EXPECT_GT(gold.g - gold.b, 90) << pack;
        EXPECT_LT(iron.g - iron.b, 50) << pack;
        // The two ores must also lie apart from each other. With gold at (250, 220, 70) and iron
        // at (215, 175, 145), green minus blue is 150 and 30, and the distance here is 45 + 75 =
        // 120.
        EXPECT_GT(std::abs(gold.g - iron.g) + std::abs(gold.b - iron.b), 60) << pack;
    }
}

TEST_F(StagedTextures, SpawnEggLayersAreGreyAndStack) {
    for (const char* pack : PACKS) {
        const std::string root = std::string("ResourcePacks/") + pack + "/Items/";
        const Image egg = load(root + "spawn_egg.png"), spots = load(root + "spawn_egg_overlay.png");
        // Both layers are read with the same x and y below, so their sizes have to be settled
        // first.
        ASSERT_TRUE(egg.width == 16 && spots.width == 16 && egg.height == 16 && spots.height == 16);
        int spot_pixels = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                // The grey check covers transparent pixels too, so hidden colour in either layer
                // also fails.
                const Rgba e = egg.at(x, y), s = spots.at(x, y);
                // Tinted at run time by multiplying, so only grey survives unchanged.
                EXPECT_TRUE(e.r == e.g && e.g == e.b && s.r == s.g && s.g == s.b) << pack << " at " << x << "," << y;
                if (s.a) {
                    ++spot_pixels;
                    // A spot over a transparent egg pixel would float beside the egg when the
                    // layers are stacked.
                    EXPECT_GT(e.a, 0) << pack << ": a spot off the egg at " << x << "," << y;
                }
            }
        // Keeps an empty or nearly empty overlay from passing.
        EXPECT_GT(spot_pixels, 4) << pack;
    }
}

TEST_F(StagedTextures, MoonSheetHasEachPhaseWhereTheTableSaysAndItWanesToNew) {
    ASSERT_TRUE(moon_->is_object() && moon_->size() == 8u);
    for (const char* pack : PACKS) {
        const Image sheet = load(std::string("ResourcePacks/") + pack + "/Environments/moon_phases.png");
        ASSERT_FALSE(sheet.empty());
        std::map<int, int> lit;
        for (auto it = moon_->begin(); it != moon_->end(); ++it) {
            const std::string text = it.value().get<std::string>();
            // The table gives the cell as "column-row". For "2-1" the cell starts at (64, 32), and
            // the part that is read starts at (76, 44).
            const int a = std::stoi(text.substr(0, text.find('-')));
            const int b = std::stoi(text.substr(text.find('-') + 1));
            // Cells are 32 pixels wide and the moon is the 8x8 square in the middle: 12 + 8 + 12 =
            // 32.
            const int x0 = 12 + 32 * a, y0 = 12 + 32 * b;
            int opaque = 0, bright = 0;
            for (int y = 0; y < 8; ++y)
                for (int x = 0; x < 8; ++x) {
                    const Rgba c = sheet.at(x0 + x, y0 + y);
                    // Opaque pixels show that a moon is drawn at all, which holds for the dark new
                    // moon too; bright ones, with red above 128, measure the lit part.
                    opaque += c.a > 0;
                    bright += c.a > 0 && c.r > 128;
                }
            EXPECT_GT(opaque, 30) << pack << " phase " << it.key();
            // The keys are text in the table, so they become numbers here for the order checks
            // below.
            lit[std::stoi(it.key())] = bright;
        }
        // Phase 0 is full, 4 is new, the others in between, waning then waxing.
        EXPECT_GT(lit[0], lit[1]);
        EXPECT_GT(lit[1], lit[2]);
        EXPECT_GT(lit[2], lit[3]);
        EXPECT_GT(lit[3], lit[4]);
        EXPECT_EQ(lit[4], 0);
        // The waxing half runs the other way, and the last check closes the circle: phase 7 must
        // still be less lit than the full moon.
        EXPECT_LT(lit[5], lit[6]);
        EXPECT_LT(lit[6], lit[7]);
        EXPECT_LT(lit[7], lit[0]);
    }
}

// The six faces of each base part in our skin layout, as (x, y, w, h).
std::vector<std::array<int, 4>> skin_faces() {
    // The top left corner of the part in the picture, then the width, height and depth of its box.
    struct Part { int u, v, w, h, d; };
    std::vector<std::array<int, 4>> out;
    for (const Part p : {Part{0, 0, 8, 8, 8}, Part{0, 8, 8, 12, 4}, Part{0, 20, 4, 12, 4}, Part{24, 20, 4, 12, 4}, Part{0, 32, 4, 12, 4},
                         Part{24, 32, 4, 12, 4}}) {
        // The faces lie side by side: two of w x h, two of d x h, two of w x d, so a part spans 4w
        // + 2d columns. The second part, at (0, 8) with size 8, 12, 4, puts its faces at x = 0, 8,
        // 16, 20, 24 and 32 and ends at 40.
        out.push_back({p.u, p.v, p.w, p.h});
        out.push_back({p.u + p.w, p.v, p.w, p.h});
        out.push_back({p.u + 2 * p.w, p.v, p.d, p.h});
        out.push_back({p.u + 2 * p.w + p.d, p.v, p.d, p.h});
        out.push_back({p.u + 2 * p.w + 2 * p.d, p.v, p.w, p.d});
        out.push_back({p.u + 3 * p.w + 2 * p.d, p.v, p.w, p.d});
    }
    return out;
}

TEST_F(StagedTextures, DefaultSkinsFillOurSkinLayout) {
    for (const std::string& rel : {std::string("Textures/Skins/default_skin.png"), std::string("ResourcePacks/official_old/Skins/default_skin.png"),
                                  std::string("ResourcePacks/official_new/Skins/default_skin.png")}) {
        const Image skin = load(rel);
        ASSERT_TRUE(skin.width == 64 && skin.height == 64) << rel;
        // ASSERT stops at the first hole; otherwise one missing face would print a message for
        // each of its pixels.
        for (const auto& f : skin_faces())
            for (int y = f[1]; y < f[1] + f[3]; ++y)
                for (int x = f[0]; x < f[0] + f[2]; ++x) ASSERT_EQ(skin.at(x, y).a, 255) << rel << " hole at " << x << "," << y;
        // The widest rows end at column 48: the first part spans 4 * 8 + 2 * 8 = 48, and two limbs
        // side by side span 24 each. The columns from there on must stay transparent over the full
        // height.
        for (int y = 0; y < 64; ++y)
            for (int x = 48; x < 64; ++x) ASSERT_EQ(skin.at(x, y).a, 0) << rel << " paints the unused column at " << x << "," << y;
    }
}

TEST_F(StagedTextures, CrackStagesGrowAndKeepEveryEarlierCrack) {
    // One flag for each pixel of a 16x16 picture, row by row: index 35 is column 3, row 2. It
    // starts clear, so stage 1 has nothing to keep.
    std::vector<bool> before(256, false);
    int last = 0;
    for (int s = 1; s <= 8; ++s) {
        const Image img = load("Textures/GUI/destroy" + std::to_string(s) + ".png");
        ASSERT_TRUE(img.width == 16 && img.height == 16) << s;
        int count = 0;
        for (int i = 0; i < 256; ++i) {
            const bool on = img.at(i % 16, i / 16).a > 0;
            if (before[i]) {
                EXPECT_TRUE(on) << "stage " << s << " lost a crack at " << i % 16 << "," << i / 16;
            }
            // Overwritten at each stage, which is enough: as no stage may lose a pixel of the one
            // before, the first cracks have to last to stage 8.
            before[i] = on;
            count += on;
        }
        // Strictly more than before, so two equal stages fail, and so does an empty first one, as
        // the count starts from 0.
        EXPECT_GT(count, last) << "stage " << s;
        last = count;
    }
}

// Interface pictures the game's screens load by name, with the sizes they are drawn for.
TEST(StagedGuiTextures, EveryNamedInterfacePictureIsThere) {
    struct Want { const char* file; int w, h; };
    const Want wants[] = {
        {"empty_heart", 9, 9}, {"full_heart", 9, 9}, {"half_heart", 9, 9}, {"flash_heart", 9, 9},
        {"empty_hunger", 9, 9}, {"half_hunger", 9, 9}, {"full_hunger", 9, 9}, {"flash_hunger", 9, 9},
        {"hungry_empty_hunger", 9, 9}, {"hungry_half_hunger", 9, 9}, {"hungry_full_hunger", 9, 9},
        {"button_normal", 200, 20}, {"button_chosen", 200, 20}, {"button_disabled", 200, 20},
        {"middle_button", 100, 20}, {"middle_button_chosen", 100, 20}, {"small_button", 20, 20}, {"small_button_chosen", 20, 20},
        {"slot", 18, 18}, {"delete_slot", 18, 18}, {"hotbar_selection", 24, 24},
        {"empty_slot_helmet", 16, 16}, {"empty_slot_chestplate", 16, 16}, {"empty_slot_leggings", 16, 16}, {"empty_slot_boots", 16, 16},
        {"jump", 64, 64}, {"jump_fly", 64, 64}, {"sneak", 64, 64}, {"sneak_pressed", 64, 64}, {"run", 64, 64}, {"run_pressed", 64, 64},
        {"switch_layer", 64, 64}, {"switch_layer_pressed", 64, 64}, {"attack", 64, 64}, {"attack_pressed", 64, 64},
        {"chat", 64, 64}, {"pause", 64, 64}, {"map", 64, 64}, {"online_list", 64, 64}, {"hide_ui", 64, 64},
        {"screenshot", 64, 64}, {"details", 64, 64}, {"joystick_base", 128, 128}, {"joystick_knob", 64, 64},
        {"icon", 64, 64}, {"default_icon", 64, 64}, {"default_icon_gray", 64, 64},
        {"block_selection", 50, 50}, {"attack_icon", 16, 16}, {"attack_indicator_background", 16, 4}, {"attack_indicator_progress", 16, 4},
        {"signal_1", 16, 16}, {"signal_2", 16, 16}, {"signal_3", 16, 16}, {"signal_4", 16, 16}, {"signal_5", 16, 16}, {"disconnect", 16, 16},
        {"backdrop_stone", 64, 64}, {"backdrop_dirt", 64, 64}, {"panel", 32, 32}, {"dark_mask", 16, 16}, {"player_icon", 8, 8},
        {"panorama", 1024, 256},
    };
    // A wrong size does not end the loop, so one run reports them all; the message gives the size
    // that was found.
    for (const Want& w : wants) {
        const Image img = load(std::string("Textures/GUI/") + w.file + ".png");
        EXPECT_TRUE(img.width == w.w && img.height == w.h) << w.file << " is " << img.width << "x" << img.height;
    }
    const Image grey = load("Textures/GUI/default_icon_gray.png");
    // Walks the picture by a single index, the remainder being the column and the quotient the
    // row.
    for (int i = 0; i < grey.width * grey.height; ++i) {
        const Rgba c = grey.at(i % grey.width, i / grey.width);
        ASSERT_TRUE(c.r == c.g && c.g == c.b) << "default_icon_gray is not grey";
    }

    // The turning panorama wraps: its left and right edges meet.
    const Image pano = load("Textures/GUI/panorama.png");
    // Two sums over the same rows and channels: the jump from the last column to the first, and
    // the jump between two neighbouring columns in the middle, which serves as the measure of an
    // ordinary step.
    double seam = 0, inner = 0;
    for (int y = 0; y < pano.height; ++y)
        for (int ch = 0; ch < 3; ++ch) {
            // Four bytes per pixel, of which alpha is left out. In a picture 1024 wide, the blue
            // of pixel (0, 1) is at 1024 * 4 + 2 = 4098. The result is an int so that the
            // differences can go below zero.
            const auto at = [&](int x) { return static_cast<int>(pano.pixels[(static_cast<std::size_t>(y) * pano.width + x) * 4 + ch]); };
            seam += std::abs(at(0) - at(pano.width - 1));
            inner += std::abs(at(pano.width / 2) - at(pano.width / 2 - 1));
        }
    // The seam may be half as strong again as the inner step, plus 3 per row, which is one level
    // per channel. At 256 rows that allows 768, so a flat middle does not demand a perfect match
    // at the edges.
    EXPECT_LE(seam, inner * 1.5 + pano.height * 3.0);
}

}  // namespace
