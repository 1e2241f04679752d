#include "ui/PointerStackLayer.h"

#include "ui/Hud.h"
#include "ui/WindowInterface.h"

namespace stratum {

PointerStackLayer::PointerStackLayer(Game& game, WindowInterface& owner) : game_(game), owner_(owner) {
    z_index = layer_z;
}

void PointerStackLayer::draw(DrawContext& context) { owner_.hud(game_).draw_pointer_stack(context); }

}  // namespace stratum
