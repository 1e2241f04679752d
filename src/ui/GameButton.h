#pragma once
// GameButton: a button with the large skin (a disabled look of its own).
#include <utility>

#include "ui/ButtonSkin.h"

namespace stratum {

class GameButton : public ButtonSkin {
public:
    GameButton(std::string name, std::string text, TextureLoader loader = {})
        : ButtonSkin(Kind::game, std::move(name), std::move(text), std::move(loader)) {}
};

}  // namespace stratum
