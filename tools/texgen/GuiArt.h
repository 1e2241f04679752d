#pragma once
// The interface pictures, shared by both packs, under Textures/GUI/: health and
// hunger icons, button skins, inventory slots, touch controls, crack stages,
// the game and world icons, the selection box, the attack indicator, signal
// levels, backdrops and masks, and the main menu's panorama.
#include <vector>

#include "TextureFile.h"

namespace stratum {

class GuiArt {
public:
    static constexpr int CRACK_STAGES = 8;

    // Every interface picture, with its path under the asset root.
    std::vector<TextureFile> all() const;
    // Crack stage 1 to 8: each stage holds every crack of the one before.
    static Image crack(int stage);
};

}  // namespace stratum
