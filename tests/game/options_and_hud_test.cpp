// The options a start takes, and the scene's own frame steps of the HUD.
#include <cmath>

#include "GameFixture.h"
#include "platform/audio/AudioGain.h"

namespace stratum::test {
namespace {

// Starts a game from written options and checks what the scene took from them, then drives single
// HUD steps by hand instead of running whole frames. Options and world are written before
// start_game, which the checks on the running game follow. The HUD tests set a timer or the held
// item, call one update method, and read the result from the game's state or from a recording
// interface.
class StartOptions : public GameFixture {};

TEST_F(StartOptions, UnknownPackFallsBackAndVolumeZeroIsSilence) {
    write_options(Value::object({{"resource_pack", "../../etc"},
                                 {"bgm_volume", "0"},
                                 {"sound_volume", "100"},
                                 {"particle_effect", "off"},
                                 {"mini_map_zoom", "80"}}));
    make_world();
    start_game();
    EXPECT_EQ(game->resource_pack, static_load().default_resource_pack);
    // Zero gain has no finite decibel value, so silence must come out as a finite level that still
    // counts as silent.
    EXPECT_TRUE(std::isfinite(game->music().volume_db));
    EXPECT_TRUE(is_silent_db(game->music().volume_db));
    // Full volume is a doubled gain: 20 * log10(2) is about 6.02 dB.
    EXPECT_NEAR(game->sound_audio_manager().volume_db, 6.02, 0.01);
    EXPECT_FALSE(game->is_particle_effect_on);
    EXPECT_EQ(game->mini_map_zoom, 80);
}

TEST_F(StartOptions, KnownPackIsKept) {
    write_options(Value::object({{"resource_pack", "official_old"}}));
    make_world();
    start_game();
    EXPECT_EQ(game->resource_pack, "official_old");
}

class Hud : public GameFixture {
protected:
    struct Shown : GameInterface {
        bool visible = false;
        double fill = -1;
        int enabled_calls = 0;
        void show_attack_indicator(Game&, bool v, double f) override {
            visible = v;
            fill = f;
        }
        void set_death_buttons_enabled(Game&, bool) override { ++enabled_calls; }
    };
    Shown* shown = nullptr;

    void SetUp() override {
        GameFixture::SetUp();
        write_options();
        make_world();
        auto ui = std::make_unique<Shown>();
        // Taken before the move, which leaves ui null; the pointer doesn't own the interface.
        shown = ui.get();
        start_game(std::move(ui));
    }
};

TEST_F(Hud, AttackIndicatorFillsOverTheSwordsCooldown) {
    PlayerEntity* p = game->get_local_player();
    struct Case {
        const char* item;
        double timer;
        bool visible;
        double fill;
    };
    // Fill is 1 - timer / cooldown, held at 0 or above: with gold's 0.5 s, 0.2 left gives 0.6,
    // while 0.8 would give -0.6 and shows 0. A timer of 0 hides the indicator, so that row's -1 is
    // never compared.
    for (const Case c : {Case{"IRON_SWORD", 1.0, true, 0.0}, {"IRON_SWORD", 0.25, true, 0.75},
                         {"GOLD_SWORD", 0.5, true, 0.0}, {"GOLD_SWORD", 0.2, true, 0.6},
                         {"GOLD_SWORD", 0.8, true, 0.0}, {"IRON_SWORD", 0.0, false, -1}}) {
        p->in_hand_item_name = c.item;
        p->attack_timer = c.timer;
        game->update_hotbar_attack_indicator();
        EXPECT_EQ(shown->visible, c.visible) << c.item << " " << c.timer;
        if (c.visible) {
            EXPECT_NEAR(shown->fill, c.fill, 1e-9) << c.item << " " << c.timer;
        }
    }
}

TEST_F(Hud, DeathButtonsComeBackOneFrameAfterTheirSecond) {
    game->interface_state().die_no_press_timer = 1.0;
    int frames = 0;
    // The cap ends the loop even if the buttons are never enabled.
    while (shown->enabled_calls == 0 && frames < 200) {
        game->update_die_no_press_timer(kFrame);
        ++frames;
    }
    EXPECT_EQ(shown->enabled_calls, 1);
    EXPECT_EQ(game->interface_state().die_no_press_timer, 0.0);
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 61);
    // A further step at zero must not enable the buttons again.
    game->update_die_no_press_timer(kFrame);
    EXPECT_EQ(shown->enabled_calls, 1);
}

TEST_F(Hud, UiFreezeTimerRunsDownAndStopsAtZero) {
    game->interface_state().ui_freeze_timer = 0.3;
    // Thirty frames are about half a second, well past 0.3, so a timer that didn't stop would go
    // negative.
    for (int i = 0; i < 30; ++i) game->update_ui_freeze_timer(kFrame);
    EXPECT_EQ(game->interface_state().ui_freeze_timer, 0.0);
}

}  // namespace
}  // namespace stratum::test
