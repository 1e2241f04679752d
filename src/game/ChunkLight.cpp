#include "game/ChunkLight.h"

#include <algorithm>

#include "calc/GameCalculator.h"
#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/gfx/DrawContext.h"
#include "world/BlockInfoTable.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

using SkyRow = GameCalculator::SkyRow;

constexpr GridPos above_of(GridPos c) { return {c.x, c.y - 1}; }
constexpr GridPos below_of(GridPos c) { return {c.x, c.y + 1}; }
constexpr GridPos left_of(GridPos c) { return {c.x - 1, c.y}; }
constexpr GridPos right_of(GridPos c) { return {c.x + 1, c.y}; }

SkyRow full_row(std::int64_t sky_light) {
    SkyRow row;
    row.fill(static_cast<std::uint8_t>(std::clamp<std::int64_t>(sky_light, 0, 255)));
    return row;
}

void set_emitters(ChunkLight::Levels& levels, const std::array<std::uint16_t, ChunkLight::CELLS>& solid) {
    const BlockInfoTable& table = static_load().block_info();
    for (int c = 0; c < ChunkLight::CELLS; ++c) {
        const std::uint16_t id = solid[static_cast<std::size_t>(c)];
        if (id != 0 && table.at(id).emits_light) levels[static_cast<std::size_t>(c)] = ChunkLight::EMITTER_LEVEL;
    }
}

}  // namespace

ChunkLight::ChunkLight(Game& game, GridPos chunk) : Node2D(light_name(chunk)), chunk_pos(chunk), game_(&game) {
    position = {static_cast<double>(chunk.x) * CHUNK_PX, static_cast<double>(chunk.y) * CHUNK_PX};
    // Switched on by its first image.
    visible = false;
}

std::string ChunkLight::light_name(GridPos chunk) { return std::to_string(chunk.x) + "_" + std::to_string(chunk.y); }

bool ChunkLight::is_registered() const {
    const Game* g = game();
    return g && g->get_chunk_light(chunk_pos) == this;
}

void ChunkLight::init(LightJob job) {
    Game* g = game();
    if (!g) return;
    position = {static_cast<double>(chunk_pos.x) * CHUNK_PX, static_cast<double>(chunk_pos.y) * CHUNK_PX};
    update_light_data();
    update_texture(job);
    g->light().register_light(chunk_pos, *this);
    visible = true;
}

void ChunkLight::update_chunk_light(GridPos chunk_pos_tmp, LightJob job) {
    Game* g = game();
    if (!g) return;
    ChunkLight* target = g->get_chunk_light(chunk_pos_tmp);
    if (!target) return;
    if (job == LightJob::update) {
        target->refresh();
        if (g->light().is_smooth()) g->refresh_around_light(chunk_pos_tmp);
    }
    target->start_task(target->run_update_chunk_light(chunk_pos_tmp, job));
}

Task ChunkLight::run_update_chunk_light(GridPos chunk, LightJob job) {
    // The relights this pass starts read the levels this frame leaves behind.
    co_await next_frame();
    Game* g = game();
    if (!g || g->get_chunk_light(chunk) != this) co_return;
    update_light_data();
    update_texture(job);
    // With smooth light the update pass held its image back; this later pass,
    // made once the neighbours are lit again, shows it.
    if (job == LightJob::update) g->queue_chunk_light(chunk, LightJob::relight);
}

std::optional<ChunkLight::Levels> ChunkLight::spread_entering_sky(const Game& g) const {
    const auto* blocks = g.chunks().bytes(chunk_pos);
    const auto* row = g.chunks().sky_row(chunk_pos);
    if (!blocks || !row) return std::nullopt;
    return GameCalculator::spread_sky_light(Levels{}, *blocks, *row, static_load().game_data().transparent_block_ids);
}

