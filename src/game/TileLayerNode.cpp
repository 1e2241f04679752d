/*
 * Draws a block layer in one of two ways, chosen anew at each draw. A layer with an atlas draws
 * itself; otherwise the used cells in view are filled one by one with flat_color(), darkened by
 * shaded() when the node is dimmed. The layer is held as a plain pointer, so it must outlive the
 * node or be null.
 */
#include "game/TileLayerNode.h"

#include <cmath>
#include <map>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/TileLayer.h"
#include "platform/util/Text.h"
#include "world/StaticLoad.h"

namespace stratum {

namespace {

constexpr float kBackShade = 0.55f;

// Alpha is left as it is, so a dimmed see-through block stays as see-through as before.
Color shaded(const Color& c, bool dimmed) {
    return dimmed ? Color(c.r * kBackShade, c.g * kBackShade, c.b * kBackShade, c.a) : c;
}

}  // namespace

TileLayerNode::TileLayerNode(std::string name, const TileLayer* layer, bool dimmed)
    : Node2D(std::move(name)), layer_(layer), dimmed_(dimmed) {}

Color TileLayerNode::flat_color(int id) {
    static const std::map<std::string, Color> by_name = {
        {"GRASS_BLOCK", {0.36f, 0.62f, 0.24f}}, {"DIRT", {0.52f, 0.36f, 0.22f}},
        {"STONE", {0.50f, 0.50f, 0.52f}},       {"GRAVEL", {0.58f, 0.55f, 0.53f}},
        {"SAND", {0.86f, 0.80f, 0.56f}},        {"COAL_ORE", {0.30f, 0.30f, 0.32f}},
        {"IRON_ORE", {0.70f, 0.58f, 0.50f}},    {"GOLD_ORE", {0.88f, 0.76f, 0.30f}},
        {"LAPIS_ORE", {0.20f, 0.32f, 0.72f}},   {"DIAMOND_ORE", {0.40f, 0.84f, 0.86f}},
        {"LOG_OAK", {0.42f, 0.31f, 0.18f}},     {"LEAVES", {0.20f, 0.48f, 0.16f, 0.9f}},
        {"REEDS", {0.52f, 0.78f, 0.36f}},       {"BEDROCK", {0.18f, 0.18f, 0.18f}},
    };
    const std::string& name = static_load().get_block_name_by_id(id);
    if (auto it = by_name.find(name); it != by_name.end()) return it->second;
    // Any other block: a steady colour of its own from its id.
    const unsigned h = static_cast<unsigned>(id) * 2654435761u;
    // Three bytes of the product give the channels, each kept between 0.3 and 0.8 so that no block
    // turns out black or white. Id 1 gives the bytes 121, 55 and 158, which is about 0.54, 0.41
    // and 0.61.
    return {0.3f + 0.5f * ((h >> 8) & 255) / 255.0f, 0.3f + 0.5f * ((h >> 16) & 255) / 255.0f,
            0.3f + 0.5f * ((h >> 24) & 255) / 255.0f};
}

void TileLayerNode::draw(DrawContext& context) {
    if (!layer_) return;
    if (layer_->atlas()) {
        layer_->draw(context);
        return;
    }
    const RectF view = context.visible_rect();
    if (view.empty()) return;
    const float size = layer_->cell_size();
    // floor, not a plain cast, because a cast rounds towards zero: with 16 pixel cells a view
    // starting at -10 begins in cell -1, where a cast would give 0.
    const auto x0 = static_cast<std::int64_t>(std::floor(view.x / size));
    const auto y0 = static_cast<std::int64_t>(std::floor(view.y / size));
    const auto x1 = static_cast<std::int64_t>(std::floor(view.right() / size)) + 1;
    const auto y1 = static_cast<std::int64_t>(std::floor(view.bottom() / size)) + 1;
    for (const TileLayer::Cell& cell : layer_->used_cells_in(x0, y0, x1, y1)) {
        const Color c = shaded(flat_color(layer_->get_cell(cell.x, cell.y)), dimmed_);
        context.fill_rect({static_cast<float>(cell.x) * size, static_cast<float>(cell.y) * size, size, size}, c);
    }
}

}  // namespace stratum
