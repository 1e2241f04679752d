#include "game/ChunkLight.h"

#include <algorithm>

#include "calc/GameCalculator.h"
#include "game/Game.h"
#include "platform/core/Wait.h"
#include "platform/gfx/DrawContext.h"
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

// Which block ids emit light. Chunks hold few distinct ids, so the name
// lookup behind each answer is made once per id and pass.
class EmitterCache {
public:
    bool emits(int id) {
        if (id <= 0) return false;
        if (id >= static_cast<int>(known_.size())) return static_load().get_light_color_by_id(id).first;
        auto& known = known_[static_cast<std::size_t>(id)];
        if (known < 0) known = static_load().get_light_color_by_id(id).first ? 1 : 0;
        return known == 1;
    }

private:
    std::array<std::int8_t, 256> known_ = filled();
    static std::array<std::int8_t, 256> filled() {
        std::array<std::int8_t, 256> a;
        a.fill(-1);
        return a;
    }
};

void set_emitters(ChunkLight::Levels& levels, const std::array<std::uint16_t, ChunkLight::CELLS>& solid) {
    EmitterCache cache;
    for (int c = 0; c < ChunkLight::CELLS; ++c) {
        if (cache.emits(solid[static_cast<std::size_t>(c)])) levels[static_cast<std::size_t>(c)] = ChunkLight::EMITTER_LEVEL;
    }
}

}  // namespace

ChunkLight::ChunkLight(Game& game, GridPos chunk) : Node2D(light_name(chunk)), chunk_pos(chunk), game_(&game) {
    position = {static_cast<double>(chunk.x) * CHUNK_PX, static_cast<double>(chunk.y) * CHUNK_PX};
    // Switched on by its first image.
    visible = false;
}

std::string ChunkLight::light_name(GridPos chunk) { return std::to_string(chunk.x) + "_" + std::to_string(chunk.y); }

bool ChunkLight::is_update_state(const std::string& state) { return state.find("update") != std::string::npos; }

bool ChunkLight::is_registered() const {
    const Game* g = game();
    return g && g->get_chunk_light(chunk_key(chunk_pos)) == this;
}

void ChunkLight::init(const std::string& update_neighbour_state) {
    Game* g = game();
    if (!g) return;
    position = {static_cast<double>(chunk_pos.x) * CHUNK_PX, static_cast<double>(chunk_pos.y) * CHUNK_PX};
    update_light_data();
    update_texture(update_neighbour_state);
    g->chunk_lights[chunk_key(chunk_pos)] = NodeHandle<Node>(this);
    visible = true;
}

void ChunkLight::update_chunk_light(GridPos chunk_pos_tmp, const std::string& update_neighbour_state) {
    Game* g = game();
    if (!g) return;
    const std::string key = chunk_key(chunk_pos_tmp);
    ChunkLight* target = g->get_chunk_light(key);
    if (!target) return;
    if (is_update_state(update_neighbour_state)) {
        target->refresh();
        if (g->is_smooth_light) g->refresh_around_light(key);
    }
    target->start_task(target->run_update_chunk_light(key, update_neighbour_state));
}

Task ChunkLight::run_update_chunk_light(std::string key, std::string state) {
    // The relights this pass starts read the levels this frame leaves behind.
    co_await next_frame();
    Game* g = game();
    if (!g || g->get_chunk_light(key) != this) co_return;
    update_light_data();
    update_texture(state);
    // With smooth light the update pass held its image back; this later pass,
    // made once the neighbours are lit again, shows it.
    if (is_update_state(state)) g->queue_chunk_light(key, "null");
}

std::optional<ChunkLight::Levels> ChunkLight::spread_entering_sky(Game& g, const std::string& key) const {
    const auto blocks = g.loaded_chunk_packed_byte_arrays.find(key);
    const auto row = g.chunk_sky_light_datas.find(key);
    if (blocks == g.loaded_chunk_packed_byte_arrays.end() || row == g.chunk_sky_light_datas.end()) return std::nullopt;
    return GameCalculator::spread_sky_light(Levels{}, blocks->second, row->second,
                                            static_load().game_data().transparent_block_ids);
}

