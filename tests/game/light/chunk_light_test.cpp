// Chunk light on small worlds: sky light down an open column and into a cave,
// a torch, the border between two chunks, the sky handed to the chunk below,
// the reset of an update pass, the held-back smooth image, the dedicated
// server and the freeing of a light.
#include <gtest/gtest.h>

#include "calc/GameCalculator.h"
#include "game/light/LightFixture.h"

namespace stratum::test {
namespace {

using ChunkLightTest = LightFixture;

const std::string air_row = "................";
const std::string stone_row = "################";

std::vector<std::string> rows_of(const std::string& row, int n = 16) { return std::vector<std::string>(n, row); }

TEST_F(ChunkLightTest, OpenColumnKeepsTheSkyLevelDownToTheFloor) {
    struct Case {
        std::uint8_t sky, open, floor;
    };
    for (const Case c : {Case{255, 255, 207}, Case{48, 48, 0}}) {
        SCOPED_TRACE(static_cast<int>(c.sky));
        auto rows = rows_of(air_row, 15);
        rows.push_back(stone_row);
        put_chunk({0, 0}, rows);
        set_sky_row({0, 0}, c.sky);
        make_light({0, 0});

        const auto& levels = stored({0, 0});
        for (int x = 0; x < 16; ++x) {
            for (int y = 0; y < 15; ++y) ASSERT_EQ(at(levels, x, y), c.open) << x << "," << y;
            ASSERT_EQ(at(levels, x, 15), c.floor);
        }
        // Nothing but sky here, so the sky levels are the final ones.
        EXPECT_EQ(game->light().sky_levels(GridPos{0, 0})[0], levels);
        // The floor's levels enter the chunk below, loaded or not.
        std::array<std::uint8_t, 16> floor_row;
        floor_row.fill(c.floor);
        EXPECT_EQ(game->chunks().sky_row(GridPos{0, 1})[0], floor_row);
        game->get_chunk_light(GridPos{0, 0})->destroy();
        run(1);
    }
}

TEST_F(ChunkLightTest, CaveIsDarkUntilATorchOnTheSolidLayerLightsIt) {
    struct Case {
        char torch;
        std::uint8_t torch_cell, beside, two_away, wall;
    };
    const Case cases[] = {
        {'.', 0, 0, 0, 0},
        {'T', 255, 239, 223, 191},  // air loses 16 a cell, a wall 48
        {'t', 0, 0, 0, 0},          // a torch in front of the solid layer does not emit
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.torch);
        auto rows = rows_of(stone_row);
        rows[10] = rows[12] = "######....######";
        rows[11] = std::string("######.") + c.torch + "..######";
        put_chunk({0, 0}, rows);
        set_sky_row({0, 0}, 255);
        make_light({0, 0});

        const auto& levels = stored({0, 0});
        EXPECT_EQ(at(levels, 3, 0), 207);  // daylight through the first stone
        EXPECT_EQ(at(levels, 3, 5), 0);    // and no deeper than five blocks
        EXPECT_EQ(at(levels, 7, 11), c.torch_cell);
        EXPECT_EQ(at(levels, 6, 11), c.beside);
        EXPECT_EQ(at(levels, 9, 11), c.two_away);
        EXPECT_EQ(at(levels, 5, 11), c.wall);
        game->get_chunk_light(GridPos{0, 0})->destroy();
        run(1);
    }
}

TEST_F(ChunkLightTest, BorderLevelsEnterTheNeighbourByWhatItsSolidLayerHolds) {
    struct Case {
        char first_cell;
        std::uint8_t entered, next, wall;
    };
    const Case cases[] = {
        {'.', 191, 175, 143},  // air: 207 less 16
        {'g', 159, 143, 111},  // glass is transparent, but a block for the border: less 48
        {'l', 191, 175, 143},  // leaves in front of an empty solid cell count as air
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.first_cell);
        auto left = rows_of(stone_row);
        left[8] = "########....T...";
        auto right = rows_of(stone_row);
        right[8] = std::string(1, c.first_cell) + ".......########";
        put_chunk({0, 0}, left);
        put_chunk({1, 0}, right);
        set_sky_row({0, 0}, 0);
        set_sky_row({1, 0}, 0);

        ChunkLight* a = make_light({0, 0});
        // Alone, it had no neighbour to read.
        EXPECT_EQ(a->neighbour_light_data, ChunkLight::BorderLevels{});
        ASSERT_EQ(at(stored({0, 0}), 15, 8), 207);
        ASSERT_EQ(at(stored({0, 0}), 15, 7), 159);

        ChunkLight* b = make_light({1, 0});
        // Left neighbour's right column, in the third group of sixteen.
        EXPECT_EQ(b->neighbour_light_data[2 * 16 + 8], 207);
        EXPECT_EQ(b->neighbour_light_data[2 * 16 + 7], 159);
        EXPECT_EQ(b->neighbour_light_data[0 * 16 + 8], 0);
        EXPECT_EQ(at(stored({1, 0}), 0, 8), c.entered);
        EXPECT_EQ(at(stored({1, 0}), 1, 8), c.next);
        EXPECT_EQ(at(stored({1, 0}), 0, 7), c.wall);  // the better of 159 less 48 and the tunnel's light
        a->destroy();
        b->destroy();
        run(1);
    }
}

