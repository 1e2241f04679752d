#pragma once
// What the pictures are made for, read from the game's data files: the blocks
// of the current id table, every item name, the spawn-egg colours and where
// each moon phase sits in the moon sheet.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/image/Image.h"

namespace stratum {

struct MoonPhase {
    int x = 0, y = 0;         // top-left pixel of the phase's 8 × 8 picture in the sheet
    double brightness = 1.0;  // the grey the game tints it with
};

class AssetNames {
public:
    // Reads block_id.json, game.json and recipe.json from the folder. False,
    // with a message, when one is missing or malformed; what could be read
    // stays filled. A name that could not be a file name is left out.
    bool load(const std::string& data_dir, std::string* error = nullptr);

    // Block name to id, of the "0.2.x" table; "AIR" (id 0) is left out.
    const std::map<std::string, int>& blocks() const { return blocks_; }
    // Every name that needs an item icon: the blocks and every item the rule
    // tables and the recipes name. "AIR" is left out.
    const std::set<std::string>& items() const { return items_; }
    const std::map<std::string, std::pair<Rgba, Rgba>>& egg_colors() const { return eggs_; }
    // Phase number to its place in the moon sheet.
    const std::map<int, MoonPhase>& moon_phases() const { return moon_; }
    // The largest block id (the atlas is sized for it).
    int max_block_id() const;

    // For tests and tools that make their own lists.
    void add_block(const std::string& name, int id);
    void add_item(const std::string& name);

private:
    static bool usable_name(const std::string& name);

    std::map<std::string, int> blocks_;
    std::set<std::string> items_;
    std::map<std::string, std::pair<Rgba, Rgba>> eggs_;
    std::map<int, MoonPhase> moon_;
};

}  // namespace stratum
