#pragma once
// The local player in the inventory screen's panel: the player's own model
// (skin and held item) standing unposed, turned toward the pointer. The
// pointer's target lies far behind the screen, so the turn stays small.
#include "platform/core/Vector2.h"
#include "platform/gfx/Texture.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class Game;

class InventoryPlayerModel : public Widget {
public:
    static constexpr double TARGET_DEPTH = 3250.0;

    explicit InventoryPlayerModel(Game& game);

    // The look target: the pointer less half the window, shifted (pixels).
    void look_at(Vector2 target);
    // Degrees: the body's turn (the game's yaw, 90 facing out) and the head's tilt.
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }

protected:
    void draw_widget(DrawContext& context) override;

private:
    Game& game_;
    double yaw_ = 90, pitch_ = 0;
    TexturePtr texture_;
    const DrawContext* texture_context_ = nullptr;
};

}  // namespace stratum
