#pragma once
// DeathParticle: the puff where a mob died: eight emitters started together,
// playing for PLAY_TIME, fading over FADE_TIME, then freed. Never saved or sent.
#include <array>

#include "platform/core/Node2D.h"
#include "platform/gfx/ParticleEmitter.h"

namespace stratum {

class DeathParticle : public Node2D {
public:
    static constexpr int EMITTERS = 8;
    static constexpr double PLAY_TIME = 3.0, FADE_TIME = 1.0;

    DeathParticle();

    void init(Vector2 got_position);
    void set_transparent_value(const Color& got_value) { modulate = got_value; }
    ParticleEmitter& emitter(int i) { return *emitters_[static_cast<std::size_t>(i)]; }

    void process(double dt) override;

private:
    std::array<ParticleEmitter*, EMITTERS> emitters_{};
    double age_ = 0.0;
};

}  // namespace stratum