void ChunkLight::update_light_data() {
    Game* g = game();
    if (!g) return;
    const auto& transparent = static_load().game_data().transparent_block_ids;
    const auto* blocks = g->chunks().bytes(chunk_pos);

    Levels levels{};
    if (const auto sky = spread_entering_sky(*g)) {
        levels = *sky;
        g->light().store_sky_levels(chunk_pos, levels);
    }

    const auto solid = g->blocks().chunk_ids(chunk_pos, BlockLayer::solid);
    set_emitters(levels, solid);

    // Border seeding from the stored levels of the lit side neighbours.
    neighbour_light_data.fill(0);
    const auto seed = [&](GridPos neighbour, int slot, auto their_index, auto our_index) {
        if (!g->get_chunk_light(neighbour)) return;
        const Levels* stored = g->light().levels(neighbour);
        if (!stored) return;
        for (int i = 0; i < SIDE; ++i) {
            const std::uint8_t level = (*stored)[static_cast<std::size_t>(their_index(i))];
            neighbour_light_data[static_cast<std::size_t>(slot * SIDE + i)] = level;
            if (level == 0) continue;
            const auto cell = static_cast<std::size_t>(our_index(i));
            const int loss = solid[cell] == 0 ? AIR_LOSS : BLOCK_LOSS;
            const int entering = std::max(static_cast<int>(level) - loss, 0);
            if (entering > levels[cell]) levels[cell] = static_cast<std::uint8_t>(entering);
        }
    };
    seed(above_of(chunk_pos), 0, [](int i) { return 240 + i; }, [](int i) { return i; });
    seed(below_of(chunk_pos), 1, [](int i) { return i; }, [](int i) { return 240 + i; });
    seed(left_of(chunk_pos), 2, [](int i) { return i * 16 + 15; }, [](int i) { return i * 16; });
    seed(right_of(chunk_pos), 3, [](int i) { return i * 16; }, [](int i) { return i * 16 + 15; });

    // One call reaches the spreading's closure (a second one would change nothing).
    if (blocks) levels = GameCalculator::spread_normal_light(levels, *blocks, transparent);
    block_a_data = levels;
}

void ChunkLight::update_texture(LightJob job) {
    Game* g = game();
    if (!g) return;
    const bool is_update = job == LightJob::update;
    light_data = block_a_data;

    if (!g->is_dedicated_server()) {
        const bool smooth = g->light().is_smooth();
        LightOverlay new_image;
        if (smooth) {
            const auto pixels = GameCalculator::apply_bilinear_interpolation(light_data, neighbour_light_data,
                                                                             SMOOTH_SIDE, SMOOTH_SIDE);
            new_image.assign(SMOOTH_SIDE, SMOOTH_SIDE, pixels);
        } else {
            new_image.assign(SIDE, SIDE, light_data);
        }
        // A smooth update pass keeps the old image: its neighbours are not lit
        // again yet, and the follow-up pass shows the finished picture.
        if (!(smooth && is_update)) image_ = new_image;
        g->update_mini_map_chunk_light(chunk_pos, new_image);
    }

    // Sky handoff to the chunk below, loaded or not, so that it enters with
    // the right light when it comes.
    if (const auto* blocks = g->chunks().bytes(chunk_pos)) {
        ChunkStore& store = g->chunks();
        const SkyRow* own_row = store.sky_row(chunk_pos);
        if (!own_row) {
            store.set_sky_row(chunk_pos, full_row(g->clock().sky_light()));
            own_row = store.sky_row(chunk_pos);
        }
        const SkyRow leaving =
            GameCalculator::get_final_sky_light_data(*blocks, *own_row, static_load().game_data().transparent_block_ids);
        const GridPos below = below_of(chunk_pos);
        const SkyRow* old_row = store.sky_row(below);
        const bool changed = old_row && *old_row != leaving;
        store.set_sky_row(below, leaving);
        if (changed) {
            if (ChunkLight* below_light = g->get_chunk_light(below)) below_light->update_chunk_light(below, LightJob::relight);
        }
    }

    if (is_update) {
        const GridPos c = chunk_pos;
        for (const GridPos n : {above_of(c), below_of(c), left_of(c), right_of(c), GridPos{c.x + 1, c.y + 1},
                                GridPos{c.x + 1, c.y - 1}, GridPos{c.x - 1, c.y + 1}, GridPos{c.x - 1, c.y - 1}}) {
            if (ChunkLight* light = g->get_chunk_light(n)) light->update_chunk_light(n, LightJob::relight);
        }
    }

    g->light().store_levels(chunk_pos, light_data);
    // An update pass has just asked its neighbours to light again anyway.
    if (!is_update) queue_stale_neighbours();
}

