#pragma once
// DestroyParticle: fragments of a block a player broke, or of an item eaten
// or a tool that broke: five emitters, each drawing one small piece of the
// block's or item's picture. It plays for PLAY_TIME, fades over FADE_TIME and
// frees itself. Never saved or sent: each peer makes its own.
#include <array>
#include <string>

#include "platform/core/Node2D.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/gfx/Rect.h"
#include "platform/image/Image.h"

namespace stratum {

class DestroyParticle : public Node2D {
public:
    static constexpr int EMITTERS = 5;
    static constexpr double PLAY_TIME = 3.0, FADE_TIME = 1.0;
    // A block's fragments rise this far above the given point.
    static constexpr double BLOCK_LIFT = 20.0;

    DestroyParticle();

    // `type` "block" or "item"; the picture is the pack's for `item_name`.
    void init(Vector2 got_position, const std::string& type, const std::string& item_name,
              const std::string& pack);
    // The tint of the whole effect; the fade drives its alpha.
    void set_transparent_value(const Color& got_value) { modulate = got_value; }

    ParticleEmitter& emitter(int i) { return *emitters_[static_cast<std::size_t>(i)]; }
    const Image& picture() const { return picture_; }

    void process(double dt) override;
    void draw(DrawContext& context) override;

private:
    std::array<ParticleEmitter*, EMITTERS> emitters_{};
    Image picture_;
    bool texture_made_ = false;
    double age_ = 0.0;
};

}  // namespace stratum
