// Particle emitters simulated headless: how many come, how they move, when they die.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/MainLoop.h"
#include "platform/gfx/NullDrawContext.h"
#include "platform/gfx/ParticleEmitter.h"
#include "platform/widgets/WidgetTree.h"

namespace stratum {
namespace {

// A quarter of a second is exact in binary, so four frames add up to exactly 1.0 and a test can
// name the very frame in which a one-second lifetime ends.
constexpr double kFrame = 0.25;

// The fixed seed makes the random directions and speeds repeat from run to run. The caller owns
// the emitter until it is moved into a tree; tests without a tree step it by hand with advance().
std::unique_ptr<ParticleEmitter> burst(int amount, double lifetime) {
    auto e = std::make_unique<ParticleEmitter>("Burst");
    e->amount = amount;
    e->lifetime = lifetime;
    e->set_seed(7);
    return e;
}

TEST(ParticleBurst, EmitsItsCountAtOnceAndAllDieAfterTheirLifetime) {
    MainLoop loop;
    ParticleEmitter* e = loop.root().add_child(burst(5, 1.0));
    int finished = 0;
    e->finished.connect([&] { ++finished; });
    // The frame that emits leaves the new particles at age 0, so three more frames make them 0.75
    // s old and the fourth brings them to 1 s.
    loop.run_frame(kFrame);
    EXPECT_EQ(e->get_particles().size(), 5u);
    loop.run_frames(3, kFrame);  // 0.75 s old: alive
    EXPECT_EQ(e->get_particles().size(), 5u);
    EXPECT_FALSE(e->is_emitting());
    EXPECT_EQ(finished, 0);
    loop.run_frame(kFrame);      // 1 s old: gone
    EXPECT_TRUE(e->get_particles().empty());
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(e->is_active());
    loop.run_frames(4, kFrame);  // one shot: nothing more, and told once
    EXPECT_TRUE(e->get_particles().empty());
    EXPECT_EQ(finished, 1);

    e->restart();
    loop.run_frame(kFrame);
    EXPECT_EQ(e->get_particles().size(), 5u);
}

TEST(ParticleBurst, WithNoExplosivenessTheCountIsSpreadOverTheLifetime) {
    auto e = burst(4, 1.0);
    e->explosiveness = 0;
    std::vector<std::size_t> alive;
    for (int i = 0; i < 6; ++i) {
        e->advance(kFrame);
        alive.push_back(e->get_particles().size());
    }
    // One every 0.25 s; the first dies 1 s after it came, as the last arrives.
    EXPECT_EQ(alive, (std::vector<std::size_t>{1, 2, 3, 4, 3, 2}));
}

TEST(ParticleStream, AContinuousEmitterKeepsItsCountAliveUntilStopped) {
    auto e = burst(4, 1.0);
    e->one_shot = false;
    e->explosiveness = 0;
    for (int i = 0; i < 20; ++i) {
        e->advance(kFrame);
        // The first three steps are still filling up with 1, 2 and 3 particles. From the fourth
        // on, each birth makes up for a death.
        if (i >= 3) {
            EXPECT_EQ(e->get_particles().size(), 4u) << i;
        }
    }
    e->stop();
    // Four frames are one whole lifetime, enough for even the youngest particle to age out.
    for (int i = 0; i < 4; ++i) e->advance(kFrame);
    EXPECT_TRUE(e->get_particles().empty());
}

TEST(ParticleMotion, StartsWithinTheSpreadAndSpeedThenFallsWithGravity) {
    auto e = burst(200, 2.0);
    e->direction = 0;  // to the right
    e->spread = 0.3;
    e->speed_min = 100;
    e->speed_max = 150;
    e->gravity = {0, 400};
    // The first step only emits: no gravity has been added and nothing has moved, so the launch
    // values can be checked bare.
    e->advance(0.1);
    for (const Particle& p : e->get_particles()) {
        const double angle = std::atan2(p.velocity.y, p.velocity.x);
        const double speed = p.velocity.length();
        EXPECT_LE(std::fabs(angle), 0.3 + 1e-9);
        EXPECT_GE(speed, 100 - 1e-9);
        EXPECT_LE(speed, 150 + 1e-9);
        EXPECT_EQ(p.position, (Vector2{}));
    }
    // A copy is needed because advance() changes the particles in place. Pairing by index holds
    // since 0.6 s is well short of the 2 s lifetime, so none has died.
    const std::vector<Particle> before = e->get_particles();
    e->advance(0.5);
    for (std::size_t i = 0; i < before.size(); ++i) {
        const Particle& p = e->get_particles()[i];
        // Gravity adds 400 * 0.5 = 200 downwards and leaves the sideways speed alone, so x is
        // simply speed times time.
        EXPECT_NEAR(p.velocity.y, before[i].velocity.y + 200, 1e-9);
        EXPECT_NEAR(p.position.x, before[i].velocity.x * 0.5, 1e-9);
    }
}

TEST(ParticleMotion, OutsideLocalCoordinatesParticlesStayWhereTheyWereEmitted) {
    MainLoop loop;
    auto* holder = loop.root().add_child(std::make_unique<Node2D>("Holder"));
    holder->position = {300, 200};
    ParticleEmitter* e = holder->add_child(burst(3, 1.0));
    e->local_coords = false;
    // Without speed or gravity, only the holder's move could shift a particle.
    e->speed_min = e->speed_max = 0;
    e->gravity = {};
    loop.run_frame(kFrame);
    holder->position = {0, 0};  // the emitter moves away
    loop.run_frame(kFrame);
    for (const Particle& p : e->get_particles()) EXPECT_EQ(p.position, (Vector2{300, 200}));
    NullDrawContext ctx(800, 600);
    draw_tree(ctx, loop.root());  // draws without a picture, from any space
}

TEST(ParticleBurst, NothingLivesWithoutALifetime) {
    auto e = burst(5, 0);
    e->advance(kFrame);
    EXPECT_TRUE(e->get_particles().empty());
    EXPECT_FALSE(e->is_active());
}

}  // namespace
}  // namespace stratum
