#pragma once
// A model of textured boxes on a hierarchy of bones, with named poses and
// animations that are blended into the bones' turns. Units are texels of the
// skin: a head of 8×8×8 takes 8×8 texels on each face.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/image/Image.h"
#include "platform/model/Bone.h"
#include "platform/model/PoseAnimation.h"
#include "platform/model/Transform.h"

namespace stratum {

// One input of a blend: an animation by name, sampled at `time`, whose turns
// count `weight` times (a weight above 1 exaggerates, a negative one mirrors).
struct PoseLayer {
    std::string_view animation;
    double weight = 0;
    double time = 0;
};

class BoxModel {
public:
    struct Texture {
        Image image;
        double uv_width = 0, uv_height = 0;  // the UV space the faces' rectangles are given in
        Rgba modulate{255, 255, 255, 255};   // multiplies every texel (a tint)
    };

    // Adds a texture slot and returns its index. UV rectangles are given in a
    // space of uv_width × uv_height texels (the image's own size when 0), so a
    // skin drawn at twice the resolution maps onto the same rectangles.
    int add_texture(Image image, double uv_width = 0, double uv_height = 0);
    // Replaces a slot's picture (a new skin), keeping its UV space. A slot
    // that does not exist is ignored. An empty image draws plain white.
    void set_texture_image(int slot, Image image);
    void set_texture_modulate(int slot, Rgba modulate);
    const std::vector<Texture>& textures() const { return textures_; }

    // Adds a bone under `parent` (a bone added before; an unknown or empty
    // name makes a root) and returns its index.
    int add_bone(std::string name, std::string_view parent, Vec3 pivot, Quat rest = {});
    // Adds a box to a bone; an index out of range is ignored.
    void add_box(int bone, ModelBox box);
    // Index of the first bone of that name, or -1.
    int find_bone(std::string_view name) const;
    const std::vector<Bone>& bones() const { return bones_; }

    void add_animation(std::string name, PoseAnimation animation);
    const PoseAnimation* find_animation(std::string_view name) const;

    // Sets the bones' pose turns to the weighted sum of the layers' Euler
    // angles (bones no layer names return to rest). Unknown animations and
    // bones are ignored.
    void apply_blend(const std::vector<PoseLayer>& layers);
    // Sets one bone's pose turn directly (procedural aim, head look).
    void set_bone_pose(int bone, const Quat& pose);
    void reset_pose();

    // Each bone's model-space transform with the current pose, parents first.
    void bone_transforms(std::vector<Transform>& out) const;
    // One bone's transform, identity for an index out of range.
    Transform bone_transform(int bone) const;

private:
    std::vector<Texture> textures_;
    std::vector<Bone> bones_;
    std::vector<std::pair<std::string, PoseAnimation>> animations_;
};

}  // namespace stratum
