/*
 * Filters two name lists into a catalogue in one pass each, keeping the input order and any
 * duplicates.
 */
#include "calc/CreativeCatalogue.h"

#include <unordered_set>

namespace stratum {

CreativeCatalogue CreativeCatalogue::build(const std::vector<std::string>& block_names,
                                           const std::vector<std::string>& item_names) {
    CreativeCatalogue c;
    // A hash set lets each item name be tested against the blocks without scanning the whole block
    // list again.
    std::unordered_set<std::string> blocks(block_names.begin(), block_names.end());
    for (const std::string& name : block_names)
        if (name != "AIR" && name != "MISSING_TEXTURE") c.blocks.push_back(name);
    for (const std::string& name : item_names) {
        if (name == "AIR" || name == "MISSING_TEXTURE" || blocks.count(name)) continue;
        if (name != "BOW" && name.find("BOW") != std::string::npos) continue;
        c.items.push_back(name);
    }
    return c;
}

}  // namespace stratum
