#include "entities/PlayerModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/model/HumanoidModel.h"

namespace stratum {

PlayerModel::PlayerModel(Image skin) : model_(make_humanoid_model(std::move(skin))) {
    hand_ = model_.find_bone("right_hand");
    head_ = model_.find_bone("head");
    layers_.reserve(6);
}

void PlayerModel::set_skin(Image skin) { model_.set_texture_image(0, std::move(skin)); }

double PlayerModel::feet_x(const Pose& pose) {
    // Rolled counter-clockwise the head goes left: the feet move right by half
    // the body's length.
    return FEET_X + 45.0 * std::sin(pose.roll * std::numbers::pi / 180.0);
}

double PlayerModel::feet_y(const Pose& pose) {
    // Lying, half the body's width is below the line of the feet.
    return FEET_Y - 10.0 * std::fabs(std::sin(pose.roll * std::numbers::pi / 180.0));
}

const Image& PlayerModel::render(const Pose& pose) {
    layers_.clear();
    auto add = [&](std::string_view name, double weight, double time) {
        if (weight > 1e-3) layers_.push_back({name, weight, time});
    };
    add("walk", pose.walk, pose.stride_time);
    add("run", pose.run, pose.stride_time);
    add("sneak", pose.sneak, 0);
    add("eat", pose.eat, pose.stride_time);
    add("pull", pose.pull, 0);
    if (pose.punch_time >= 0 && pose.punch_time < PUNCH_TIME) add("punch", 1.0, pose.punch_time);
    model_.apply_blend(layers_);
    // A tilt replaces the head's blended pose: only the unposed model of the
    // inventory screen tilts it.
    if (pose.head_pitch != 0 && std::isfinite(pose.head_pitch))
        model_.set_bone_pose(head_, Quat::from_euler_degrees({std::clamp(pose.head_pitch, -60.0, 60.0), 0, 0}));

    ModelCamera camera;
    // The game's yaw of 90 shows the model's front.
    camera.yaw = pose.yaw - 90.0;
    camera.roll = pose.roll;
    camera.scale = PIXELS_PER_UNIT;
    camera.center_x = feet_x(pose);
    camera.center_y = feet_y(pose);

    renderer_.set_effect("blink", pose.blink);
    renderer_.set_effect("dissolve", std::clamp((pose.dissolve + 0.6) / 1.2, 0.0, 1.0));
    renderer_.set_effect("transparency", pose.transparency);
    renderer_.begin(picture_);
    renderer_.draw(model_, camera);
    if (const BoxModel* item = item_.model()) {
        const Transform at = model_.bone_transform(hand_) * Transform{{}, HUMANOID_HAND_POINT, 1.0} * item_.grip();
        renderer_.draw(*item, camera, at);
        if (const BoxModel* top = item_.top_model()) {
            // The overlay a little larger than the egg, so it covers it from
            // either side; its clear texels let the egg show through.
            renderer_.draw(*top, camera, at * Transform{{}, {}, 1.06});
        }
    }
    renderer_.finish();
    return picture_;
}

}  // namespace stratum
