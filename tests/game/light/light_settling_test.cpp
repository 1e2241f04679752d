// Light of many chunks at once, as the start of a game lights them: once the
// light jobs have run out, every chunk must show what lighting all of them
// again would give, whatever order the chunk keys sort in and whatever sky
// level the jobs began with.
#include <gtest/gtest.h>

#include "game/light/LightFixture.h"

namespace stratum::test {
namespace {

// Run with smooth lighting on and off.
class LightSettlingTest : public LightFixture, public ::testing::WithParamInterface<bool> {
protected:
    struct Picture {
        std::map<std::string, ChunkLight::Levels> levels;
        std::map<std::string, std::vector<std::uint8_t>> images;
    };

    // A strip of chunks x = -2..1: an upper row of open air over grass, and a
    // stone row below with a cave that crosses every border, lit by one torch
    // at each end of the strip. Chunk keys sort "-1" before "-2" before "0".
    void lay_strip() {
        auto upper = std::vector<std::string>(15, "................");
        upper.push_back("GGGGGGGGGGGGGGGG");
        auto lower = std::vector<std::string>(16, "################");
        lower[4] = "................";
        for (std::int64_t x = -2; x <= 1; ++x) {
            put_chunk({x, -1}, upper);
            auto rows = lower;
            if (x == -2) rows[4][1] = 'T';
            if (x == 1) rows[4][14] = 'T';
            put_chunk({x, 0}, rows);
        }
    }

    // Every loaded chunk is lit, as at the start of a game; with
    // top_rows_first the sky enters each column's top chunk before that, as
    // the single-player start sets it, else only the refresh of all light
    // that ends the lighting gives the top chunks their sky.
    void start_light(bool top_rows_first) {
        if (top_rows_first) {
            for (std::int64_t x = -2; x <= 1; ++x)
                set_sky_row({x, -1}, static_cast<std::uint8_t>(game->clock().sky_light()));
        }
        game->init_light();
        game->light_thread.start(loop->scheduler(), game->process_light(), game->get_id());
    }

    Picture picture() const {
        Picture p;
        for (const auto& [pos, chunk] : game->chunks()) {
            const ChunkLight* light = game->get_chunk_light(pos);
            if (!light) continue;
            p.levels[chunk_key(pos)] = game->light().levels(pos)[0];
            p.images[chunk_key(pos)] = light->image().levels();
        }
        return p;
    }

    // Lights every chunk again, over and over, until nothing can change: the
    // light the world's blocks and sky level call for.
    Picture relit_fully() {
        for (int sweep = 0; sweep < 40; ++sweep) {
            for (const auto& [pos, chunk] : game->chunks()) {
                if (ChunkLight* light = game->get_chunk_light(pos)) {
                    light->update_light_data();
                    light->update_texture(LightJob::relight);
                }
            }
        }
        return picture();
    }

    void expect_settled() {
        const Picture settled = picture();
        ASSERT_EQ(settled.levels.size(), 8u);
        const Picture full = relit_fully();
        for (const auto& [key, levels] : full.levels) {
            SCOPED_TRACE(key);
            EXPECT_EQ(settled.levels.at(key), levels);
            EXPECT_EQ(settled.images.at(key), full.images.at(key));
        }
    }
};

TEST_P(LightSettlingTest, EveryChunkOfAStripEndsAsAFullRelightLightsItAtNight) {
    game->light().set_smooth(GetParam());
    game->clock().set_sky_light(48);
    lay_strip();
    start_light(false);
    run(600);
    EXPECT_TRUE(game->light().jobs().empty());
    EXPECT_TRUE(game->light().repeated_jobs().empty());
    expect_settled();
    // Chunk -1 is lit before chunk -2 yet takes in the torch light that
    // comes along the cave from it, and the chunks at x = -1 and x = 0 end
    // equally lit on both sides of their border.
    EXPECT_GT(at(stored({-1, 0}), 0, 4), 0);
    for (int y = 0; y < 16; ++y) EXPECT_EQ(at(stored({-1, -1}), 15, y), at(stored({0, -1}), 0, y)) << y;
}

TEST_P(LightSettlingTest, SetTheClockFromDuskToNightRightAfterTheStartAndNoDaylightStaysUnderground) {
    game->light().set_smooth(GetParam());
    game->clock().set_tick(18160);
    game->calculate_current_sky_light(true);
    ASSERT_GT(game->clock().sky_light(), 200);
    lay_strip();
    start_light(true);
    run(2);
    game->set_tick_timer(22000);
    ASSERT_EQ(game->clock().sky_light(), 48);
    run(600);
    expect_settled();
    // Night sky dies in the first block of grass; the air below it in the
    // stone row holds only torch light, never the dusk's.
    for (std::int64_t x = -2; x <= 1; ++x) EXPECT_EQ(at(stored({x, -1}), 7, 15), 0) << x;
}

INSTANTIATE_TEST_SUITE_P(SmoothAndPlain, LightSettlingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "smooth" : "plain"; });

}  // namespace
}  // namespace stratum::test
