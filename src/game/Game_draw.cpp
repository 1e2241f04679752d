// The camera, the tile atlas and drawing.
#include <cmath>

#include "game/ChunkLight.h"
#include "game/ChunkPictures.h"
#include "game/Game.h"
#include "game/Sky.h"
#include "game/TileLayerNode.h"
#include "game/WorldLightPass.h"
#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"
#include "world/StaticLoad.h"

namespace stratum {

void Game::update_resource_pack() {
    if (sky) sky->set_resource_pack(resource_pack);
    if (!draw_context_) return;
    const std::string path = asset_path("TileSets/" + resource_pack + ".png");
    Image pixels = load_png_file(path, PngLimits::packaged());
    atlas_ = pixels.empty() ? nullptr : draw_context_->create_texture(pixels);
    if (!atlas_) static_load().print_console("Tile atlas " + path + " is missing; blocks are drawn as flat colours", ConsoleLevel::warn);
    blocks_.set_atlas(atlas_, atlas_ ? &pixels : nullptr);
    update_drawing_mode();
}

void Game::set_chunk_pictures_allowed(bool allowed) {
    pictures_allowed_ = allowed;
    update_drawing_mode();
}

void Game::update_drawing_mode() {
    // Flat colours (no atlas) are drawn directly; so is everything without a context.
    uses_pictures_ = pictures_allowed_ && atlas_ && draw_context_ && chunk_pictures;
    if (chunk_pictures) {
        chunk_pictures->visible = uses_pictures_;
        if (!uses_pictures_) chunk_pictures->clear();
    }
    for (TileLayerNode* node : layer_nodes_)
        if (node) node->visible = !uses_pictures_;
    // The light is in the pictures: no pass over the whole screen for it.
    if (world_light_pass_) world_light_pass_->set_enabled(!uses_pictures_);
}

Color Game::light_tint_at(Vector2 point) const {
    if (!uses_pictures_) return Color();
    const GridPos cell{pixel_to_cell(point.x), pixel_to_cell(point.y)};
    const GridPos chunk = chunk_of_cell(cell);
    const ChunkLight* light = get_chunk_light(chunk);
    if (!light || !light->visible) return Color();
    const auto index = static_cast<std::size_t>(floor_mod(cell.y, 16) * 16 + floor_mod(cell.x, 16));
    const float level = static_cast<float>(light->light_data[index]) / 255.0f;
    return Color(level, level, level, 1.0f);
}

void Game::update_camera() {
    // Until the player stands in the world the camera keeps the start position.
    if (PlayerEntity* p = get_local_player()) camera_position = p->position;
    // Whole pixels, so the tiles meet without seams.
    world->position = {std::round(static_cast<double>(viewport_width) / 2.0 - camera_position.x),
                       std::round(static_cast<double>(viewport_height) / 2.0 - camera_position.y)};
}

}  // namespace stratum
