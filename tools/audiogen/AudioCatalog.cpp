/*
 * Expands a compact table of clip families, plus the plans of MusicComposer, into one flat list of
 * items, each with a stem and either an effect recipe or a pointer to its track plan. The list is
 * built on the first call to all() and kept from then on. find() trims the name it is given and
 * scans that same list, so both hand out the same items.
 */
#include "audiogen/AudioCatalog.h"

namespace stratum {

namespace {

// A row makes `count` items, or a single one when count is 0. {"Cow", "say", "classic", "cow/say",
// 4} gives Cow/say1classic to Cow/say4classic, all from the recipe cow/say with variants 1 to 4.
struct Family {
    const char* folder;
    const char* file;    // stem before the number
    const char* suffix;  // after the number
    const char* recipe;
    int count;  // 0: one clip, no number
};

// The clips of the game's sound tables, folder by folder.
constexpr Family kFamilies[] = {
    {"Dig", "cloth", "", "dig/cloth", 4},
    {"Dig", "grass", "", "dig/grass", 4},
    {"Dig", "gravel", "", "dig/gravel", 4},
    {"Dig", "sand", "", "dig/sand", 4},
    {"Dig", "snow", "", "dig/snow", 4},
    {"Dig", "stone", "", "dig/stone", 4},
    {"Dig", "wood", "", "dig/wood", 4},
    {"Random", "glass", "", "dig/glass", 3},
    {"Step", "cloth", "", "step/cloth", 4},
    {"Step", "grass", "", "step/grass", 6},
    {"Step", "gravel", "", "step/gravel", 4},
    {"Step", "ladder", "", "step/ladder", 5},
    {"Step", "sand", "", "step/sand", 5},
    {"Step", "snow", "", "step/snow", 4},
    {"Step", "stone", "", "step/stone", 6},
    {"Step", "wood", "", "step/wood", 6},
    {"Damage", "fallsmall", "", "damage/fallsmall", 0},
    {"Damage", "fallbig", "", "damage/fallbig", 0},
    {"Damage", "hit", "", "damage/hit", 3},
    {"Player", "hurt", "", "player/hurt", 0},
    {"Player", "attack", "", "player/attack", 0},
    {"Player", "pop", "", "player/pop", 0},
    {"Pig", "death", "", "pig/death", 0},
    {"Pig", "say", "", "pig/say", 3},
    {"Cow", "hurt", "classic", "cow/hurt", 3},
    {"Cow", "say", "classic", "cow/say", 4},
    {"Sheep", "say", "classic", "sheep/say", 3},
    {"Chicken", "hurt", "", "chicken/hurt", 2},
    {"Chicken", "say", "", "chicken/say", 3},
    {"Chicken", "plop", "", "chicken/plop", 0},
    {"Zombie", "say", "", "zombie/say", 3},
    {"Zombie", "hurt", "", "zombie/hurt", 2},
    {"Zombie", "death", "", "zombie/death", 0},
    {"Skeleton", "say", "", "skeleton/say", 3},
    {"Skeleton", "hurt", "", "skeleton/hurt", 4},
    {"Skeleton", "death", "", "skeleton/death", 0},
    {"Item/Hoe", "hoe_till", "", "item/hoe_till", 4},
    {"Random", "burp", "", "random/burp", 0},
    {"Random", "eat", "", "random/eat", 3},
    {"Random", "tool_break", "", "random/tool_break", 0},
    {"Random", "bow", "", "random/bow", 0},
    {"Random", "bowhit", "", "random/bowhit", 4},
    {"Random", "successful_hit", "", "random/successful_hit", 0},
    {"GUI", "select", "", "gui/select", 0},
    {"GUI", "toast", "", "gui/toast", 0},
    {"GUI", "click", "", "gui/click", 0},  // the button click
};

std::vector<AudioItem> build() {
    std::vector<AudioItem> items;
    for (const Family& f : kFamilies) {
        const std::string base = std::string(f.folder) + "/" + f.file;
        if (f.count == 0) {
            items.push_back({base + f.suffix, f.recipe, 1, nullptr});
            continue;
        }
        for (int i = 1; i <= f.count; ++i) items.push_back({base + std::to_string(i) + f.suffix, f.recipe, i, nullptr});
    }
    // The item keeps the plan's address, not a copy, so the plans must stay in place for as long
    // as the catalog is used.
    for (const TrackPlan& p : MusicComposer::plans()) items.push_back({"Music/" + p.folder + "/" + p.name, {}, 1, &p});
    return items;
}

}  // namespace

const std::vector<AudioItem>& AudioCatalog::all() {
    // The list never changes once built, so pointers to its items stay valid;
    // AudioGenerator::run() relies on that.
    static const std::vector<AudioItem> items = build();
    return items;
}

const AudioItem* AudioCatalog::find(std::string_view name) {
    // "Sounds/Dig/stone1.ogg" loses 7 characters in front and 4 at the end and is looked up as
    // "Dig/stone1". Both tests and the comparison below are case-sensitive.
    if (name.substr(0, 7) == "Sounds/") name.remove_prefix(7);
    if (name.size() > 4 && name.substr(name.size() - 4) == ".ogg") name.remove_suffix(4);
    for (const AudioItem& item : all())
        if (item.stem == name) return &item;
    return nullptr;
}

}  // namespace stratum
