/*
 * Looks a picture up by its key and makes the texture only on a miss; both lookups go through
 * use() first, so the map holds textures of one context at a time.
 */
#include "ui/TextureCache.h"

#include "platform/gfx/DrawContext.h"
#include "platform/image/Png.h"
#include "platform/io/Files.h"

namespace stratum {

void TextureCache::use(DrawContext& context) {
    if (context_ == &context) return;
    textures_.clear();
    context_ = &context;
}

const TexturePtr& TextureCache::file(DrawContext& context, const std::string& path) {
    use(context);
    const std::string key = "file:" + path;
    if (auto it = textures_.find(key); it != textures_.end()) return it->second;
    return textures_[key] = context.load_texture_file(asset_path(path));
}

const TexturePtr& TextureCache::image(DrawContext& context, const std::string& key, const Image& picture) {
    use(context);
    const std::string k = "image:" + key;
    // A hit returns the stored texture without looking at `picture`, so changed pixels need
    // another key.
    if (auto it = textures_.find(k); it != textures_.end()) return it->second;
    return textures_[k] = picture.empty() ? TexturePtr() : context.create_texture(picture);
}

}  // namespace stratum