void ChunkLight::update_light_data() {
    Game* g = game();
    if (!g) return;
    const std::string key = chunk_key(chunk_pos);
    const auto& transparent = static_load().game_data().transparent_block_ids;
    const auto blocks_it = g->loaded_chunk_packed_byte_arrays.find(key);
    const bool has_blocks = blocks_it != g->loaded_chunk_packed_byte_arrays.end();

    Levels levels{};
    if (const auto sky = spread_entering_sky(*g, key)) {
        levels = *sky;
        g->chunk_sky_light_all_datas[key] = levels;
    }

    const auto solid = g->tile_map_layer.get_chunk(chunk_pos.x, chunk_pos.y);
    set_emitters(levels, solid);

    // Border seeding from the stored levels of the lit side neighbours.
    neighbour_light_data.fill(0);
    const auto seed = [&](GridPos neighbour, int slot, auto their_index, auto our_index) {
        const std::string neighbour_key = chunk_key(neighbour);
        if (!g->get_chunk_light(neighbour_key)) return;
        const auto stored = g->chunk_light_datas.find(neighbour_key);
        if (stored == g->chunk_light_datas.end()) return;
        for (int i = 0; i < SIDE; ++i) {
            const std::uint8_t level = stored->second[static_cast<std::size_t>(their_index(i))];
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
    if (has_blocks) levels = GameCalculator::spread_normal_light(levels, blocks_it->second, transparent);
    block_a_data = levels;
}

void ChunkLight::update_texture(const std::string& update_neighbour_state) {
    Game* g = game();
    if (!g) return;
    const std::string key = chunk_key(chunk_pos);
    const bool is_update = is_update_state(update_neighbour_state);
    light_data = block_a_data;

    if (!g->is_dedicated_server()) {
        LightOverlay new_image;
        if (g->is_smooth_light) {
            const auto pixels = GameCalculator::apply_bilinear_interpolation(light_data, neighbour_light_data,
                                                                             SMOOTH_SIDE, SMOOTH_SIDE);
            new_image.assign(SMOOTH_SIDE, SMOOTH_SIDE, pixels);
        } else {
            new_image.assign(SIDE, SIDE, light_data);
        }
        // A smooth update pass keeps the old image: its neighbours are not lit
        // again yet, and the follow-up pass shows the finished picture.
        if (!(g->is_smooth_light && is_update)) image_ = new_image;
        g->update_mini_map_chunk_light(chunk_pos, new_image);
    }

    // Sky handoff to the chunk below, loaded or not, so that it enters with
    // the right light when it comes.
    if (const auto blocks = g->loaded_chunk_packed_byte_arrays.find(key);
        blocks != g->loaded_chunk_packed_byte_arrays.end()) {
        auto& rows = g->chunk_sky_light_datas;
        auto own_row = rows.find(key);
        if (own_row == rows.end()) own_row = rows.emplace(key, full_row(g->current_sky_light)).first;
        const SkyRow leaving = GameCalculator::get_final_sky_light_data(blocks->second, own_row->second,
                                                                        static_load().game_data().transparent_block_ids);
        const GridPos below = below_of(chunk_pos);
        const std::string below_key = chunk_key(below);
        const auto old_row = rows.find(below_key);
        const bool changed = old_row != rows.end() && old_row->second != leaving;
        rows[below_key] = leaving;
        if (changed) {
            if (ChunkLight* below_light = g->get_chunk_light(below_key)) below_light->update_chunk_light(below, "null");
        }
    }

    if (is_update) {
        const GridPos c = chunk_pos;
        for (const GridPos n : {above_of(c), below_of(c), left_of(c), right_of(c), GridPos{c.x + 1, c.y + 1},
                                GridPos{c.x + 1, c.y - 1}, GridPos{c.x - 1, c.y + 1}, GridPos{c.x - 1, c.y - 1}}) {
            if (ChunkLight* light = g->get_chunk_light(chunk_key(n))) light->update_chunk_light(n, "null");
        }
    }

    g->chunk_light_datas[key] = light_data;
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
        const std::string neighbour_key = chunk_key(side.pos);
        const ChunkLight* neighbour = g->get_chunk_light(neighbour_key);
        if (!neighbour) continue;
        for (int i = 0; i < SIDE; ++i) {
            const auto seen = neighbour->neighbour_light_data[static_cast<std::size_t>(side.slot * SIDE + i)];
            if (seen != light_data[static_cast<std::size_t>(side.first + i * side.step)]) {
                g->queue_chunk_light(neighbour_key, "null");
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
        if (ChunkLight* light = g->get_chunk_light(chunk_key(n))) light->update_game_chunk_light_data_without_influence(true);
    }
}

void ChunkLight::update_game_chunk_light_data_without_influence(bool is_update_sky_light) {
    Game* g = game();
    if (!g) return;
    const std::string key = chunk_key(chunk_pos);
    const auto& transparent = static_load().game_data().transparent_block_ids;
    const auto blocks_it = g->loaded_chunk_packed_byte_arrays.find(key);
    const bool has_blocks = blocks_it != g->loaded_chunk_packed_byte_arrays.end();

    Levels levels{};
    if (is_update_sky_light) {
        if (const auto sky = spread_entering_sky(*g, key)) levels = *sky;
    }
    set_emitters(levels, g->tile_map_layer.get_chunk(chunk_pos.x, chunk_pos.y));
    if (!is_registered()) return;
    static const GameCalculator::BlockArray no_blocks{};
    levels = GameCalculator::spread_normal_light(levels, has_blocks ? blocks_it->second : no_blocks, transparent);
    g->chunk_light_datas[key] = levels;
}

void ChunkLight::update_texture_from_image(const LightOverlay& light_image) {
    position = {static_cast<double>(chunk_pos.x) * CHUNK_PX, static_cast<double>(chunk_pos.y) * CHUNK_PX};
    image_ = light_image;
    visible = true;
}

void ChunkLight::destroy() {
    if (Game* g = game()) {
        const std::string key = chunk_key(chunk_pos);
        if (is_registered()) {
            g->chunk_lights.erase(key);
            g->chunk_light_datas.erase(key);
        }
        // The sky levels go too: nothing reads them once the chunk is freed.
        g->chunk_sky_light_all_datas.erase(key);
        // A row handed down to a chunk that is not loaded has no one left to
        // keep it up to date; it is handed down again when this chunk returns.
        const std::string below_key = chunk_key(below_of(chunk_pos));
        if (!g->loaded_chunks.count(below_key)) g->chunk_sky_light_datas.erase(below_key);
        if (const auto mini = g->mini_map_chunk_lights.find(key); mini != g->mini_map_chunk_lights.end()) {
            if (Node* copy = mini->second.get(); copy && copy != this) copy->queue_free();
            g->mini_map_chunk_lights.erase(mini);
        }
    }
    queue_free();
}

void ChunkLight::draw(DrawContext& context) {
    if (image_.empty()) return;
    context.draw_light(image_, RectF{0.0f, 0.0f, static_cast<float>(CHUNK_PX), static_cast<float>(CHUNK_PX)});
}

}  // namespace stratum
