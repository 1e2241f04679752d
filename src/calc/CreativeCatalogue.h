#pragma once
// The creative catalogues: every block of the block table, then every other
// item of the model-type table, each in its table's order, built once a game.
#include <string>
#include <vector>

namespace stratum {

class CreativeCatalogue {
public:
    std::vector<std::string> blocks;
    std::vector<std::string> items;

    // Leaves out "AIR", "MISSING_TEXTURE", the drawn stages of the bow (names
    // with "BOW" other than "BOW") and, among items, every name that is a block.
    static CreativeCatalogue build(const std::vector<std::string>& block_names,
                                   const std::vector<std::string>& item_names);
};

}  // namespace stratum
