/*
 * Forwards the screens' requests to the services that are present, and makes textures, keeping the
 * packaged ones by path.
 */
#include "menus/MenuContext.h"

#include "game/SoundService.h"
#include "platform/core/SceneSwitcher.h"
#include "platform/gfx/DrawContext.h"
#include "platform/io/Files.h"

namespace stratum {

void MenuContext::click() const {
    if (sound) sound->play_click();
}

bool MenuContext::change_scene(MenuScene scene) const { return scenes && scenes->change_scene(scene); }

TexturePtr MenuContext::packaged_texture(const std::string& rel_path) {
    if (!draw) return nullptr;
    auto found = textures_.find(rel_path);
    if (found != textures_.end()) return found->second;
    TexturePtr texture = draw->load_texture_file(asset_path(rel_path));
    // A failed load is stored too, as null, so that path is not tried again. A missing drawing
    // context returns earlier and stores nothing.
    textures_[rel_path] = texture;
    return texture;
}

TexturePtr MenuContext::texture_from_png(const std::string& bytes) const {
    if (!draw || bytes.empty()) return nullptr;
    return draw->load_texture_png(bytes);
}

}  // namespace stratum
