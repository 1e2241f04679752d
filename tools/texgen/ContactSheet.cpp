/*
 * Lays the generated pictures out on one canvas from top to bottom and cuts it to the height used.
 * Apart from the landscape strips, pictures are looked up by path in an index over the caller's
 * files, and a running x and y say where the next one goes. A path that is absent is passed over
 * without a report, so a renamed output simply drops off the sheet. The canvas height is worked
 * out before anything is drawn and must keep step with the y advances below.
 */
#include "ContactSheet.h"

#include <algorithm>
#include <map>
#include <string>

#include "Canvas.h"
#include "ColorMath.h"
#include "LandscapeArt.h"
#include "SkinArt.h"
#include "TextureGenerator.h"
#include "platform/image/ImageOps.h"

namespace stratum {
namespace {

// PER_ROW sets the sheet's width, 8 + 20 * 72 = 1448 pixels, and matches the length of both lists
// below; a longer list would run past the right edge, as those rows don't wrap.
constexpr int SCALE = 4, CELL = 16 * SCALE, GAP = 8, PER_ROW = 20;

const char* const BLOCKS[] = {"stone", "gravel", "cobblestone", "dirt", "grass_block", "sand", "iron_ore", "gold_ore", "coal_ore",
                              "diamond_ore", "lapis_ore", "planks_oak", "log_oak", "leaves", "glass", "stone_bricks",
                              "crafting_table", "torch", "wool", "bedrock"};
const char* const ITEMS[] = {"wooden_pickaxe", "stone_axe", "iron_shovel", "golden_hoe", "diamond_sword", "bow", "bow_pulling_2",
                             "arrow", "stick", "coal", "iron_ingot", "gold_ingot", "diamond", "apple", "bread", "raw_beef",
                             "pig_spawn_egg", "wheat", "feather", "rotten_flesh"};

// Squares of 8 pixels, two texture pixels at SCALE, lie behind the tiles so that their clear parts
// stand out.
void checker(Canvas& cv, int x0, int y0, int w, int h) {
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) cv.set(x0 + x, y0 + y, ((x / 8) + (y / 8)) % 2 ? color::rgb(0x8a8a8a) : color::rgb(0x9c9c9c));
}

// The skin's front view: head, body, arms and legs laid out as the model shows them.
Image skin_front(const Image& skin) {
    // The parts fill 16 × 32: head 8, body 12 and legs 12 rows high, with a 4-wide arm on either
    // side of the 8-wide body. The reads reach x = 27 and y = 51 of the skin.
    Canvas cv(16, 32);
    auto copy = [&](int sx, int sy, int w, int h, int dx, int dy) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) cv.set(dx + x, dy + y, skin.at(sx + x, sy + y));
    };
    copy(0, 0, 8, 8, 4, 0);     // head
    copy(0, 8, 8, 12, 4, 8);    // body
    copy(0, 20, 4, 12, 0, 8);   // right arm, on the picture's left
    copy(24, 20, 4, 12, 12, 8); // left arm
    copy(0, 32, 4, 12, 4, 20);  // right leg
    copy(24, 32, 4, 12, 8, 20); // left leg
    // Blended, unlike the parts above, so the face shows wherever this layer is clear.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) cv.blend(4 + x, y, skin.at(x, 44 + y));  // the hat layer
    return cv.take();
}

}  // namespace

