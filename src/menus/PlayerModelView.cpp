/*
 * Draws a posed box model into a picture on the processor and shows that picture as a texture. A
 * new skin or a visible change of the look angles sets dirty_, and the next draw_widget renders
 * once and clears it; other frames reuse the texture. Until a skin has been set there is no model
 * and nothing is drawn.
 */
#include "menus/PlayerModelView.h"

#include <cmath>
#include <numbers>

#include "menus/MenuContext.h"
#include "platform/gfx/DrawContext.h"
#include "platform/model/BoxModel.h"
#include "platform/model/HumanoidModel.h"
#include "platform/model/ModelRenderer.h"

namespace stratum {

namespace {
constexpr int PICTURE_W = 160;
constexpr int PICTURE_H = 320;
constexpr double MODEL_SCALE = 9.0;
}  // namespace

PlayerModelView::PlayerModelView(MenuContext& ctx) : Widget("PlayerModel"), ctx_(ctx) {
    mouse_filter = MouseFilter::ignore;
    size = {PICTURE_W, PICTURE_H};
}

// Defined here because the header only declares BoxModel, and the unique_ptr needs the full type
// to delete it.
PlayerModelView::~PlayerModelView() = default;

void PlayerModelView::set_skin(Image skin) {
    if (skin.empty()) return;
    model_ = std::make_unique<BoxModel>(make_humanoid_model(std::move(skin)));
    dirty_ = true;
}

void PlayerModelView::look_angles(Vector2 pointer, Vector2 window, double& yaw, double& pitch) {
    // The sum equals pointer.x - window.x / 8. In a window 1280 wide, x = 160 gives px = 0 and yaw
    // 0, while x = 1280 gives px = 1120 and a yaw of about 19 degrees.
    const double px = pointer.x - window.x / 2 + 0.375 * window.x;
    const double py = pointer.y - window.y / 2;
    // The target (px, -py, TARGET_DEPTH), the vertical axis up; the model faces +z.
    yaw = std::atan2(px, TARGET_DEPTH) * 180.0 / std::numbers::pi;
    pitch = std::atan2(py, std::hypot(px, TARGET_DEPTH)) * 180.0 / std::numbers::pi;
}

void PlayerModelView::update_player_model(Vector2 pointer, Vector2 window) {
    double yaw = 0, pitch = 0;
    look_angles(pointer, window, yaw, pitch);
    // Redrawn only when the look changed visibly: the model is drawn on the processor.
    if (std::abs(yaw - yaw_) < 0.25 && std::abs(pitch - pitch_) < 0.25 && !dirty_) return;
    // Stored only when a change is accepted, so small moves add up: three steps of 0.1 degrees
    // reach 0.3 and trigger a redraw.
    yaw_ = yaw;
    pitch_ = pitch;
    dirty_ = true;
}

void PlayerModelView::draw_widget(DrawContext& ctx) {
    if (!model_) return;
    if (dirty_) {
        dirty_ = false;
        if (picture_.empty()) picture_ = Image(PICTURE_W, PICTURE_H);
        model_->reset_pose();
        const int head = model_->find_bone("head");
        if (head >= 0) model_->set_bone_pose(head, Quat::from_euler_degrees({pitch_, 0, 0}));
        ModelCamera camera;
        camera.yaw = yaw_;
        camera.scale = MODEL_SCALE;
        camera.center_x = PICTURE_W / 2.0;
        camera.center_y = PICTURE_H - 8;
        ModelRenderer renderer;
        renderer.render(*model_, camera, picture_);
        // The texture is updated in place where possible; a new one is made the first time or when
        // the update is refused.
        if (!texture_ || !ctx.update_texture(*texture_, picture_)) texture_ = ctx.create_texture(picture_);
    }
    if (texture_) ctx.draw_texture(*texture_, RectF{0, 0, static_cast<float>(size.x), static_cast<float>(size.y)});
}

}  // namespace stratum
