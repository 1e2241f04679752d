// The tick clock in the scene: when all light is refreshed, the day count and
// the moon, the host's world-time messages and the sky it shows.
#include <gtest/gtest.h>

#include "game/DayCycle.h"
#include "game/DeveloperStart.h"
#include "game/Sky.h"
#include "game/light/LightFixture.h"

namespace stratum::test {
namespace {

// A refresh of all light leaves no flag of its own, so the fixture detects one by the light jobs
// it queues. With only one unlit chunk loaded, a job queue that is not empty after a tick means
// that tick refreshed everything.
class ClockTest : public LightFixture {
protected:
    void SetUp() override {
        LightFixture::SetUp();
        // One chunk without light: every refresh of all light queues it.
        put_chunk({0, 0}, {});
    }

    struct Refresh {
        std::int64_t tick, level;
        friend bool operator==(const Refresh&, const Refresh&) = default;
    };
    // Ticks as the clock's task does, noting the ticks that refreshed all light.
    std::vector<Refresh> tick(int n) {
        std::vector<Refresh> refreshes;
        for (int i = 0; i < n; ++i) {
            // Read before tick_once moves the clock on, so an entry names the tick that was worked
            // on and not the one after it. Starting at 8995, ten rounds note ticks 8995 to 9004.
            const std::int64_t t = game->clock().tick();
            game->tick_once();
            if (!game->light().jobs().empty()) refreshes.push_back({t, game->clock().sky_light()});
            // The light loop is not started here, so jobs left in the queue would make every later
            // tick look like a refresh.
            game->light().jobs().clear();
        }
        return refreshes;
    }
};

TEST_F(ClockTest, AllLightIsRefreshedOnlyOnTheSkyLightSteps) {
    struct Case {
        std::int64_t start, level;
        int ticks;
        std::vector<Refresh> refreshes;
    };
    // Each start level is the one the day would have stored by then, and each range of ticks
    // encloses at most one step: 6745 with 10 ticks covers 6745 to 6754 and so takes in 6753.
    const Case cases[] = {
        {6490, 48, 20, {}},  // 6500 computes 42, raised to the 48 it already has
        {6745, 48, 10, {{6753, 64}}},
        {8995, 240, 10, {{9000, 255}}},
        {18160, 255, 10, {{18165, 240}}},
        {20420, 64, 10, {{20424, 48}}},
        {23995, 48, 10, {}},  // through midnight
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        game->clock().set_tick(c.start);
        // The stored level is set apart from the tick because a refresh depends on the two
        // together: a tick whose level equals the stored one refreshes nothing.
        game->clock().set_sky_light(c.level);
        EXPECT_EQ(tick(c.ticks), c.refreshes);
    }
}

TEST_F(ClockTest, AWorldReadAtTickSevenThousandTakesItsLevelAtOnce) {
    game->clock().set_tick(7000);
    game->clock().set_sky_light(255);
    // With true, any computed level is taken, not only one of the day's regular steps. 84 is no
    // such step, and an ordinary tick would have kept the 255.
    game->calculate_current_sky_light(true);
    EXPECT_EQ(game->clock().sky_light(), 84);
    EXPECT_FALSE(game->light().jobs().empty());
    // The call above queued light too; without this the first tick below would be noted as a
    // refresh.
    game->light().jobs().clear();
    const auto refreshes = tick(200);
    ASSERT_FALSE(refreshes.empty());
    // The clock goes back to the regular steps: 7000 to 7129 change nothing although the computed
    // level climbs from 84 to 95.
    EXPECT_EQ(refreshes.front(), (Refresh{7130, 96}));
}

TEST_F(ClockTest, TheDayIsCountedAtNineThousandNotAtMidnight) {
    const auto& phases = static_load().game_data().moon_phase_dict;
    ASSERT_TRUE(phases.contains(0) && phases.contains(7));
    // Day 7 is the last of the eight phases, so the next day must wrap to phase 0 and not look for
    // a phase 8.
    game->clock().set_day(7);
    game->update_moon_phase();
    EXPECT_EQ(game->sky->moon_x, phases.at(7).x);

    game->clock().set_tick(8999);
    tick(1);
    // The day is counted on the value the clock arrives at, so the step from 8999 to 9000 already
    // shows day 8. The sky light differs: its change belongs to the step that begins at 9000.
    EXPECT_EQ(game->clock().tick(), 9000);
    EXPECT_EQ(game->clock().day(), 8);
    EXPECT_EQ(game->sky->moon_x, phases.at(0).x);
    EXPECT_EQ(game->sky->moon_y, phases.at(0).y);
    EXPECT_EQ(game->sky->moon_brightness, phases.at(0).brightness);

    game->clock().set_tick(23999);
    tick(1);
    EXPECT_EQ(game->clock().tick(), 0);
    EXPECT_EQ(game->clock().day(), 8);
}

TEST_F(ClockTest, TheHostSendsTheTimeEveryThousandTicksWithTheDayAlreadyCounted) {
    play_as_peer(1);
    game->sky->cloud_offset = 123.5;
    game->clock().set_day(4);
    // Three ticks from each start cross exactly one multiple of a thousand, which gives one
    // message per start: 1000, 9000 and the end of the day.
    for (const std::int64_t start : {998, 8999, 23999}) {
        game->clock().set_tick(start);
        tick(3);
    }
    ASSERT_EQ(network->world_infos.size(), 3u);
    const auto& [t1, d1, c1, f1] = network->world_infos[0];
    EXPECT_EQ(t1, 1000);
    EXPECT_EQ(d1, 4);
    EXPECT_DOUBLE_EQ(c1, 123.5);
    EXPECT_TRUE(f1);
    EXPECT_EQ(network->world_infos[1].tick_timer, 9000);
    EXPECT_EQ(network->world_infos[1].world_day, 5);  // the morning's message carries the new day
    // The last tick of a day goes out as 24000; the receivers wrap it themselves.
    EXPECT_EQ(network->world_infos[2].tick_timer, 24000);
    // 23999 wraps to 0 and two more ticks follow, so the clock itself never keeps the 24000 that
    // was sent.
    EXPECT_EQ(game->clock().tick(), 2);

    // Neither a client nor a single player sends the time.
    for (const bool client : {true, false}) {
        if (client) {
            play_as_peer(2);
        } else {
            play_as_peer(1);
            // A single player is peer 1 as well, so the peer number alone cannot decide whether to
            // send; this flag has to be off.
            static_load().run().is_muti_mode = false;
        }
        // The first of the two ticks reaches 1000, where a host would send.
        game->clock().set_tick(999);
        tick(2);
        EXPECT_TRUE(network->world_infos.empty());
    }
}

TEST_F(ClockTest, TheSkyFollowsTheDay) {
    struct Case {
        std::int64_t tick;
        double sky, clouds, stars, sun, moon;
    };
    // Sky and stars add up to 1. At 19500 the night, which falls from 18000 to 21000, is half
    // done, while the moon has covered 1500 of its 12000 ticks, which is 0.125.
    const Case cases[] = {
        {12000, 1.0, 1.0, 0.0, 0.5, 0.0},  // noon
        {18000, 1.0, 2500.0 / 3500.0, 0.0, 1.0, 0.0},  // the clouds darken first
        {19500, 0.5, 1000.0 / 3500.0, 0.5, 0.0, 0.125},
        {0, 0.0, 0.0, 1.0, 0.0, 0.5},  // midnight
        {7500, 0.5, 0.5, 0.5, 0.125, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tick);
        game->clock().set_tick(c.tick);
        game->update_day_night_cycle();
        const Sky& sky = *game->sky;
        EXPECT_NEAR(sky.sky_opacity, c.sky, 1e-9);
        EXPECT_NEAR(sky.cloud_opacity, c.clouds, 1e-9);
        EXPECT_NEAR(sky.star_opacity, c.stars, 1e-9);
        EXPECT_NEAR(sky.mini_map_star_opacity, c.stars, 1e-9);
        EXPECT_NEAR(sky.sun_progress, c.sun, 1e-9);
        EXPECT_NEAR(sky.moon_progress, c.moon, 1e-9);
        // The colour is looked up by darkness, so the opacity is turned round: a sky of 1.0 asks
        // for the colour at 0.0.
        const Color tint = DayCycle::sky_color(1.0 - c.sky);
        EXPECT_EQ(sky.sky_tint, tint);
    }
    // The arc spans the window.
    game->viewport_width = 1000;
    // The width must be set first, as the arc is laid out from it here: 1000 gives an end at 1080,
    // 80 beyond the right edge.
    game->update_path_2d();
    EXPECT_EQ(game->sky->arc_end(), (Vector2{1080.0, 500.0}));
    EXPECT_DOUBLE_EQ(game->sky->arc_point(0.5).y, Sky::ARC_TOP_Y);
}

TEST_F(ClockTest, TheDevelopersTickFlagSetsTheClockAsAtAStart) {
    // Valid ticks are whole numbers from 0 to 23999, so 24000 is the first one too high.
    for (const char* bad : {"24000", "-1", "noon", "12000.5"}) {
        EXPECT_FALSE(DeveloperStart::parse_arguments({"--tick", bad}).ok) << bad;
    }
    const auto options = DeveloperStart::parse_arguments({"--world", "look", "--tick", "19000"});
    ASSERT_TRUE(options.ok);
    ASSERT_EQ(options.tick, std::optional<std::int64_t>(19000));

    game->set_tick_timer(*options.tick);
    EXPECT_EQ(game->clock().tick(), 19000);
    EXPECT_EQ(game->clock().sky_light(), DayCycle::computed_sky_light(19000));  // any level, as at a start
    EXPECT_FALSE(game->light().jobs().empty());
    // The sky is up to date without a separate call to update_day_night_cycle.
    EXPECT_NEAR(game->sky->star_opacity, DayCycle::night_ratio(19000), 1e-12);
}

}  // namespace
}  // namespace stratum::test