// A torch beside a pane of glass lights the glass and the air behind it
// alike whether the pane stands in the torch's chunk or across the border;
// and the single spreading call of a full pass leaves nothing for a second.
TEST_F(ChunkLightTest, GlassDimsTorchLightAlikeInsideAChunkAndAcrossItsBorder) {
    struct Case {
        const char* left_row;
        const char* right_row;
        GridPos glass, behind;  // world cells
    };
    const Case cases[] = {
        {"..............Tg", "................", {15, 8}, {16, 8}},
        {"...............T", "g...............", {16, 8}, {17, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left_row);
        auto left = rows_of(stone_row);
        left[8] = c.left_row;
        auto right = rows_of(stone_row);
        right[8] = c.right_row;
        put_chunk({0, 0}, left);
        put_chunk({1, 0}, right);
        set_sky_row({0, 0}, 0);
        set_sky_row({1, 0}, 0);
        ChunkLight* a = make_light({0, 0});
        ChunkLight* b = make_light({1, 0});
        const auto level = [&](GridPos cell) {
            return at(stored(chunk_of_cell(cell)), static_cast<int>(cell.x % 16), static_cast<int>(cell.y));
        };
        EXPECT_EQ(level(c.glass), 255 - 48);
        EXPECT_EQ(level(c.behind), 255 - 48 - 16);
        for (const GridPos chunk : {GridPos{0, 0}, GridPos{1, 0}}) {
            const auto& blocks = game->chunks().bytes(chunk)[0];
            EXPECT_EQ(GameCalculator::spread_normal_light(stored(chunk), blocks, static_load().game_data().transparent_block_ids),
                      stored(chunk));
        }
        a->destroy();
        b->destroy();
        run(1);
    }
}

TEST_F(ChunkLightTest, SkyHandedDownRelightsTheChunkBelowOnlyWhenItChanged) {
    auto upper = rows_of(air_row, 15);
    upper.push_back("#####.##########");
    put_chunk({0, 0}, upper);
    put_chunk({0, 1}, rows_of(air_row));
    set_sky_row({0, 0}, 255);

    ChunkLight* u = make_light({0, 0});
    // The chunk below had no row: it is stored, nothing is lit.
    const auto& row_below = game->chunks().sky_row(GridPos{0, 1})[0];
    EXPECT_EQ(row_below[0], 207);
    EXPECT_EQ(row_below[5], 255);
    ChunkLight* d = make_light({0, 1});
    EXPECT_EQ(at(stored({0, 1}), 5, 15), 255);  // daylight falls through the gap
    EXPECT_EQ(at(stored({0, 1}), 0, 15), 207);

    put_block({5, 15}, "STONE");
    u->update_chunk_light({0, 0}, LightJob::relight);
    run(1);  // the upper pass: the row below changes, its relight waits a frame
    EXPECT_EQ(game->chunks().sky_row(GridPos{0, 1})[0][5], 207);
    EXPECT_EQ(at(stored({0, 1}), 5, 15), 255);
    run(1);
    EXPECT_EQ(at(stored({0, 1}), 5, 15), 207);
    EXPECT_EQ(d->running_task_count(), 0u);

    // The same row again starts nothing below.
    u->update_chunk_light({0, 0}, LightJob::relight);
    run(1);
    EXPECT_EQ(d->running_task_count(), 0u);
}

TEST_F(ChunkLightTest, UpdatePassClearsLightThatOnlyTheRemovedTorchGave) {
    auto rows = rows_of(stone_row);
    rows[8] = air_row;
    auto left = rows;
    left[8] = "...............T";
    put_chunk({0, 0}, left);
    put_chunk({1, 0}, rows);
    set_sky_row({0, 0}, 0);
    set_sky_row({1, 0}, 0);
    ChunkLight* a = make_light({0, 0});
    make_light({1, 0});
    ASSERT_EQ(at(stored({1, 0}), 0, 8), 239);
    game->light().jobs().clear();

    put_block({15, 8}, "AIR");
    // A plain relight reads the neighbour's old levels and keeps a ghost of the torch ...
    a->update_chunk_light({0, 0}, LightJob::relight);
    run(1);
    EXPECT_EQ(at(stored({0, 0}), 15, 8), 223);

    // ... an update resets both sides first, so the light is gone on both.
    a->update_chunk_light({0, 0}, LightJob::update);
    run(3);
    EXPECT_EQ(at(stored({0, 0}), 15, 8), 0);
    EXPECT_EQ(at(stored({1, 0}), 0, 8), 0);
    // The ghost the plain pass left at the border queued the neighbour, and
    // the update queued its own follow-up pass.
    EXPECT_EQ(game->light().jobs().entries(),
              (std::vector<ChunkLightQueue::Entry>{{GridPos{1, 0}, LightJob::relight}, {GridPos{0, 0}, LightJob::relight}}));
}

TEST_F(ChunkLightTest, SmoothUpdateShowsItsImageOnlyWithTheFollowUpPass) {
    for (const bool smooth : {false, true}) {
        SCOPED_TRACE(smooth);
        game->light().set_smooth(smooth);
        put_chunk({0, 0}, rows_of(air_row));
        set_sky_row({0, 0}, 48);
        ChunkLight* light = make_light({0, 0});
        const int side = smooth ? 128 : 16;
        ASSERT_EQ(light->image().width(), side);
        const auto before = light->image().levels();

        put_block({8, 8}, "TORCH");
        light->update_chunk_light({0, 0}, LightJob::update);
        run(1);
        const ChunkLight* mini = game->light().mini_map_light(GridPos{0, 0});
        ASSERT_NE(mini, nullptr);
        EXPECT_NE(mini->image().levels(), before);  // the mini-map always takes the new image
        EXPECT_EQ(light->image().levels() == before, smooth);

        light->update_chunk_light({0, 0}, LightJob::relight);
        run(1);
        EXPECT_NE(light->image().levels(), before);
        EXPECT_EQ(light->image().levels(), mini->image().levels());
        light->destroy();
        game->light().jobs().clear();
        run(1);
    }
}

TEST_F(ChunkLightTest, DedicatedServerKeepsTheLevelsButMakesNoImage) {
    static_load().run().is_dedicated_server = true;
    auto rows = rows_of(stone_row);
    rows[3] = "#####T##########";
    put_chunk({0, 0}, rows);
    ChunkLight* light = make_light({0, 0});
    EXPECT_EQ(at(stored({0, 0}), 5, 3), 255);
    EXPECT_EQ(at(stored({0, 0}), 5, 4), 207);
    EXPECT_TRUE(light->image().empty());
    EXPECT_FALSE(game->light().has_mini_map_lights());
}

TEST_F(ChunkLightTest, FreeingAChunkDropsEveryLightTableOfIt) {
    for (const bool below_loaded : {false, true}) {
        SCOPED_TRACE(below_loaded);
        put_chunk({0, 0}, rows_of(air_row));
        if (below_loaded) put_chunk({0, 1}, rows_of(air_row));
        set_sky_row({0, 0}, 255);
        NodeHandle<Node> light(make_light({0, 0}));
        ASSERT_TRUE(game->chunks().sky_row(GridPos{0, 1}));
        ASSERT_NE(game->light().mini_map_light(GridPos{0, 0}), nullptr);
        NodeHandle<Node> mini(game->light().mini_map_light(GridPos{0, 0}));

        game->free_chunk({0, 0});
        game->chunks().erase(GridPos{0, 0});
        EXPECT_EQ(game->get_chunk_light(GridPos{0, 0}), nullptr);
        EXPECT_EQ(game->light().levels(GridPos{0, 0}), nullptr);
        EXPECT_EQ(game->light().sky_levels(GridPos{0, 0}), nullptr);
        EXPECT_EQ(game->light().mini_map_light(GridPos{0, 0}), nullptr);
        EXPECT_FALSE(game->chunks().sky_row(GridPos{0, 0}));
        // The row handed to the chunk below goes unless that chunk is loaded.
        EXPECT_EQ(game->chunks().sky_row(GridPos{0, 1}) != nullptr, below_loaded);
        run(1);
        EXPECT_FALSE(light);
        EXPECT_FALSE(mini);
        if (below_loaded) {
            game->free_chunk({0, 1});
            game->chunks().erase(GridPos{0, 1});
        }
    }
}

}  // namespace
}  // namespace stratum::test
