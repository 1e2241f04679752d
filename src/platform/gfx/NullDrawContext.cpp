/*
 * Hands out textures that carry a size and this context as owner but no SDL handle, and answers
 * size queries from the current render target or, without one, from the set output size.
 */
#include "platform/gfx/NullDrawContext.h"

namespace stratum {

int NullDrawContext::output_width() const { return target_ ? target_->width() : width_; }

int NullDrawContext::output_height() const { return target_ ? target_->height() : height_; }

TexturePtr NullDrawContext::create_texture(const Image& image) {
    if (image.empty()) return nullptr;
    return std::make_shared<Texture>(image.width, image.height, this);
}

bool NullDrawContext::update_texture(Texture& texture, const Image& image) {
    // Nothing is copied; the result only tells whether owner, kind and size fit.
    return texture.owner() == this && !texture.is_render_target() && image.width == texture.width() &&
           image.height == texture.height();
}

TexturePtr NullDrawContext::create_render_target(int width, int height) {
    if (width <= 0 || height <= 0) return nullptr;
    return std::make_shared<Texture>(width, height, this, nullptr, true);
}

bool NullDrawContext::do_set_target(Texture* target) {
    // A null target is accepted and brings back the plain output size.
    if (target && target->owner() != this) return false;
    target_ = target;
    return true;
}

}  // namespace stratum
