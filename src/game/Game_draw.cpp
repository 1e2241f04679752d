// The camera, the tile atlas and drawing.
#include <cmath>

#include "game/Game.h"
#include "game/Sky.h"
#include "game/TileLayerNode.h"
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
}

void Game::update_camera() {
    // Until the player stands in the world the camera keeps the start position.
    if (PlayerEntity* p = get_local_player()) camera_position = p->position;
    // Whole pixels, so the tiles meet without seams.
    world->position = {std::round(static_cast<double>(viewport_width) / 2.0 - camera_position.x),
                       std::round(static_cast<double>(viewport_height) / 2.0 - camera_position.y)};
}

}  // namespace stratum
