/*
 * Turns the cells around the camera into the map image in three stages. rebuild fills picture_
 * with one dot per cell, compose_view scales those dots to window pixels in view_, and draw
 * uploads view_ as a texture and lays the player icons over it. draw runs the other two and skips
 * each while its last result still holds, judged by the remembered centre cell, map size and view
 * position. Zoom changes and the timer in update only set dirty_, so the work waits for the next
 * draw.
 */
#include "ui/MiniMap.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "entities/Player.h"
#include "game/ChunkLight.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "game/TileLayerNode.h"
#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "platform/util/Text.h"
#include "ui/TextureCache.h"
#include "world/StaticLoad.h"

namespace stratum {

// The inner clamp comes before the multiplication and the cast, so an infinite or huge factor
// still ends in range. 0.34 becomes 3.4 and rounds to 3; a factor of 7 becomes 70 and is cut to
// 10. NaN passes through clamp unchanged, so it is caught first.
int MiniMap::tenths_for(double factor) {
    if (std::isnan(factor)) return 5;
    return static_cast<int>(std::clamp(std::round(std::clamp(factor, -10.0, 10.0) * 10.0), 1.0, 10.0));
}

// The limit is tested before the step, so an extreme input cannot overflow; the outer clamp then
// pulls a value far out of range back into 1..10.
int MiniMap::turned(int tenths, bool up) {
    if (up) return std::clamp(tenths <= 9 ? tenths + 1 : 10, 1, 10);
    return std::clamp(tenths >= 2 ? tenths - 1 : 1, 1, 10);
}

// game.mini_map_zoom holds a percentage: 5 tenths are stored there as 50.
void MiniMap::set_zoom(Game& game, double factor) {
    tenths_ = tenths_for(factor);
    game.mini_map_zoom = tenths_ * 10.0;
    dirty_ = true;
}

void MiniMap::turn_zoom(Game& game, bool up) {
    tenths_ = turned(tenths_, up);
    game.mini_map_zoom = tenths_ * 10.0;
    dirty_ = true;
}

RectF MiniMap::rect(int width, int height) const {
    if (full) return {0.0f, 0.0f, static_cast<float>(width), static_cast<float>(height)};
    return {static_cast<float>(width - SIZE), 0.0f, static_cast<float>(SIZE), static_cast<float>(SIZE)};
}

// The centre lands on the middle of the map. At zoom 0.5 the scale is 0.08, so on a 270 pixel map
// at x 0 a point 100 world pixels right of the centre lies at 135 + 8 = 143. Points off the map
// are not clamped.
Vector2 MiniMap::to_map(Vector2 world, Vector2 centre, const RectF& at) const {
    const double s = MAP_SCALE * zoom();
    return {at.x + at.w / 2.0 + (world.x - centre.x) * s, at.y + at.h / 2.0 + (world.y - centre.y) * s};
}

// A negative or non-finite dt counts as no time. The timer is set back only by rebuild, so while
// nothing is drawn the map simply stays due.
void MiniMap::update(Game&, double dt) {
    rebuild_timer_ -= std::isfinite(dt) && dt > 0 ? dt : 0.0;
    if (rebuild_timer_ <= 0.0) dirty_ = true;
}

// Averages the block's atlas tile once and caches the result by id. The cache belongs to one
// resource pack and is dropped when the pack changes.
Color MiniMap::block_color(const Game& game, std::int64_t id) {
    if (colors_pack_ != game.resource_pack) {
        colors_pack_ = game.resource_pack;
        colors_.clear();
        known_.clear();
    }
    if (id <= 0 || id > 4096) return Color(0, 0, 0, 0);
    const auto i = static_cast<std::size_t>(id);
    if (i >= colors_.size()) {
        colors_.resize(i + 1);
        known_.resize(i + 1, false);
    }
    // known_ tells a computed colour from an entry that resize merely created.
    if (known_[i]) return colors_[i];
    // The decoded atlas is shared by all MiniMap objects. Its pack name is set before loading, so
    // a load that yields an empty image is not tried again for each block; the flat colours serve
    // until the pack changes.
    static std::string atlas_pack;
    static Image atlas;
    if (atlas_pack != game.resource_pack) {
        atlas_pack = game.resource_pack;
        atlas = load_png_file(asset_path("TileSets/" + atlas_pack + ".png"), PngLimits::packaged());
    }
    Color c = TileLayerNode::flat_color(static_cast<int>(id));
    if (!atlas.empty()) {
        // The atlas has ten tiles to a row and ids start at 1. Id 23 gives 22, so column 2 and row
        // 2, counted from zero.
        const int tile = atlas.width / 10;
        const int ax = static_cast<int>((id - 1) % 10) * tile, ay = static_cast<int>((id - 1) / 10) * tile;
        double r = 0, g = 0, b = 0, n = 0;
        for (int y = ay; y < ay + tile; ++y)
            for (int x = ax; x < ax + tile; ++x) {
                const Rgba p = atlas.at(x, y);
                // Mostly transparent pixels are left out so they do not tint the average; a tile
                // with none left keeps the flat colour.
                if (p.a < 128) continue;
                r += p.r, g += p.g, b += p.b, n += 1;
            }
        if (n > 0) c = Color(static_cast<float>(r / n / 255.0), static_cast<float>(g / n / 255.0), static_cast<float>(b / n / 255.0));
    }
    colors_[i] = c;
    known_[i] = true;
    return c;
}

void MiniMap::rebuild(Game& game, Vector2 centre, const RectF& at) {
    const double s = MAP_SCALE * zoom();
    const double cell_px = 50.0 * s;
    // The two extra cells cover the partly visible ones at the edges. At zoom 0.5 a cell is 4
    // pixels, so a 270 pixel map needs 67.5, rounded up to 68, and gets 70 columns.
    const int cols = static_cast<int>(std::ceil(at.w / cell_px)) + 2;
    const int rows = static_cast<int>(std::ceil(at.h / cell_px)) + 2;
    const GridPos c{pixel_to_cell(centre.x), pixel_to_cell(centre.y)};
    picture_origin_ = {c.x - cols / 2, c.y - rows / 2};
    if (picture_.width != cols || picture_.height != rows) picture_ = Image(cols, rows);
    const Color sky = game.sky ? game.sky->mini_map_sky_color : Color(0.443f, 0.698f, 1.0f, 1.0f);
    const Rgba sky_px{static_cast<std::uint8_t>(sky.r * 255), static_cast<std::uint8_t>(sky.g * 255),
                      static_cast<std::uint8_t>(sky.b * 255), 255};
    const BlockWorld& blocks = game.blocks();
    for (int y = 0; y < rows; ++y) {
        for (int x = 0; x < cols; ++x) {
            const GridPos cell{picture_origin_.x + x, picture_origin_.y + y};
            const GridPos chunk = chunk_of_cell(cell);
            if (!game.chunks().contains(chunk)) {
                picture_.set(x, y, {18, 18, 24, 255});
                continue;
            }
            // The first layer with a block wins: solid, then no_reach, then back, which is dimmed
            // to 0.55 to set it apart from the front.
            std::int64_t id = blocks.mini_map_layer(BlockLayer::solid).get_cell(cell.x, cell.y);
            if (id == 0) id = blocks.mini_map_layer(BlockLayer::no_reach).get_cell(cell.x, cell.y);
            double shade = 1.0;
            if (id == 0) {
                id = blocks.mini_map_layer(BlockLayer::back).get_cell(cell.x, cell.y);
                shade = 0.55;
            }
            Rgba px = sky_px;
            if (id > 0) {
                const Color bc = block_color(game, id);
                px = {static_cast<std::uint8_t>(bc.r * shade * 255), static_cast<std::uint8_t>(bc.g * shade * 255),
                      static_cast<std::uint8_t>(bc.b * shade * 255), 255};
            }
            // Underground stays dark on the map as in the world.
            if (const ChunkLight* light = game.get_chunk_light(chunk); light && id > 0) {
                // floor_mod keeps the index within the chunk's 16 x 16 cells for negative
                // coordinates too: cell (-1, 3) gives 3 * 16 + 15 = 63. The floor of 40 keeps
                // unlit blocks faintly visible, and sky dots are never darkened.
                const auto index = static_cast<std::size_t>(floor_mod(cell.y, 16) * 16 + floor_mod(cell.x, 16));
                const double level = std::max(light->light_data[index], std::uint8_t{40}) / 255.0;
                px = {static_cast<std::uint8_t>(px.r * level), static_cast<std::uint8_t>(px.g * level),
                      static_cast<std::uint8_t>(px.b * level), 255};
            }
            picture_.set(x, y, px);
        }
    }
    built_centre_ = c;
    built_w_ = at.w;
    built_h_ = at.h;
    dirty_ = false;
    rebuild_timer_ = REBUILD_TIME;
}

void MiniMap::compose_view(Vector2 centre, const RectF& at) {
    const int w = static_cast<int>(at.w), h = static_cast<int>(at.h);
    if (view_.width != w || view_.height != h) view_ = Image(w, h);
    const double s = MAP_SCALE * zoom();
    // The window point of the picture's top-left dot, relative to the map.
    const double ox = at.w / 2.0 + (picture_origin_.x * 50.0 - centre.x) * s;
    const double oy = at.h / 2.0 + (picture_origin_.y * 50.0 - centre.y) * s;
    const double cell_px = 50.0 * s;
    std::vector<int> column(static_cast<std::size_t>(w));
    // The cell column under each pixel's middle is the same for every row, so it is worked out
    // once here.
    for (int x = 0; x < w; ++x) column[static_cast<std::size_t>(x)] = static_cast<int>(std::floor((x + 0.5 - ox) / cell_px));
    const Rgba outside{18, 18, 24, 255};
    for (int y = 0; y < h; ++y) {
        const int row = static_cast<int>(std::floor((y + 0.5 - oy) / cell_px));
        std::uint8_t* out = &view_.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(w) * 4];
        for (int x = 0; x < w; ++x, out += 4) {
            const Rgba c = picture_.contains(column[static_cast<std::size_t>(x)], row)
                               ? picture_.at(column[static_cast<std::size_t>(x)], row)
                               : outside;
            out[0] = c.r, out[1] = c.g, out[2] = c.b, out[3] = 255;
        }
    }
}

