#include "ui/PointerStackLayer.h"

#include "ui/Hud.h"
#include "ui/WindowInterface.h"

namespace stratum {

PointerStackLayer::PointerStackLayer(Game& game, WindowInterface& owner) : game_(game), owner_(owner) {
    z_index = layer_z;
}

void PointerStackLayer::draw(DrawContext& context) {
    owner_.hud(game_).draw_pointer_stack(context);
    // The name label over the pointer's stack, so nothing hides it.
    owner_.inventory_screens().draw_name_label(context, owner_.input_pointer());
}

}  // namespace stratum
