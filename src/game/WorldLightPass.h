#pragma once
// Draws the world into a picture of its own, so that the chunk lights darken
// what stands in the world but not the sky behind it: the night's stars and
// moon keep their brightness while the ground under them goes dark. The
// "begin" part stands just before the world in the drawing order and sends
// the drawing into the picture (cleared to transparent); the "end" part stands
// right after it and lays the finished, lit picture over the sky.
//
// Both parts must sit where nothing moves or scales them (children of the
// scene), since the picture covers the whole output. Where the drawing side
// cannot make the picture, the world is drawn straight onto the output.
#include <memory>
#include <string>

#include "platform/core/Node2D.h"
#include "platform/gfx/Texture.h"

namespace stratum {

class WorldLightPass : public Node2D {
public:
    enum class Part { begin, end };
    struct Target {
        TexturePtr picture;
        const DrawContext* context = nullptr;
        bool drawing = false;
        bool enabled = true;
    };

    WorldLightPass(std::string name, Part part, std::shared_ptr<Target> target);

    // Puts a begin part before `world` and an end part after it, among the
    // children of `scene`; gives the begin part.
    static WorldLightPass* wrap(Node& scene, Node& world);
    // Off: both parts draw nothing and the world goes straight onto the
    // output (its light is drawn into it already).
    void set_enabled(bool on) {
        target_->enabled = on;
        if (!on) target_->picture.reset();
    }

    void draw(DrawContext& context) override;

private:
    Part part_;
    std::shared_ptr<Target> target_;
};

}  // namespace stratum
