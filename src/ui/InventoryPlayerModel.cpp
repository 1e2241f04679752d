/*
 * Turns a pointer offset into two angles and draws the local player's model at those angles,
 * scaled to the widget. look_at only stores the yaw and pitch. The next draw_widget renders a
 * picture from them, uploads it to a cached texture and draws that over a dark backing.
 */
#include "ui/InventoryPlayerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "entities/Player.h"
#include "entities/PlayerModel.h"
#include "game/Game.h"
#include "platform/gfx/DrawContext.h"

namespace stratum {

InventoryPlayerModel::InventoryPlayerModel(Game& game) : Widget("PlayerModel"), game_(game) {
    mouse_filter = MouseFilter::ignore;
}

void InventoryPlayerModel::look_at(Vector2 target) {
    // A non-finite target keeps the last angles, so no NaN reaches the pose.
    if (!std::isfinite(target.x) || !std::isfinite(target.y)) return;
    // The front looks at (t.x, -t.y, depth) with the up direction upward.
    constexpr double deg = 180.0 / std::numbers::pi;
    // With x = 640 and y = 360 the yaw is about 101.1 and the pitch about 6.2 degrees.
    yaw_ = 90.0 + std::atan2(target.x, TARGET_DEPTH) * deg;
    pitch_ = std::atan2(target.y, std::hypot(target.x, TARGET_DEPTH)) * deg;
}

void InventoryPlayerModel::draw_widget(DrawContext& context) {
    auto* p = dynamic_cast<Player*>(game_.get_local_player());
    if (!p || size.x <= 0 || size.y <= 0) return;
    PlayerModel::Pose pose;
    pose.yaw = yaw_;
    pose.head_pitch = pitch_;
    const Image& picture = p->model().render(pose);
    // The texture is reused only with the context that made it; a new context or a refused update
    // makes a fresh one.
    if (!texture_ || texture_context_ != &context || !context.update_texture(*texture_, picture)) {
        texture_ = context.create_texture(picture);
        texture_context_ = &context;
    }
    if (!texture_) return;
    // The body (90 of the picture's pixels) fills most of the panel's height,
    // its feet on the panel's floor.
    const double scale = std::min(size.y * 0.88 / 90.0, size.x / static_cast<double>(PlayerModel::PICTURE_WIDTH) * 1.6);
    const double w = PlayerModel::PICTURE_WIDTH * scale;
    const double h = PlayerModel::PICTURE_HEIGHT * scale;
    // FEET_X lands on the widget's middle and FEET_Y at 96% of its height. The width limit lets
    // the picture grow to 1.6 times the widget's width.
    const double x = size.x / 2.0 - PlayerModel::FEET_X * scale;
    const double y = size.y * 0.96 - PlayerModel::FEET_Y * scale;
    context.fill_rect({0, 0, static_cast<float>(size.x), static_cast<float>(size.y)}, Color(0, 0, 0, 0.8f));
    context.draw_texture(*texture_, {static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                     static_cast<float>(h)});
}

}  // namespace stratum
