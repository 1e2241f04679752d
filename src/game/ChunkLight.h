#pragma once
// ChunkLight: the light of one loaded chunk. It holds a level per block
// (0 dark to 255 full light) and shows them as a light image that multiplies
// the world drawn under the chunk's 800 x 800 px square.
//
// The levels come from three sources: the sky light entering the chunk's top
// row (handed down from the chunk above), the blocks that emit light, and the
// border levels of the four side neighbours. The per-cell spreading is the
// numeric module's; this class decides what is fed to it, what is kept in the
// scene's light tables, and when a neighbour or the chunk below must be lit
// again. On the dedicated server the levels are computed and kept (mob
// spawning reads them) but no image is made.
//
// A light lives in the scene's lights container, named "<x>_<y>", and is
// registered in the light system only after its first pass. The same class
// serves as the chunk's copy on the mini-map, which only ever shows images
// handed to it.
#include <array>
#include <optional>
#include <cstdint>
#include <string>

#include "game/ChunkLightQueue.h"
#include "game/GridPos.h"
#include "platform/core/Node2D.h"
#include "platform/core/NodeHandle.h"
#include "platform/core/Task.h"
#include "platform/gfx/LightOverlay.h"

namespace stratum {

class Game;

class ChunkLight : public Node2D {
public:
    static constexpr int SIDE = 16;
    static constexpr int CELLS = SIDE * SIDE;
    static constexpr int SMOOTH_SIDE = 128;
    static constexpr double CHUNK_PX = 800.0;
    static constexpr std::uint8_t EMITTER_LEVEL = 255;
    // Light crossing the border into an empty cell, and into any other cell.
    static constexpr int AIR_LOSS = 16;
    static constexpr int BLOCK_LOSS = 48;

    using Levels = std::array<std::uint8_t, CELLS>;
    // Upper neighbour's bottom row, lower neighbour's top row, left
    // neighbour's right column, right neighbour's left column; 16 each.
    using BorderLevels = std::array<std::uint8_t, 4 * SIDE>;

    // A light for `chunk`, named "<x>_<y>", anchored at the chunk's corner.
    ChunkLight(Game& game, GridPos chunk);

    static std::string light_name(GridPos chunk);

    GridPos chunk_pos;
    // The levels of the last full pass, and the copy the last image was built from.
    Levels block_a_data{};
    Levels light_data{};
    BorderLevels neighbour_light_data{};

    // Passes are a relight (this chunk only) or an update, which resets this
    // chunk and its neighbours first and relights the neighbours after.
    //
    // First pass of a new light: the full pass and the image step, then
    // registered in the light system and switched on.
    void init(LightJob job);
    // A pass of the light of `chunk_pos_tmp` (which need not be this one). It
    // waits for the next frame before it lights anything and does nothing
    // when that chunk has no light by then.
    void update_chunk_light(GridPos chunk_pos_tmp, LightJob job);
    // The full pass: fills block_a_data and neighbour_light_data.
    void update_light_data();
    // The image step, the sky handoff to the chunk below and the neighbour relights.
    void update_texture(LightJob job);
    // Resets the stored levels of this chunk (without sky light) and of its
    // lit side neighbours (with it), so that light this chunk used to pass on
    // is gone before anything is lit again.
    void refresh();
    void update_game_chunk_light_data_without_influence(bool is_update_sky_light);
    // Shows a ready image (the mini-map copy).
    void update_texture_from_image(const LightOverlay& light_image);
    // Leaves the scene's tables (and the mini-map) and is freed at the end of the frame.
    void destroy();

    // The image shown now (empty before the first one).
    const LightOverlay& image() const { return image_; }
    bool is_registered() const;

    void draw(DrawContext& context) override;

private:
    Task run_update_chunk_light(GridPos chunk, LightJob job);
    // Queues the lit side neighbours whose last pass read other border
    // levels of this chunk than it holds now.
    void queue_stale_neighbours();
    Game* game() const { return game_.get(); }
    // The sky levels spread down from the row entering this chunk; nothing
    // when the chunk has no block bytes or no entering row yet.
    std::optional<Levels> spread_entering_sky(const Game& g) const;

    NodeHandle<Game> game_;
    LightOverlay image_;
};

}  // namespace stratum
