/*
 * A short burst of grey puffs that removes itself. The constructor builds the emitters stopped,
 * init places the node and starts them, and process ages it, fades it and frees it.
 */
#include "entities/DeathParticle.h"

#include <algorithm>
#include <numbers>

namespace stratum {

DeathParticle::DeathParticle() : Node2D("DeathParticle") {
    for (int i = 0; i < EMITTERS; ++i) {
        auto e = std::make_unique<ParticleEmitter>("Emitter" + std::to_string(i));
        // Eight puffs around the body, drifting up and thinning out.
        e->amount = 4;
        e->lifetime = 1.2;
        e->explosiveness = 0.8;
        // The directions fan out evenly around straight up, 0.3 rad apart: 1.05 rad to one side
        // for i = 0 and to the other for i = 7.
        e->direction = -std::numbers::pi / 2 + (i - 3.5) * 0.3;
        e->spread = 0.35;
        e->speed_min = 20;
        e->speed_max = 60;
        e->gravity = {0, -40};
        e->particle_size = {8, 8};
        e->end_scale = 0.3;
        const float grey = 0.75f + 0.03f * static_cast<float>(i % 4);
        e->start_color = {grey, grey, grey, 0.9f};
        e->end_color = {grey, grey, grey, 0.0f};
        // Each emitter gets a different seed, so the puffs do not share one random sequence.
        e->set_seed(static_cast<std::int64_t>(i) * 104729 + 3);
        e->stop();
        emitters_[static_cast<std::size_t>(i)] = add_child(std::move(e));
    }
}

void DeathParticle::init(Vector2 got_position) {
    position = got_position;
    for (ParticleEmitter* e : emitters_) e->restart();
}

void DeathParticle::process(double dt) {
    age_ += dt;
    if (age_ >= PLAY_TIME + FADE_TIME) {
        queue_free();
        return;
    }
    // Full opacity during the play time, then a straight fall to 0 over the fade time.
    const double fade = age_ <= PLAY_TIME ? 1.0 : 1.0 - (age_ - PLAY_TIME) / FADE_TIME;
    set_transparent_value({1, 1, 1, static_cast<float>(std::clamp(fade, 0.0, 1.0))});
}

}  // namespace stratum
