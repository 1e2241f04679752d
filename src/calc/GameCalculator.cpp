#include "calc/GameCalculator.h"

#include <algorithm>
#include <cstddef>

namespace stratum {

namespace {

constexpr int SIDE = 16;
constexpr int CELLS = SIDE * SIDE;
constexpr int MAX_LEVEL = 255;
constexpr const char* EMPTY_NAME = "AIR";

using Losses = std::array<std::uint8_t, CELLS>;

// The loss of light crossing into each cell of the chunk: only an empty cell
// is cheap to cross. A transparent block costs as much as any other, the same
// as at a chunk's border, so light reads the same on either side of a seam.
Losses make_losses(const GameCalculator::BlockArray& blocks) {
    Losses losses{};
    for (int c = 0; c < CELLS; ++c) {
        losses[c] = blocks[c] == 0 ? GameCalculator::OPEN_LOSS : GameCalculator::BLOCK_LOSS;
    }
    return losses;
}

// The ids the sky falls straight through: air and the listed transparent blocks.
std::array<bool, 256> sky_open_ids(const std::vector<std::int64_t>& transparent_ids) {
    std::array<bool, 256> open{};
    open[0] = true;
    for (const std::int64_t id : transparent_ids) {
        if (id >= 0 && id < 256) open[static_cast<std::size_t>(id)] = true;
    }
    return open;
}

// Spreads the levels in place to their closure: every cell ends at the best
// of its own level and each neighbour's level less the cell's loss.
//
// Cells are taken brightest first from one bucket per level, so a cell is
// final when it is taken and lights its neighbours once. Every loss is the
// same whoever lights a cell, and levels are taken in falling order, so the
// first neighbour to raise a cell gives it its final level: each cell enters
// the buckets at most twice (its own seed, one raise), hence 2 * CELLS nodes.
void spread(GameCalculator::LightArray& levels, const Losses& losses) {
    std::array<std::int16_t, MAX_LEVEL + 1> head;
    head.fill(-1);
    std::array<std::uint8_t, 2 * CELLS> node_cell;
    std::array<std::int16_t, 2 * CELLS> node_next;
    int nodes = 0;
    const auto push = [&](int cell, int level) {
        node_cell[nodes] = static_cast<std::uint8_t>(cell);
        node_next[nodes] = head[level];
        head[level] = static_cast<std::int16_t>(nodes);
        ++nodes;
    };
    // A cell at 16 or less cannot light any neighbour.
    for (int c = 0; c < CELLS; ++c) {
        if (levels[c] > GameCalculator::OPEN_LOSS) push(c, levels[c]);
    }
    const auto relax = [&](int cell, int from_level) {
        const int candidate = from_level - losses[cell];
        if (candidate > levels[cell]) {
            levels[cell] = static_cast<std::uint8_t>(candidate);
            if (candidate > GameCalculator::OPEN_LOSS) push(cell, candidate);
        }
    };
    for (int level = MAX_LEVEL; level > GameCalculator::OPEN_LOSS; --level) {
        while (head[level] >= 0) {
            const int node = head[level];
            head[level] = node_next[node];
            const int c = node_cell[node];
            if (levels[c] != level) continue;  // raised since it was queued
            const int x = c & (SIDE - 1);
            const int y = c >> 4;
            if (x > 0) relax(c - 1, level);
            if (x < SIDE - 1) relax(c + 1, level);
            if (y > 0) relax(c - SIDE, level);
            if (y < SIDE - 1) relax(c + SIDE, level);
        }
    }
}

std::uint8_t level_after_loss(int level, int loss) {
    return static_cast<std::uint8_t>(std::max(level - loss, 0));
}

// Where the pixels of one image axis sample the extended grid: the grid
// index below (0 is the outside ring before cell 0) and the weight of the
// index above, out of 256. Pixels run evenly from one chunk edge (-0.5 in
// cell units) to the other (15.5).
struct AxisSample {
    int index;
    std::uint16_t weight;
};

std::vector<AxisSample> axis_samples(int pixels) {
    std::vector<AxisSample> samples(static_cast<std::size_t>(pixels));
    if (pixels == 1) {
        samples[0] = {8, 128};  // the chunk's centre, between cells 7 and 8
        return samples;
    }
    // Position of pixel p in cell units is T / D with D = 2 (pixels - 1).
    const std::int64_t d = 2 * static_cast<std::int64_t>(pixels - 1);
    for (int p = 0; p < pixels; ++p) {
        const std::int64_t t = -(pixels - 1) + 32 * static_cast<std::int64_t>(p);
        // floor(t / d) for t >= -(pixels - 1) > -d
        const std::int64_t cell = t >= 0 ? t / d : -1;
        const std::int64_t rest = t - cell * d;
        samples[static_cast<std::size_t>(p)] = {
            static_cast<int>(cell + 1), static_cast<std::uint16_t>((rest * 256 + d / 2) / d)};
    }
    return samples;
}

bool is_empty_slot(const std::string& name, std::int64_t amount) {
    return amount <= 0 || name == EMPTY_NAME;
}

// The slots both lists have.
int slot_count(const std::vector<std::string>& names, const std::vector<std::int64_t>& amounts) {
    return static_cast<int>(std::min(names.size(), amounts.size()));
}

// The fill rule of get_item, read from the given slots. Writes the new slots
// to `out_names` / `out_amounts` (copies of the input) when they are given.
// Returns the amount left over.
std::int64_t fill_slots(const std::string& item_name, std::int64_t amount, int search_begin,
                        int search_size, const std::vector<std::string>& names,
                        const std::vector<std::int64_t>& amounts, bool is_durable,
                        std::int64_t max_amount, int selected_slot,
                        std::vector<std::string>* out_names, std::vector<std::int64_t>* out_amounts,
                        bool* selected_received) {
    if (amount <= 0) return 0;
    if (item_name == EMPTY_NAME) return amount;
    const int count = slot_count(names, amounts);
    const int begin = std::clamp(search_begin, 0, count);
    const int end = std::clamp(search_size, begin, count);
    std::int64_t left = amount;
    const auto put = [&](int slot, std::int64_t new_amount) {
        if (out_names != nullptr) {
            (*out_names)[static_cast<std::size_t>(slot)] = item_name;
            (*out_amounts)[static_cast<std::size_t>(slot)] = new_amount;
        }
        if (slot == selected_slot && selected_received != nullptr) *selected_received = true;
    };
    if (is_durable) {
        for (int i = begin; i < end; ++i) {
            const auto s = static_cast<std::size_t>(i);
            if (is_empty_slot(names[s], amounts[s])) {
                put(i, amount);
                return 0;
            }
        }
        return left;
    }
    for (int i = begin; i < end && left > 0; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (amounts[s] <= 0 || names[s] != item_name || amounts[s] >= max_amount) continue;
        const std::int64_t add = std::min(left, max_amount - amounts[s]);
        put(i, amounts[s] + add);
        left -= add;
    }
    for (int i = begin; i < end && left > 0; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (!is_empty_slot(names[s], amounts[s])) continue;
        const std::int64_t add = std::min(left, max_amount);
        if (add <= 0) break;
        put(i, add);
        left -= add;
    }
    return left;
}

double approach(double value, double target, double step) {
    if (value < target) return std::min(value + step, target);
    if (value > target) return std::max(value - step, target);
    return value;
}

}  // namespace

GameCalculator::Vec2 GameCalculator::calculate_velocity_by_data(double delta, Vec2 velocity,
                                                                Vec2 expected_velocity,
                                                                double move_speed, bool is_flying,
                                                                bool is_on_ladder) {
    // Written so that NaN inputs fail the tests and change nothing.
    if (!(delta > 0.0) || !(move_speed > 0.0)) return velocity;
    Vec2 result = velocity;
    result.x = approach(velocity.x, expected_velocity.x, HORIZONTAL_RATE * move_speed * delta);
    if (is_flying || is_on_ladder) {
        result.y = approach(velocity.y, expected_velocity.y, VERTICAL_RATE * move_speed * delta);
    }
    return result;
}

GameCalculator::LightArray GameCalculator::spread_sky_light(
    const LightArray& levels, const BlockArray& blocks, const SkyRow& entering,
    const std::vector<std::int64_t>& transparent_ids) {
    const Losses losses = make_losses(blocks);
    const std::array<bool, 256> open = sky_open_ids(transparent_ids);
    LightArray result = levels;
    for (int x = 0; x < SIDE; ++x) {
        const int level = entering[x];
        for (int y = 0; y < SIDE; ++y) {
            const int c = y * SIDE + x;
            if (open[blocks[c]]) {
                result[c] = std::max<std::uint8_t>(result[c], static_cast<std::uint8_t>(level));
                continue;
            }
            result[c] = std::max(result[c], level_after_loss(level, losses[c]));
            break;
        }
    }
    spread(result, losses);
    return result;
}

GameCalculator::LightArray GameCalculator::spread_normal_light(
    const LightArray& levels, const BlockArray& blocks,
    const std::vector<std::int64_t>& /*transparent_ids*/) {
    LightArray result = levels;
    spread(result, make_losses(blocks));
    return result;
}

std::vector<std::uint8_t> GameCalculator::apply_bilinear_interpolation(const LightArray& levels,
                                                                       const BorderLevels& border,
                                                                       int width, int height) {
    if (width < 1 || height < 1 || width > MAX_IMAGE_SIDE || height > MAX_IMAGE_SIDE) return {};

    // The cells with one ring of outside values around them.
    constexpr int EXT = SIDE + 2;
    std::array<std::uint8_t, EXT * EXT> ext{};
    for (int y = 0; y < SIDE; ++y) {
        for (int x = 0; x < SIDE; ++x) ext[(y + 1) * EXT + x + 1] = levels[y * SIDE + x];
    }
    for (int i = 0; i < SIDE; ++i) {
        ext[i + 1] = border[i];                          // above
        ext[(EXT - 1) * EXT + i + 1] = border[16 + i];   // below
        ext[(i + 1) * EXT] = border[32 + i];             // left
        ext[(i + 1) * EXT + EXT - 1] = border[48 + i];   // right
    }
    // No neighbour hands over a corner cell. Each takes the darker of the two
    // border levels beside it: then two chunks along an edge, each missing
    // the other's side neighbour, still compute the same pixels up to the
    // edge's ends, and light does not leak round a dark corner.
    ext[0] = std::min(border[0], border[32]);
    ext[EXT - 1] = std::min(border[15], border[48]);
    ext[(EXT - 1) * EXT] = std::min(border[16], border[47]);
    ext[EXT * EXT - 1] = std::min(border[31], border[63]);

    const std::vector<AxisSample> xs = axis_samples(width);
    const std::vector<AxisSample> ys = axis_samples(height);
    const auto w = static_cast<std::size_t>(width);

    // Horizontal pass: every ring row at every pixel column, rounded to a level.
    std::vector<std::uint16_t> rows(EXT * w);
    for (int r = 0; r < EXT; ++r) {
        const std::uint8_t* src = &ext[r * EXT];
        std::uint16_t* dst = &rows[static_cast<std::size_t>(r) * w];
        for (std::size_t p = 0; p < w; ++p) {
            const unsigned a = src[xs[p].index];
            const unsigned b = src[xs[p].index + 1];
            const unsigned wb = xs[p].weight;
            dst[p] = static_cast<std::uint16_t>((a * (256 - wb) + b * wb + 128) >> 8);
        }
    }
    // Vertical pass between the two ring rows around each pixel row, in runs
    // of a fixed length the compiler turns into vector code.
    std::vector<std::uint8_t> image(w * static_cast<std::size_t>(height));
    constexpr std::size_t RUN = 16;
    for (int py = 0; py < height; ++py) {
        const AxisSample s = ys[static_cast<std::size_t>(py)];
        const std::uint16_t* __restrict__ top = &rows[static_cast<std::size_t>(s.index) * w];
        const std::uint16_t* __restrict__ bottom = top + w;
        std::uint8_t* __restrict__ dst = &image[static_cast<std::size_t>(py) * w];
        const auto wb = static_cast<std::uint16_t>(s.weight);
        const auto wa = static_cast<std::uint16_t>(256 - s.weight);
        // At most 255 * 256 + 128: the sum stays within 16 bits.
        const auto mix = [&](std::size_t p) {
            const auto sum = static_cast<std::uint16_t>(top[p] * wa + bottom[p] * wb + 128);
            dst[p] = static_cast<std::uint8_t>(sum >> 8);
        };
        std::size_t p = 0;
        for (; p + RUN <= w; p += RUN) {
            for (std::size_t k = 0; k < RUN; ++k) mix(p + k);
        }
        for (; p < w; ++p) mix(p);
    }
    return image;
}

GameCalculator::SkyRow GameCalculator::get_final_sky_light_data(
    const BlockArray& blocks, const SkyRow& entering,
    const std::vector<std::int64_t>& transparent_ids) {
    const LightArray sky = spread_sky_light(LightArray{}, blocks, entering, transparent_ids);
    SkyRow leaving{};
    std::copy(sky.begin() + (SIDE - 1) * SIDE, sky.end(), leaving.begin());
    return leaving;
}

GameCalculator::ClearItemResult GameCalculator::clear_item(
    const std::string& item_name, std::int64_t amount, const std::vector<std::string>& names,
    const std::vector<std::int64_t>& amounts) {
    ClearItemResult result{0, names, amounts};
    if (amount <= 0 || item_name == EMPTY_NAME) return result;
    const int count = slot_count(names, amounts);
    for (int i = 0; i < count && result.removed < amount; ++i) {
        const auto s = static_cast<std::size_t>(i);
        if (names[s] != item_name || amounts[s] <= 0) continue;
        const std::int64_t take = std::min(amounts[s], amount - result.removed);
        result.removed += take;
        result.amounts[s] -= take;
        if (result.amounts[s] == 0) result.names[s] = EMPTY_NAME;
    }
    return result;
}

GameCalculator::GetItemResult GameCalculator::get_item(const std::string& item_name,
                                                       std::int64_t amount, int search_begin,
                                                       int search_size,
                                                       const std::vector<std::string>& names,
                                                       const std::vector<std::int64_t>& amounts,
                                                       bool is_durable, std::int64_t max_amount,
                                                       int selected_slot) {
    GetItemResult result{0, false, names, amounts};
    result.left = fill_slots(item_name, amount, search_begin, search_size, names, amounts,
                             is_durable, max_amount, selected_slot, &result.names,
                             &result.amounts, &result.selected_received);
    return result;
}

std::int64_t GameCalculator::if_get_item_left(const std::string& item_name, std::int64_t amount,
                                              int search_begin, int search_size,
                                              const std::vector<std::string>& names,
                                              const std::vector<std::int64_t>& amounts,
                                              bool is_durable, std::int64_t max_amount) {
    return fill_slots(item_name, amount, search_begin, search_size, names, amounts, is_durable,
                      max_amount, -1, nullptr, nullptr, nullptr);
}

}  // namespace stratum