Image ContactSheet::make(const std::vector<TextureFile>& files) {
    // Holds pointers into files, so no image is copied and the index is only good while files
    // stays unchanged. If a path occurs twice, the later file wins.
    std::map<std::string, const Image*> by_path;
    for (const TextureFile& f : files) by_path[f.path] = &f.image;
    auto find = [&](const std::string& path) -> const Image* {
        auto it = by_path.find(path);
        return it == by_path.end() ? nullptr : it->second;
    };

    const auto packs = TextureGenerator::packs();
    const int width = GAP + PER_ROW * (CELL + GAP);
    const int strip_h = 12 * 16;
    // Must equal what the pack loop adds to y: 72 + 72 + 208 = 352. gui_h below allows 272, of
    // which the rows take 40 + 40 + 72 + 72 = 224, so one wrap in put still fits.
    const int pack_h = 2 * (CELL + GAP) + strip_h + 2 * GAP;
    const int gui_h = 3 * (32 + GAP) + 2 * (64 + GAP) + GAP;
    Canvas cv(width, GAP + static_cast<int>(packs.size()) * pack_h + gui_h, color::rgb(0x2b2d31));

    int y = GAP;
    for (const PackStyle& style : packs) {
        const std::string root = "ResourcePacks/" + style.name() + "/";
        int x = GAP;
        for (const char* b : BLOCKS) {
            checker(cv, x, y, CELL, CELL);
            if (const Image* img = find(root + "Blocks/" + b + ".png")) cv.draw(*img, x, y, SCALE);
            x += CELL + GAP;
        }
        y += CELL + GAP;
        x = GAP;
        for (const char* it : ITEMS) {
            checker(cv, x, y, CELL, CELL);
            if (const Image* img = find(root + "Items/" + it + ".png")) cv.draw(*img, x, y, SCALE);
            x += CELL + GAP;
        }
        y += CELL + GAP;
        // Painted afresh from the style, not taken from files. Whole tiles only: 1432 / 16 gives
        // 89 columns, and the 12 rows of 16 match strip_h.
        const Image strip = LandscapeArt(style).landscape((width - 2 * GAP) / 16, 12, 16, 0x5ee7U);
        cv.draw(strip, GAP, y, 1, false);
        y += strip_h + 2 * GAP;
    }

    // Interface pieces, blown up four times where they are small.
    int x = GAP;
    // Shares x and y with the code around it. A piece that would cross the right margin starts a
    // new row 40 pixels down; an absent one takes no room.
    auto put = [&](const std::string& path, int k) {
        const Image* img = find(path);
        if (!img) return;
        if (x + img->width * k > width - GAP) { x = GAP; y += 32 + GAP; }
        cv.draw(*img, x, y, k);
        x += img->width * k + GAP;
    };
    const std::string gui = "Textures/GUI/";
    for (const char* name : {"empty_heart", "full_heart", "half_heart", "flash_heart", "empty_hunger", "full_hunger", "half_hunger",
                             "hungry_full_hunger", "hungry_half_hunger", "flash_hunger"})
        put(gui + name + ".png", 3);
    for (int s = 1; s <= 5; ++s) put(gui + "signal_" + std::to_string(s) + ".png", 2);
    put(gui + "disconnect.png", 2);
    for (const char* name : {"slot", "empty_slot_helmet", "empty_slot_chestplate", "empty_slot_leggings", "empty_slot_boots", "delete_slot"})
        put(gui + name + ".png", 2);
    x = GAP;
    y += 32 + GAP;
    for (int s = 1; s <= 8; ++s) {
        // Each crack stage over stone, as it shows on a block being broken.
        Canvas cell(16, 16);
        // The stone comes from one named pack; without that file the crack lies on a clear cell.
        if (const Image* stone = find("ResourcePacks/official_new/Blocks/stone.png")) cell.draw(*stone, 0, 0);
        if (const Image* crack = find(gui + "destroy" + std::to_string(s) + ".png")) cell.draw(*crack, 0, 0);
        cv.draw(cell.image(), x, y, 2);
        x += 32 + GAP;
    }
    for (const char* name : {"button_normal", "button_chosen", "button_disabled"}) put(gui + name + ".png", 1);
    x = GAP;
    y += 32 + GAP;
    for (const char* name : {"jump", "jump_fly", "sneak", "sneak_pressed", "run", "run_pressed", "switch_layer", "attack", "chat", "pause",
                             "map", "online_list", "hide_ui", "screenshot", "details"})
        put(gui + name + ".png", 1);
    x = GAP;
    y += 64 + GAP;
    for (const PackStyle& style : packs) {
        const std::string root = "ResourcePacks/" + style.name() + "/";
        if (const Image* skin = find(root + "Skins/default_skin.png")) {
            cv.draw(skin_front(*skin), x, y - 0, 1);
            x += 16 + GAP;
        }
        if (const Image* moon = find(root + "Environments/moon_phases.png")) {
            cv.draw(*moon, x, y, 1);
            x += moon->width + GAP;
        }
        if (const Image* sun = find(root + "Environments/sun.png")) {
            cv.draw(*sun, x, y, 1);
            x += sun->width + GAP;
        }
    }
    if (const Image* icon = find(gui + "icon.png")) { cv.draw(*icon, x, y, 1); x += 64 + GAP; }
    if (const Image* icon = find(gui + "default_icon.png")) { cv.draw(*icon, x, y, 1); x += 64 + GAP; }
    if (const Image* icon = find(gui + "default_icon_gray.png")) cv.draw(*icon, x, y, 1);
    // Cut the unused bottom off.
    return sub_image(cv.image(), 0, 0, cv.width(), std::min(cv.height(), y + 64 + GAP));
}

}  // namespace stratum
