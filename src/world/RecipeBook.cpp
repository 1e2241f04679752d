/*
 * Walks the parsed recipe table and hands each well-formed entry to CraftingRecipes, with the
 * shape and yield text passed on unsplit.
 */
#include "world/RecipeBook.h"

namespace stratum {

CraftingRecipes RecipeBook::read(const Value& dict) {
    CraftingRecipes recipes;
    if (!dict.is_object()) return recipes;
    for (const auto& [result, list] : dict.items()) {
        if (!list.is_array()) continue;
        for (const Value& recipe : list) {
            if (!recipe.is_array() || recipe.empty() || !recipe[0].is_string()) continue;
            std::vector<std::string> materials;
            bool ok = true;
            for (std::size_t i = 1; i < recipe.size() && ok; ++i) {
                // One material that is not a string drops the whole recipe, since keeping the rest
                // would make it cheaper to craft.
                ok = recipe[i].is_string();
                if (ok) materials.push_back(recipe[i].get<std::string>());
            }
            if (ok) recipes.add(result, recipe[0].get<std::string>(), std::move(materials));
        }
    }
    return recipes;
}

}  // namespace stratum
