#pragma once
// SmallButton: a button with the small skin (no disabled look).
#include <utility>

#include "ui/ButtonSkin.h"

namespace stratum {

class SmallButton : public ButtonSkin {
public:
    SmallButton(std::string name, std::string text, TextureLoader loader = {})
        : ButtonSkin(Kind::small, std::move(name), std::move(text), std::move(loader)) {}
};

}  // namespace stratum
