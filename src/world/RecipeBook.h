#pragma once
// The crafting recipes as the packaged data gives them: result name to a list
// of ["<shape>-<yield>", material, ...], in file order. Entries that are not
// of that form are skipped, so a damaged file crafts less but never fails.
#include "calc/CraftingRecipes.h"
#include "platform/io/Value.h"

namespace stratum {

class RecipeBook {
public:
    static CraftingRecipes read(const Value& crafting_recipe_dict);
};

}  // namespace stratum