void ChunkLight::queue_stale_neighbours() {
    Game* g = game();
    if (!g) return;
    // Each side neighbour, the slot of its border levels that faces this
    // chunk, and the cells of this chunk it read there.
    struct Side {
        GridPos pos;
        int slot;
        int first, step;
    };
    const Side sides[] = {{above_of(chunk_pos), 1, 0, 1},
                          {below_of(chunk_pos), 0, 240, 1},
                          {left_of(chunk_pos), 3, 0, SIDE},
                          {right_of(chunk_pos), 2, SIDE - 1, SIDE}};
    // A neighbour lit before this chunk's last pass took our old border in.
    // Lighting it again settles, since light loses at least 16 at every
    // crossing: a level that only stood on stale light shrinks each round.
    for (const Side& side : sides) {
        const ChunkLight* neighbour = g->get_chunk_light(side.pos);
        if (!neighbour) continue;
        for (int i = 0; i < SIDE; ++i) {
            const auto seen = neighbour->neighbour_light_data[static_cast<std::size_t>(side.slot * SIDE + i)];
            if (seen != light_data[static_cast<std::size_t>(side.first + i * side.step)]) {
                g->queue_chunk_light(side.pos, LightJob::relight);
                break;
            }
        }
    }
}

void ChunkLight::refresh() {
    Game* g = game();
    if (!g || !is_registered()) return;
    update_game_chunk_light_data_without_influence(false);
    for (const GridPos n : {above_of(chunk_pos), below_of(chunk_pos), left_of(chunk_pos), right_of(chunk_pos)}) {
        if (ChunkLight* light = g->get_chunk_light(n)) light->update_game_chunk_light_data_without_influence(true);
    }
}

void ChunkLight::update_game_chunk_light_data_without_influence(bool is_update_sky_light) {
    Game* g = game();
    if (!g) return;
    const auto& transparent = static_load().game_data().transparent_block_ids;
    const auto* blocks = g->chunks().bytes(chunk_pos);

    Levels levels{};
    if (is_update_sky_light) {
        if (const auto sky = spread_entering_sky(*g)) levels = *sky;
    }
    set_emitters(levels, g->blocks().chunk_ids(chunk_pos, BlockLayer::solid));
    if (!is_registered()) return;
    static const GameCalculator::BlockArray no_blocks{};
    levels = GameCalculator::spread_normal_light(levels, blocks ? *blocks : no_blocks, transparent);
    g->light().store_levels(chunk_pos, levels);
}

void ChunkLight::update_texture_from_image(const LightOverlay& light_image) {
    position = {static_cast<double>(chunk_pos.x) * CHUNK_PX, static_cast<double>(chunk_pos.y) * CHUNK_PX};
    image_ = light_image;
    visible = true;
}

void ChunkLight::destroy() {
    if (Game* g = game()) {
        LightSystem& light = g->light();
        if (is_registered()) light.unregister_light(chunk_pos);
        // The sky levels go too: nothing reads them once the chunk is freed.
        light.erase_sky_levels(chunk_pos);
        // A row handed down to a chunk that is not loaded has no one left to
        // keep it up to date; it is handed down again when this chunk returns.
        const GridPos below = below_of(chunk_pos);
        if (!g->chunks().contains(below)) g->chunks().erase_sky_row(below);
        light.drop_mini_map_light(chunk_pos, this);
    }
    queue_free();
}

void ChunkLight::draw(DrawContext& context) {
    if (image_.empty()) return;
    // The chunk pictures carry the light of the world's chunks.
    if (const Game* g = game(); g && g->uses_chunk_pictures() && get_parent() == g->lights) return;
    context.draw_light(image_, RectF{0.0f, 0.0f, static_cast<float>(CHUNK_PX), static_cast<float>(CHUNK_PX)});
}

}  // namespace stratum
