/*
 * Ties the life of an SDL texture to this object; negative sizes are stored as 0.
 */
#include "platform/gfx/Texture.h"

namespace stratum {

Texture::Texture(int width, int height, const void* owner, SDL_Texture* handle, bool render_target, Destroy destroy)
    : width_(width > 0 ? width : 0), height_(height > 0 ? height : 0), owner_(owner), handle_(handle),
      render_target_(render_target), destroy_(destroy) {}

Texture::~Texture() {
    // After release_handle() the handle is null, so nothing is freed twice.
    if (handle_ && destroy_) destroy_(handle_);
}

}  // namespace stratum
