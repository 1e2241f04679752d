#pragma once
// MiddleButton: a button with the middle skin (no disabled look).
#include <utility>

#include "ui/ButtonSkin.h"

namespace stratum {

class MiddleButton : public ButtonSkin {
public:
    MiddleButton(std::string name, std::string text, TextureLoader loader = {})
        : ButtonSkin(Kind::middle, std::move(name), std::move(text), std::move(loader)) {}
};

}  // namespace stratum
