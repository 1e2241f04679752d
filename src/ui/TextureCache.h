#pragma once
// TextureCache: the interface's pictures as textures of one drawing context,
// made on first use and kept. A picture that does not load gives null (the
// caller draws a plain shape instead); a new context empties the cache.
#include <map>
#include <string>

#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"

namespace stratum {

class DrawContext;

class TextureCache {
public:
    // A file of the packaged asset tree, by its path under Assets/.
    const TexturePtr& file(DrawContext& context, const std::string& asset_path);
    // A picture made in memory, kept under `key`.
    const TexturePtr& image(DrawContext& context, const std::string& key, const Image& picture);
    void clear() { textures_.clear(); }

private:
    void use(DrawContext& context);
    const DrawContext* context_ = nullptr;
    std::map<std::string, TexturePtr, std::less<>> textures_;
};

}  // namespace stratum
