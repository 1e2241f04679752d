#pragma once
// Draws box models into an RGBA picture on the CPU: orthographic projection,
// a depth buffer, back faces culled, nearest-texel sampling (texels with alpha
// 0 are holes), simple shading, then the named per-pixel effects.
//
// Several models can share one picture and depth buffer (a held item drawn
// with the hand's transform):
//     renderer.begin(image);
//     renderer.draw(player, camera);
//     renderer.draw(item, camera, player.bone_transform(hand) * grip);
//     renderer.finish();
#include <string_view>
#include <vector>

#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"
#include "platform/model/ModelCamera.h"
#include "platform/model/ModelEffects.h"
#include "platform/model/Transform.h"

namespace stratum {

class ModelRenderer {
public:
    // Clears the picture to transparent and the depth buffer; the picture keeps
    // its size. A picture whose pixel store does not match its size draws nothing.
    void begin(Image& target);
    // Draws a model, placed in model space by `placement`, through the camera.
    // Without a begin, nothing happens.
    void draw(const BoxModel& model, const ModelCamera& camera, const Transform& placement = {});
    // Applies the effects and lets go of the picture.
    void finish();
    // begin, draw, finish.
    void render(const BoxModel& model, const ModelCamera& camera, Image& target);

    // The named effects ("blink", "dissolve", "transparency"; see ModelEffects).
    bool set_effect(std::string_view name, double value) { return effects_.set(name, value); }
    double effect(std::string_view name) const { return effects_.get(name); }

    // Shading of boxes marked shaded: brightness = ambient + (1 - ambient) ·
    // max(0, n · light), with the light direction in view space (toward the
    // viewer is +z). Off draws every texel at its own colour.
    bool shading = true;
    double ambient = 0.55;
    Vec3 light_direction{-0.35, 0.55, 0.76};

private:
    struct Corner {
        double x, y, z;
    };
    void draw_face(const Corner& p0, const Corner& p1, const Corner& p3, const FaceUv& uv,
                   const BoxModel::Texture* texture, bool double_sided, int shade);

    Image* target_ = nullptr;
    std::vector<float> depth_;
    std::vector<Transform> bones_;
    ModelEffects effects_;
};

}  // namespace stratum
