#pragma once
// The game's numeric module: stateless functions for body velocity, chunk
// light and inventory slot arithmetic. Callers pass every input and use only
// the result. Equal arguments give equal results on every peer and build: the
// light and inventory paths are integer arithmetic only, and the velocity step
// uses nothing but +, -, *, min and max on doubles (no library maths).
//
// Light
// -----
// A chunk is 16 x 16 cells, index y * 16 + x, row 0 on top. Levels run from 0
// (dark) to 255 (full). Light crossing into a cell loses 16 when the cell is
// empty (air, id 0) and 48 when it holds any block, transparent ones
// included, the same loss as at a chunk's border; no level goes below 0. A
// cell's spread level is therefore the best of its own seed and, over every
// path from another seed, that seed less the losses of the cells the path
// enters. Spreading computes exactly that
// closure in one call, so the second call that callers make changes nothing
// and a cell never ends above the best its seeds can reach.
//
// Sky light comes straight down: the level entering a column from above falls
// without any loss through air and the listed transparent blocks until the
// first other block, which it enters at a loss of 48; from every cell it
// reached it then spreads like any light. So an open column keeps its entering level all the way down (255 by
// day, which the undead read as open sky, and the night level by night), and a
// cave below a roof gets only what leaks in around or through the roof. The
// levels leaving the bottom row are the levels the chunk below receives.
//
// The light image is bilinear over the cell centres, extended by one ring of
// outside values: the 64 border levels for the four sides and, for each
// corner (no neighbour hands one over), the darker of the two border levels
// beside it. Image pixels are spread evenly from one chunk edge to the other,
// so the first and last pixel of a row or column sit exactly on the chunk's
// edge, half-way between the edge cell and its neighbour's facing cell. Two
// neighbours given each other's facing levels therefore draw identical pixels
// along their shared edge, and the light runs on without a seam. Only where
// four lit chunks meet can the last few pixels before a corner differ a
// little, as each chunk guesses the diagonal cell it is not given.
//
// Inventory
// ---------
// Slots are parallel lists of names and amounts; a slot is empty when its name
// is "AIR" or its amount is 0 or less, and a slot emptied here holds "AIR" and
// 0. A range is [search_begin, search_size): callers pass (0, 9) for the
// hotbar, (9, 36) for the backpack and (0, 36) for everything; it is clamped
// to the slots that exist. Items go first onto stacks of the same name in the
// range, in slot order, up to max_amount each, then into empty slots in slot
// order. A durable item (its amount is its durability) never stacks: it takes
// the first empty slot whole, or is left over whole. Removal takes from the
// slots in slot order.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace stratum {

class GameCalculator {
public:
    // Pixels and pixels per second, y growing downward.
    struct Vec2 {
        double x = 0.0;
        double y = 0.0;
        friend bool operator==(const Vec2&, const Vec2&) = default;
    };

    using LightArray = std::array<std::uint8_t, 256>;
    using BlockArray = std::array<std::uint8_t, 256>;
    using SkyRow = std::array<std::uint8_t, 16>;
    // Upper neighbour's bottom row, lower neighbour's top row, left
    // neighbour's right column, right neighbour's left column; 16 each, in
    // order of x or y.
    using BorderLevels = std::array<std::uint8_t, 64>;

    struct ClearItemResult {
        std::int64_t removed = 0;
        std::vector<std::string> names;
        std::vector<std::int64_t> amounts;
    };

    struct GetItemResult {
        std::int64_t left = 0;
        bool selected_received = false;
        std::vector<std::string> names;
        std::vector<std::int64_t> amounts;
    };

    // A body's steering toward its target: each steered axis moves toward the
    // target by at most (rate * move_speed * delta) and never past it.
    // Horizontal always; vertical only while flying or on a ladder, otherwise
    // the vertical speed (gravity, jumps) comes back unchanged.
    static constexpr double HORIZONTAL_RATE = 10.0;  // per second
    // Stronger, so a ladder or a flight catches a falling body quickly.
    static constexpr double VERTICAL_RATE = 20.0;  // per second

    static constexpr std::uint8_t OPEN_LOSS = 16;
    static constexpr std::uint8_t BLOCK_LOSS = 48;

    // A delta that is not a positive number, or a move_speed of 0 or less,
    // leaves the velocity as it is.
    static Vec2 calculate_velocity_by_data(double delta, Vec2 velocity, Vec2 expected_velocity,
                                           double move_speed, bool is_flying, bool is_on_ladder);

    // `levels` are base levels (callers pass zeros); the result is never
    // below them.
    static LightArray spread_sky_light(const LightArray& levels, const BlockArray& blocks,
                                       const SkyRow& entering,
                                       const std::vector<std::int64_t>& transparent_ids);
    static LightArray spread_normal_light(const LightArray& levels, const BlockArray& blocks,
                                          const std::vector<std::int64_t>& transparent_ids);
    // A width * height one-channel image in row order; empty when either
    // size is below 1 or above MAX_IMAGE_SIDE.
    static constexpr int MAX_IMAGE_SIDE = 4096;
    static std::vector<std::uint8_t> apply_bilinear_interpolation(const LightArray& levels,
                                                                  const BorderLevels& border,
                                                                  int width, int height);
    // The bottom row of spread_sky_light on zeros: the chunk below's entering row.
    static SkyRow get_final_sky_light_data(const BlockArray& blocks, const SkyRow& entering,
                                           const std::vector<std::int64_t>& transparent_ids);

    // Removes up to `amount` of `item_name` ("AIR" removes nothing).
    static ClearItemResult clear_item(const std::string& item_name, std::int64_t amount,
                                      const std::vector<std::string>& names,
                                      const std::vector<std::int64_t>& amounts);
    // Adds up to `amount` of `item_name` to the range; `left` is what did not
    // fit (0 for an amount of 0 or less, the whole amount for "AIR").
    // `selected_received` tells whether `selected_slot` gained any of it.
    static GetItemResult get_item(const std::string& item_name, std::int64_t amount,
                                  int search_begin, int search_size,
                                  const std::vector<std::string>& names,
                                  const std::vector<std::int64_t>& amounts, bool is_durable,
                                  std::int64_t max_amount, int selected_slot);
    static std::int64_t if_get_item_left(const std::string& item_name, std::int64_t amount,
                                         int search_begin, int search_size,
                                         const std::vector<std::string>& names,
                                         const std::vector<std::int64_t>& amounts,
                                         bool is_durable, std::int64_t max_amount);
};

}  // namespace stratum
