/*
 * Keeps a model's textures, bones and animations in lists and turns blended animation layers into
 * bone transforms. Building comes first: bones, then the boxes that hang on their indices. Posing
 * with apply_blend or set_bone_pose overwrites the pose turns, and bone_transforms later combines
 * them with the rest turns down the hierarchy. Searches by name are linear and stop at the first
 * match.
 */
#include "platform/model/BoxModel.h"

#include <cmath>

namespace stratum {

int BoxModel::add_texture(Image image, double uv_width, double uv_height) {
    Texture t;
    // The fallback size is read while `image` still holds the picture, ahead of the move below.
    t.uv_width = uv_width > 0 ? uv_width : image.width;
    t.uv_height = uv_height > 0 ? uv_height : image.height;
    t.image = std::move(image);
    textures_.push_back(std::move(t));
    return static_cast<int>(textures_.size()) - 1;
}

void BoxModel::set_texture_image(int slot, Image image) {
    if (slot < 0 || slot >= static_cast<int>(textures_.size())) return;
    textures_[static_cast<std::size_t>(slot)].image = std::move(image);
}

void BoxModel::set_texture_modulate(int slot, Rgba modulate) {
    if (slot < 0 || slot >= static_cast<int>(textures_.size())) return;
    textures_[static_cast<std::size_t>(slot)].modulate = modulate;
}

int BoxModel::add_bone(std::string name, std::string_view parent, Vec3 pivot, Quat rest) {
    Bone b;
    b.name = std::move(name);
    // The search runs before this bone is pushed, so a bone can't become its own parent and a
    // parent's index is smaller than its child's. bone_transforms relies on that order.
    b.parent = parent.empty() ? -1 : find_bone(parent);
    b.pivot = pivot;
    b.rest = rest.normalized();
    bones_.push_back(std::move(b));
    return static_cast<int>(bones_.size()) - 1;
}

void BoxModel::add_box(int bone, ModelBox box) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return;
    bones_[static_cast<std::size_t>(bone)].boxes.push_back(box);
}

int BoxModel::find_bone(std::string_view name) const {
    for (std::size_t i = 0; i < bones_.size(); ++i)
        if (bones_[i].name == name) return static_cast<int>(i);
    return -1;
}

void BoxModel::add_animation(std::string name, PoseAnimation animation) {
    // Replacing in place keeps one entry per name. Appending may reallocate the list, which
    // invalidates pointers returned earlier by find_animation.
    for (auto& [n, a] : animations_) {
        if (n == name) {
            a = std::move(animation);
            return;
        }
    }
    animations_.emplace_back(std::move(name), std::move(animation));
}

const PoseAnimation* BoxModel::find_animation(std::string_view name) const {
    for (const auto& [n, a] : animations_)
        if (n == name) return &a;
    return nullptr;
}

void BoxModel::apply_blend(const std::vector<PoseLayer>& layers) {
    // Angles are added per bone before a single conversion to a quaternion: a leg at -32 degrees
    // with weight 0.5 plus -6 with weight 1 gives -22. Bones that get no turn keep the zero sum.
    std::vector<Vec3> sum(bones_.size());
    for (const PoseLayer& layer : layers) {
        const PoseAnimation* anim = find_animation(layer.animation);
        if (!anim || layer.weight == 0 || !std::isfinite(layer.weight)) continue;
        const Pose pose = anim->sample(layer.time);
        for (const auto& [bone, degrees] : pose.entries()) {
            const int i = find_bone(bone);
            if (i >= 0) sum[static_cast<std::size_t>(i)] += degrees * layer.weight;
        }
    }
    for (std::size_t i = 0; i < bones_.size(); ++i) bones_[i].pose = Quat::from_euler_degrees(sum[i]).normalized();
}

void BoxModel::set_bone_pose(int bone, const Quat& pose) {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return;
    bones_[static_cast<std::size_t>(bone)].pose = pose.normalized();
}

void BoxModel::reset_pose() {
    for (Bone& b : bones_) b.pose = {};
}

void BoxModel::bone_transforms(std::vector<Transform>& out) const {
    out.resize(bones_.size());
    for (std::size_t i = 0; i < bones_.size(); ++i) {
        const Bone& b = bones_[i];
        // The bone turns about its rest pivot first; the parent's transform on the left then
        // carries the result along.
        const Transform local = Transform::about(b.pivot, b.rest * b.pose);
        // A parent always comes earlier (add_bone only finds existing bones).
        out[i] = b.parent >= 0 ? out[static_cast<std::size_t>(b.parent)] * local : local;
    }
}

Transform BoxModel::bone_transform(int bone) const {
    if (bone < 0 || bone >= static_cast<int>(bones_.size())) return {};
    std::vector<Transform> all;
    bone_transforms(all);
    return all[static_cast<std::size_t>(bone)];
}

}  // namespace stratum
