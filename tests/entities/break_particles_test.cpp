// The break fragments and death puffs: made only while particles are on,
// never for a torch, with the pieces of the picture the kind asks for, and
// gone after their play and fade.
#include <gtest/gtest.h>

#include "TileWorld.h"
#include "entities/DeathParticle.h"
#include "entities/DestroyParticle.h"

namespace stratum::test {
namespace {

// Each test asks the game for particles and then looks at the children of two nodes: break
// fragments land in back_particles, death puffs in front_particles. fragments() lists the
// fragments not yet marked dying, in child order, which the first test relies on to tell block,
// food and stick apart. The pointers belong to the node tree, so one must not be used after its
// effect has gone.
class BreakParticles : public TileWorld {
protected:
    std::vector<DestroyParticle*> fragments() const {
        std::vector<DestroyParticle*> out;
        for (Node* n : game->back_particles->get_children())
            if (auto* p = dynamic_cast<DestroyParticle*>(n); p && !p->is_dying()) out.push_back(p);
        return out;
    }
};

TEST_F(BreakParticles, ABlockShowsFivePiecesRaisedAFoodFourLargerOnes) {
    game->summon_destroy_particle({100, 100}, "block", "STONE");
    game->summon_destroy_particle({100, 100}, "item", "APPLE");
    game->summon_destroy_particle({100, 100}, "item", "STICK");
    const auto made = fragments();
    ASSERT_EQ(made.size(), 3u);
    DestroyParticle& block = *made[0];
    // A block's fragments start twenty pixels above the point asked for, 100 - 20 = 80, while the
    // food below stays at 100.
    EXPECT_EQ(block.position, (Vector2{100, 80}));
    for (int i = 0; i < DestroyParticle::EMITTERS; ++i) {
        ASSERT_TRUE(block.emitter(i).region);
        EXPECT_EQ(block.emitter(i).region->w, 2);
        EXPECT_TRUE(block.emitter(i).visible);
    }
    DestroyParticle& food = *made[1];
    EXPECT_EQ(food.position, (Vector2{100, 100}));
    for (int i = 0; i < 4; ++i) EXPECT_EQ(food.emitter(i).region->h, 3);
    EXPECT_FALSE(food.emitter(4).visible);
    // Any other item keeps all five.
    for (int i = 0; i < DestroyParticle::EMITTERS; ++i) EXPECT_TRUE(made[2]->emitter(i).visible);
}

TEST_F(BreakParticles, NoneForATorchNoneWhenSwitchedOff) {
    game->summon_destroy_particle({0, 0}, "block", "TORCH");
    EXPECT_TRUE(fragments().empty());
    game->summon_destroy_particle({0, 0}, "block", "DIRT");
    game->summon_death_particle({0, 0});
    EXPECT_EQ(game->front_particles->get_children().size(), 1u);
    // Switching off clears the live ones and makes no more.
    game->is_particle_effect_on = false;
    game->clear_particles();
    // The checks below read the raw child lists, which unlike fragments() do not skip dying nodes,
    // so a frame runs first.
    frames(1);
    EXPECT_TRUE(game->back_particles->get_children().empty());
    EXPECT_TRUE(game->front_particles->get_children().empty());
    game->summon_destroy_particle({0, 0}, "block", "DIRT");
    game->summon_death_particle({0, 0});
    EXPECT_TRUE(game->back_particles->get_children().empty());
    EXPECT_TRUE(game->front_particles->get_children().empty());
}

TEST_F(BreakParticles, EffectsPlayThreeSecondsFadeOneAndGo) {
    game->summon_destroy_particle({0, 0}, "block", "DIRT");
    game->summon_death_particle({0, 0});
    auto* puff = dynamic_cast<DeathParticle*>(game->front_particles->get_children().at(0));
    ASSERT_NE(puff, nullptr);
    seconds(2.9);
    EXPECT_FLOAT_EQ(fragments().at(0)->modulate.a, 1.0f);
    EXPECT_FLOAT_EQ(puff->modulate.a, 1.0f);
    // 2.9 + 0.6 = 3.5 seconds is half way through the fade that starts at 3, so alpha is near 0.5.
    // Another 0.6 gives 4.1, past the end at 4.
    seconds(0.6);
    EXPECT_NEAR(fragments().at(0)->modulate.a, 0.5f, 0.05f);
    seconds(0.6);
    EXPECT_TRUE(fragments().empty());
    EXPECT_TRUE(game->front_particles->get_children().empty());
}

TEST_F(BreakParticles, ASurvivalBreakMakesFragmentsACreativeOneNone) {
    for (std::int64_t x = -4; x <= 4; ++x) game->set_block({x, 1}, id_of("STONE"), BlockLayer::solid, true);
    Player& me = spawn({25.0, 50.0});
    frames(2);
    for (const char* mode : {"survival", "creative"}) {
        SCOPED_TRACE(mode);
        game->clear_particles();
        frames(1);
        me.gamemode = mode;
        // The survival pass has broken this block, so it is placed again for the creative one.
        game->set_block({3, 0}, id_of("DIRT"), BlockLayer::solid, true);
        ASSERT_TRUE(me.destroy_block({3, 0}));
        frames(1);
        // A frame and an explicit pass both run before the count, so the zero expected in creative
        // is not just a count taken too early.
        game->process_set_block_pass();
        EXPECT_EQ(fragments().size(), std::string(mode) == "survival" ? 1u : 0u);
    }
}

}  // namespace
}  // namespace stratum::test
