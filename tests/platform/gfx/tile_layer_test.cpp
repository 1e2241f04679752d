#include <gtest/gtest.h>

#include <vector>

#include "platform/gfx/NullDrawContext.h"
#include "platform/gfx/TileLayer.h"

namespace stratum {
namespace {

using Cell = TileLayer::Cell;

TEST(TileLayer, CellsAcrossChunkBordersAndNegativeCoordinates) {
    TileLayer layer("solid");
    const struct {
        std::int64_t x, y;
        int id;
    } cells[] = {
        {0, 0, 1}, {15, 15, 2}, {16, 0, 3}, {-1, -1, 4}, {-16, -16, 5}, {-17, 3, 6},
        {INT64_MIN, INT64_MAX, 7}, {INT64_MAX, INT64_MIN, 8}, {1000000000007, -3, 300},
    };
    for (const auto& c : cells) layer.set_cell(c.x, c.y, c.id);
    for (const auto& c : cells) EXPECT_EQ(layer.get_cell(c.x, c.y), c.id) << c.x << "," << c.y;
    EXPECT_EQ(layer.cell_count(), std::size(cells));
    // Neighbours of the set cells stay air.
    EXPECT_EQ(layer.get_cell(1, 0), 0);
    EXPECT_EQ(layer.get_cell(-2, -1), 0);
    EXPECT_EQ(layer.get_cell(-1, 15), 0);
    EXPECT_TRUE(layer.has_chunk(-1, -1));  // cells -16..-1 share a chunk
    EXPECT_TRUE(layer.has_chunk(-2, 0));   // cell -17 is in chunk -2
    EXPECT_EQ(layer.chunk_count(), 7u);    // (0, 0) and (-1, -1) hold two cells each
}

TEST(TileLayer, EmptyingFreesChunksAndBadIdsAreRefused) {
    TileLayer layer;
    layer.set_cell(3, 3, 5);
    layer.set_cell(4, 3, 6);
    layer.set_cell(4, 3, 7);  // overwrite keeps the count
    EXPECT_EQ(layer.cell_count(), 2u);
    layer.erase_cell(3, 3);
    layer.set_cell(4, 3, 0);
    EXPECT_EQ(layer.chunk_count(), 0u);
    layer.erase_cell(100, 100);  // erasing air makes no chunk
    EXPECT_EQ(layer.chunk_count(), 0u);

    layer.set_cell(1, 1, TileLayer::MAX_ID + 1);
    EXPECT_EQ(layer.get_cell(1, 1), 0);
    layer.set_cell(1, 1, 9);
    layer.set_cell(1, 1, -4);  // below air reads as air
    EXPECT_EQ(layer.get_cell(1, 1), 0);
    EXPECT_EQ(layer.chunk_count(), 0u);
}

TEST(TileLayer, WholeChunkRoundTrip) {
    TileLayer layer;
    std::vector<std::uint8_t> ids(256, 0);
    ids[0] = 1;       // cell (0, 0) of the chunk
    ids[17] = 2;      // (1, 1)
    ids[255] = 3;     // (15, 15)
    layer.set_cell(-32, 16, 9);  // replaced by the bulk set
    layer.set_chunk(-2, 1, ids);
    EXPECT_EQ(layer.get_cell(-32, 16), 1);
    EXPECT_EQ(layer.get_cell(-31, 17), 2);
    EXPECT_EQ(layer.get_cell(-17, 31), 3);
    EXPECT_EQ(layer.cell_count(), 3u);
    const auto back = layer.get_chunk(-2, 1);
    EXPECT_TRUE(std::equal(back.begin(), back.end(), ids.begin()));
    EXPECT_EQ(layer.get_chunk(5, 5), (std::array<std::uint16_t, 256>{}));

    // A short array fills the front and empties the rest; all zeros frees the chunk.
    layer.set_chunk(-2, 1, std::vector<std::uint8_t>{0, 4});
    EXPECT_EQ(layer.get_cell(-31, 16), 4);
    EXPECT_EQ(layer.get_cell(-31, 17), 0);
    layer.set_chunk(-2, 1, std::vector<std::uint16_t>(256, 0));
    EXPECT_FALSE(layer.has_chunk(-2, 1));
    layer.set_chunk(0, 0, std::vector<std::uint16_t>(300, 7));  // the extra ids are ignored
    EXPECT_EQ(layer.cell_count(), 256u);
    layer.erase_chunk(0, 0);
    EXPECT_EQ(layer.cell_count(), 0u);
}

TEST(TileLayer, UsedCellsInARectangle) {
    TileLayer layer;
    for (const auto& [x, y] : {std::pair{-1, -1}, std::pair{0, 0}, std::pair{5, 0}, std::pair{17, 0}, std::pair{0, 16},
                               std::pair{3, 2}})
        layer.set_cell(x, y, 1);
    EXPECT_EQ(layer.used_cells_in(0, 0, 6, 3), (std::vector<Cell>{{0, 0}, {5, 0}, {3, 2}}));
    EXPECT_EQ(layer.used_cells_in(-1, -1, 0, 0), (std::vector<Cell>{{-1, -1}}));  // the far edges are left out
    EXPECT_EQ(layer.used_cells_in(-5, -5, 100, 100),
              (std::vector<Cell>{{-1, -1}, {0, 0}, {5, 0}, {3, 2}, {17, 0}, {0, 16}}));
    EXPECT_TRUE(layer.used_cells_in(4, 4, 4, 10).empty());
    EXPECT_EQ(layer.used_cells().size(), 6u);
}

TEST(TileLayer, AtlasRegionOfAnId) {
    const struct {
        int id;
        RectI want;
    } cases[] = {
        {1, {0, 0, 16, 16}}, {10, {144, 0, 16, 16}}, {11, {0, 16, 16, 16}}, {42, {16, 64, 16, 16}}, {0, {}}, {-3, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(TileLayer::atlas_region(c.id, 16), c.want) << c.id;
    EXPECT_EQ(TileLayer::atlas_region(5, 0), RectI{});
}

// Counts what reaches the backend, to see that only what is in view is drawn.
class CountingContext : public NullDrawContext {
public:
    using NullDrawContext::NullDrawContext;
    std::vector<Placement> draws;

protected:
    void do_draw(const Texture&, const RectI&, const Placement& p, const Color&) override { draws.push_back(p); }
};

TEST(TileLayer, DrawsOnlyTheCellsInView) {
    CountingContext ctx(200, 100);
    TileLayer layer;
    for (std::int64_t y = -200; y < 200; ++y)
        for (std::int64_t x = -200; x < 200; ++x) layer.set_cell(x, y, 1);
    layer.set_atlas(ctx.create_texture(Image(160, 16)));

    ctx.push_transform(-1025, -510);  // view starts inside cell (20, 10), 25 and 10 px in
    layer.draw(ctx);
    // 200 px from x = 1025 touch cells 20..24; 100 px from y = 510 touch cells 10..12.
    EXPECT_EQ(ctx.draws.size(), 5u * 3u);
    for (const auto& p : ctx.draws) {
        EXPECT_GT(p.rect.right(), 0);
        EXPECT_LT(p.rect.x, 200);
        EXPECT_EQ(p.rect.w, 50);
    }

    // The mini-map copy: small cells, a view that holds many chunks.
    ctx.draws.clear();
    layer.set_cell_size(1.0f);
    layer.draw(ctx);
    EXPECT_EQ(ctx.draws.size(), 0u);  // the view now lies past the filled cells
    ctx.pop_transform();
    ctx.push_transform(150, 50);
    layer.draw(ctx);
    EXPECT_EQ(ctx.draws.size(), 200u * 100u);

    ctx.draws.clear();
    layer.set_visible(false);
    layer.draw(ctx);
    EXPECT_TRUE(ctx.draws.empty());
}

TEST(TileLayer, KeepsWorkingWithoutAnyRenderer) {
    // The dedicated server: no atlas, no context, only data.
    TileLayer layer("no_reach");
    layer.set_cell(7, -9, 12);
    NullDrawContext ctx(100, 100);
    layer.draw(ctx);  // no atlas: nothing to draw, nothing breaks
    EXPECT_EQ(layer.get_cell(7, -9), 12);
}

}  // namespace
}  // namespace stratum
