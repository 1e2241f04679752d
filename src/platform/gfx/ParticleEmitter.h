#pragma once
// ParticleEmitter: a small burst or stream of particles, simulated without
// any drawing and drawn as sprites (a region of a picture) or small squares.
//
// Each cycle of `lifetime` seconds emits `amount` particles, spread over the
// first (1 - explosiveness) of the cycle (explosiveness 1: all at once). A
// particle leaves the emitter's origin in `direction` (radians; 0 is +x, y
// points down) turned by up to `spread` either way, at a speed between
// speed_min and speed_max, falls with `gravity` (pixels per second squared)
// and dies once it is `lifetime` seconds old. Colour and scale go from their
// start to their end values over its life. A one-shot emitter runs one cycle
// and emits `finished` once its last particle has died; a continuous one
// emits until stopped. Particles live in the emitter's own space, or with
// local_coords off where they were emitted in the world.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/Node2D.h"
#include "platform/core/Signal.h"
#include "platform/core/Vector2.h"
#include "platform/gfx/Rect.h"
#include "platform/gfx/Texture.h"
#include "platform/util/Random.h"

namespace stratum {

struct Particle {
    Vector2 position;  // emitter space, or global with local_coords off
    Vector2 velocity;
    double age = 0;
    double scale = 1;  // the particle's own size factor, drawn from scale_min..scale_max
};

class ParticleEmitter : public Node2D {
public:
    explicit ParticleEmitter(std::string name = {});

    int amount = 8;
    double lifetime = 1.0;
    bool one_shot = true;
    double explosiveness = 1.0;
    double direction = -1.5707963267948966;  // up
    double spread = 0.5;                     // radians either way
    double speed_min = 50;
    double speed_max = 100;
    Vector2 gravity{0, 600};
    double scale_min = 1;
    double scale_max = 1;
    double end_scale = 1;  // scale at the end of life, times the particle's own
    Color start_color;
    Color end_color;
    TexturePtr texture;
    std::optional<RectI> region;  // a part of the texture only
    Vector2 particle_size{4, 4};  // without a texture
    bool local_coords = true;

    // Starts a new cycle now (a one-shot emitter runs once more).
    void restart();
    // No more particles are emitted; those alive live on.
    void stop() { emitting_ = false; }
    bool is_emitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool is_active() const { return emitting_ || !particles_.empty(); }
    void set_seed(std::int64_t seed) { random_ = Random(seed); }

    const std::vector<Particle>& get_particles() const { return particles_; }
    // Ages and moves the particles by dt, lets the old ones die, then emits
    // the ones due. The main loop calls it every frame through process().
    void advance(double dt);
    void process(double dt) override;
    void draw(DrawContext& ctx) override;

    Signal<> finished;

private:
    void emit_one();

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = true;
    bool finished_sent_ = false;
    double cycle_time_ = 0;
    int emitted_in_cycle_ = 0;
};

}  // namespace stratum
