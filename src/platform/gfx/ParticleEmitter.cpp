/*
 * Simulates particles in advance() and turns them into sprites or squares in draw(), which leaves
 * the simulation as it is. advance() moves and ages the living, removes the expired, emits those
 * due and last reports the end of a one-shot run. cycle_time_ and emitted_in_cycle_ hold the
 * progress of the current cycle.
 */
#include "platform/gfx/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scheduler.h"
#include "platform/gfx/DrawContext.h"
#include "platform/core/Tween.h"

namespace stratum {

ParticleEmitter::ParticleEmitter(std::string name) : Node2D(std::move(name)), random_(Random::from_entropy()) {}

// Living particles vanish at once, and finished_sent_ is cleared so that the next run can report
// its end again.
void ParticleEmitter::restart() {
    particles_.clear();
    emitting_ = true;
    finished_sent_ = false;
    cycle_time_ = 0;
    emitted_in_cycle_ = 0;
}

void ParticleEmitter::emit_one() {
    Particle p;
    const double angle = direction + random_.randf_range(-spread, spread);
    const double speed = random_.randf_range(speed_min, speed_max);
    p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
    // With local_coords off the global position is stored, so later moves of the emitter leave the
    // particle behind.
    p.position = local_coords ? Vector2{} : get_global_position();
    p.scale = random_.randf_range(scale_min, scale_max);
    particles_.push_back(p);
}

void ParticleEmitter::advance(double dt) {
    if (!std::isfinite(dt) || dt < 0) dt = 0;
    constexpr double eps = Scheduler::TIME_EPSILON;
    const double life = std::isfinite(lifetime) && lifetime > 0 ? lifetime : 0;
    for (Particle& p : particles_) {
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.age += dt;
    }
    // Runs before emission, so a new particle is first drawn at age 0 from its starting point.
    std::erase_if(particles_, [&](const Particle& p) { return p.age + eps >= life; });

    const int count = std::max(0, amount);
    if (emitting_ && life > 0) {
        const double window = life * (1.0 - std::clamp(explosiveness, 0.0, 1.0));
        // The + 1 makes the first particle due at time 0. With count 8 and window 1, a cycle_time_
        // of 0.25 gives floor(2) + 1 = 3 due.
        const int due = window <= eps ? count
                                      : std::min(count, static_cast<int>(std::floor(cycle_time_ * count / window + eps)) + 1);
        while (emitted_in_cycle_ < due) {
            emit_one();
            ++emitted_in_cycle_;
        }
        cycle_time_ += dt;
        if (cycle_time_ + eps >= life) {
            while (emitted_in_cycle_ < count) {  // a frame longer than the window still emits them all
                emit_one();
                ++emitted_in_cycle_;
            }
            if (one_shot) {
                emitting_ = false;
            } else {
                // The remainder is kept so that cycles do not drift: 1.1 s with a life of 1 s
                // starts the next one at 0.1 s.
                cycle_time_ = std::fmod(cycle_time_, life);
                emitted_in_cycle_ = 0;
            }
        }
    } else if (emitting_) {
        emitting_ = false;  // nothing lives: nothing to emit
    }

    if (one_shot && !emitting_ && particles_.empty() && !finished_sent_) {
        // Set before the signal, so that a callback calling restart() does not have its reset
        // overwritten.
        finished_sent_ = true;
        finished.emit();
    }
}

void ParticleEmitter::process(double dt) { advance(dt); }

void ParticleEmitter::draw(DrawContext& ctx) {
    if (particles_.empty()) return;
    const Color global_modulate = get_global_modulate();
    const Transform2D to_local = get_global_transform().inverse();
    const RectI src = texture ? (region ? *region : RectI{0, 0, texture->width(), texture->height()}) : RectI{};
    const double base_w = texture ? src.w : particle_size.x, base_h = texture ? src.h : particle_size.y;
    // The fallback avoids dividing by zero below.
    const double life = lifetime > 0 ? lifetime : 1;
    for (const Particle& p : particles_) {
        const double k = std::clamp(p.age / life, 0.0, 1.0);
        const Color c = tween_detail::lerp(start_color, end_color, k) * global_modulate;
        const double s = p.scale * tween_detail::lerp(1.0, end_scale, k);
        const Vector2 at = local_coords ? p.position : to_local.xform(p.position);
        const RectF dst{static_cast<float>(at.x - base_w * s / 2), static_cast<float>(at.y - base_h * s / 2),
                        static_cast<float>(base_w * s), static_cast<float>(base_h * s)};
        if (texture) ctx.draw_region(*texture, src, dst, c);
        else ctx.fill_rect(dst, c);
    }
}

}  // namespace stratum
