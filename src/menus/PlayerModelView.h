#pragma once
// PlayerModelView: the player's model in the chosen skin, standing in the
// main menu and turning toward the pointer. The pointer at one eighth of the
// window's width from the left and at half its height makes it look straight
// ahead; the target lies far behind the screen, so the turn stays small.
#include <memory>

#include "platform/core/Vector2.h"
#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"
#include "platform/widgets/Widget.h"

namespace stratum {

class BoxModel;
class MenuContext;

class PlayerModelView : public Widget {
public:
    static constexpr double TARGET_DEPTH = 3250.0;

    explicit PlayerModelView(MenuContext& ctx);
    ~PlayerModelView() override;

    // The skin picture (a 64 x 64 layout); an empty one keeps the last.
    void set_skin(Image skin);
    // Turns the model toward the pointer (window pixels) in a window of that size.
    void update_player_model(Vector2 pointer, Vector2 window);

    // Degrees: the model's turn about the vertical axis and the head's tilt.
    double yaw() const { return yaw_; }
    double pitch() const { return pitch_; }

    // The angles toward the pointer, as update_player_model takes them.
    static void look_angles(Vector2 pointer, Vector2 window, double& yaw, double& pitch);

protected:
    void draw_widget(DrawContext& ctx) override;

private:
    MenuContext& ctx_;
    std::unique_ptr<BoxModel> model_;
    Image picture_;
    TexturePtr texture_;
    double yaw_ = 0, pitch_ = 0;
    bool dirty_ = true;
};

}  // namespace stratum
