#pragma once
// The 16 × 16 icons of items: tools, weapons, materials, food and the spawn
// egg layers. A block's icon is its block picture.
#include <map>
#include <string>
#include <utility>

#include "BlockArt.h"
#include "PackStyle.h"
#include "platform/image/Image.h"

namespace stratum {

class ItemArt {
public:
    static constexpr int SIZE = 16;
    // Spawn-egg colours by item name: the egg's base and its spots.
    using EggColors = std::map<std::string, std::pair<Rgba, Rgba>>;

    ItemArt(PackStyle style, EggColors eggs = {}) : style_(std::move(style)), blocks_(style_), eggs_(std::move(eggs)) {}

    // The icon of any item or block name; a name without a drawing of its own
    // gets a gem in a colour taken from the name.
    Image paint(const std::string& name) const;
    // The two greyscale layers that the game tints with a mob's colours.
    Image spawn_egg() const;
    Image spawn_egg_overlay() const;
    // True for names with a drawing of their own here (blocks are drawn by BlockArt).
    static bool knows(const std::string& name);

private:
    Image tool(const std::string& material, const std::string& kind) const;
    Image bow(int stage) const;

    PackStyle style_;
    BlockArt blocks_;
    EggColors eggs_;
};

}  // namespace stratum
