#pragma once
// PointerStackLayer: draws the HUD's pointer stack and the inventory
// screens' name label above every sibling under the interface root, the
// inventory screens included (they are made later, so plain child order
// would put them over it).
#include "platform/core/Node2D.h"

namespace stratum {

class Game;
class WindowInterface;

class PointerStackLayer : public Node2D {
public:
    static constexpr int layer_z = 100;

    PointerStackLayer(Game& game, WindowInterface& owner);
    void draw(DrawContext& context) override;

private:
    Game& game_;
    WindowInterface& owner_;
};

}  // namespace stratum