void MiniMap::draw(DrawContext& context, Game& game, TextureCache& textures, const RectF& at) {
    const Vector2 centre = game.camera_position;
    const GridPos c{pixel_to_cell(centre.x), pixel_to_cell(centre.y)};
    const double s = MAP_SCALE * zoom();
    // The view position in whole map pixels. At zoom 0.5 the camera must move 12.5 world pixels to
    // shift it by one, and smaller moves reuse the view.
    const auto vx = static_cast<std::int64_t>(std::floor(centre.x * s)), vy = static_cast<std::int64_t>(std::floor(centre.y * s));
    bool changed = false;
    if (dirty_ || c != built_centre_ || picture_.empty() || at.w != built_w_ || at.h != built_h_) {
        rebuild(game, centre, at);
        changed = true;
    }
    // The view moves by whole window pixels, not by whole cells.
    if (changed || vx != view_x_ || vy != view_y_ || view_.width != static_cast<int>(at.w) ||
        view_.height != static_cast<int>(at.h)) {
        compose_view(centre, at);
        view_x_ = vx;
        view_y_ = vy;
        // A texture can be updated in place only in the context that made it and at the same size;
        // otherwise a new one replaces it.
        if (texture_ && texture_context_ == &context && texture_->width() == view_.width &&
            texture_->height() == view_.height) {
            context.update_texture(*texture_, view_);
        } else {
            texture_ = context.create_texture(view_);
            texture_context_ = &context;
        }
    }
    if (texture_) {
        context.draw_texture(*texture_, {at.x, at.y, static_cast<float>(texture_->width()), static_cast<float>(texture_->height())});
    } else {
        context.fill_rect(at, Color(0.07f, 0.07f, 0.09f, 1.0f));
    }
    // to_map gives points outside the map for distant players, so the clip keeps their icons off
    // the rest of the window.
    context.push_clip(at);
    const TexturePtr& icon = textures.file(context, "Textures/GUI/player_icon.png");
    for (PlayerEntity* p : game.get_all_players()) {
        // The icon is centred 50 world pixels, one cell, above the player's position.
        const Vector2 m = to_map({p->position.x, p->position.y - 50.0}, centre, at);
        const RectF box{static_cast<float>(m.x - ICON_PX / 2.0), static_cast<float>(m.y - ICON_PX / 2.0),
                        static_cast<float>(ICON_PX), static_cast<float>(ICON_PX)};
        if (icon) {
            context.draw_texture(*icon, box);
        } else {
            context.fill_rect(box, Color(1, 1, 1, 1));
        }
    }
    context.pop_clip();
    context.draw_rect_outline(at, Color(0, 0, 0, 0.85f), 3.0f);
}

}  // namespace stratum
