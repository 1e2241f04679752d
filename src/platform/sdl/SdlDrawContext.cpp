/*
 * Turns drawing calls into SDL renderer calls and keeps the textures they need. Textures come from
 * make_texture(), which marks them with this context and records them weakly, so that shut_down()
 * can destroy their handles before the renderer goes. mine() keeps textures of another context out
 * of the draw, update and target calls. Pictures reach SDL through upload(), chunk pictures
 * through a TileComposer, and texts through a cache that do_end_frame() trims by a frame counter.
 * Blend modes and the current target persist between calls, so a method that changes a blend mode
 * for one operation puts it back afterwards.
 */
#include "platform/sdl/SdlDrawContext.h"

#include <SDL.h>

#include "platform/sdl/SdlFontRenderer.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace stratum {
namespace {

// Rendered texts kept between frames, by count and by pixel memory.
constexpr std::size_t kTextCacheSize = 512;
// 64 MiB. The limit is checked at the end of a frame, so the cache may pass it while a frame is
// being drawn.
constexpr std::size_t kTextCacheBytes = 64u << 20;

std::size_t texture_bytes(const TexturePtr& t) {
    // Four bytes a pixel; a text without a texture counts 0. Adding and dropping cache entries
    // both go through here, which keeps the running total in balance.
    return t ? static_cast<std::size_t>(t->width()) * static_cast<std::size_t>(t->height()) * 4 : 0;
}

SDL_FRect to_sdl(const RectF& r) { return {r.x, r.y, r.w, r.h}; }

// The renderers' own order (and the one SDL's fast software blitters expect);
// pictures are converted from RGBA bytes on upload.
constexpr Uint32 kTextureFormat = SDL_PIXELFORMAT_ARGB8888;

// Channels above 1 (a brightening modulate) are clamped: SDL cannot brighten.
Uint8 byte(float v) {
    if (!(v > 0)) return 0;  // NaN reads 0
    // Rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, while 1.7 is cut to 1 and gives
    // 255.
    return static_cast<Uint8>(std::min(v, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

// Whatever draws with SDL also draws text with it.
SdlDrawContext::SdlDrawContext() { SdlFontRenderer::install(); }

SdlDrawContext::SdlDrawContext(SDL_Renderer* renderer, bool owns_renderer) : SdlDrawContext() {
    attach_renderer(renderer, owns_renderer);
}

void SdlDrawContext::attach_renderer(SDL_Renderer* renderer, bool owns_renderer) {
    // Textures belong to the renderer that made them, so those of an earlier renderer go before
    // the new one is stored.
    shut_down();
    renderer_ = renderer;
    owns_renderer_ = owns_renderer;
    if (renderer_) {
        SDL_RendererInfo info{};
        if (SDL_GetRendererInfo(renderer_, &info) == 0)
            max_texture_side_ = std::min(info.max_texture_width, info.max_texture_height);
        // do_fill() counts on this mode for see-through colours; do_clear() leaves it for one fill
        // and restores it.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    }
}

SdlDrawContext::~SdlDrawContext() { shut_down(); }

// The order matters: textures first, the renderer last, because destroying a renderer frees its
// textures too. A second call finds empty lists and a null renderer, so a subclass may call this
// before the destructor does.
void SdlDrawContext::shut_down() {
    // The cache holds the only owning pointers to its textures, so they are destroyed here, while
    // the renderer still exists.
    text_cache_.clear();
    text_cache_bytes_ = 0;
    composer_.reset();
    for (auto& weak : textures_) {
        // A texture still held elsewhere outlives this context as an object. Its handle is
        // destroyed now and then released, since the texture was also given SDL_DestroyTexture to
        // call by itself.
        if (auto t = weak.lock()) {
            if (t->handle()) SDL_DestroyTexture(t->handle());
            t->release_handle();
        }
    }
    textures_.clear();
    if (renderer_ && owns_renderer_) SDL_DestroyRenderer(renderer_);
    renderer_ = nullptr;
    target_ = nullptr;
}

int SdlDrawContext::output_width() const {
    // While a render target is set, the size reported is the target's and not the window's.
    if (target_) return target_->width();
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlDrawContext::output_height() const {
    if (target_) return target_->height();
    int w = 0, h = 0;
    if (renderer_) SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

// Every texture of this context is made here, so the size check, the blend mode and the record for
// shut_down() apply to all of them. Returns null without a renderer, for an empty or too large
// size, or when SDL fails.
TexturePtr SdlDrawContext::make_texture(int w, int h, int access, bool render_target) {
    if (!renderer_ || w <= 0 || h <= 0) return nullptr;
    // A side of 0 means the renderer did not say; SDL refuses what it cannot hold.
    if (max_texture_side_ > 0 && (w > max_texture_side_ || h > max_texture_side_)) return nullptr;
    SDL_Texture* handle = SDL_CreateTexture(renderer_, kTextureFormat, access, w, h);
    if (!handle) return nullptr;
    SDL_SetTextureBlendMode(handle, SDL_BLENDMODE_BLEND);
    auto t = std::make_shared<Texture>(w, h, this, handle, render_target, SDL_DestroyTexture);
    // Expired entries are swept only when the list reaches the threshold, which then moves to
    // twice the survivors. With 50 of 64 alive the next sweep comes at 100 entries; with 10 alive
    // it stays at 64. This keeps the cost per texture small however many are made.
    if (textures_.size() >= prune_at_) {
        std::erase_if(textures_, [](const std::weak_ptr<Texture>& p) { return p.expired(); });
        prune_at_ = std::max<std::size_t>(64, textures_.size() * 2);
    }
    textures_.push_back(t);
    return t;
}

// Expects the caller to have checked that the image matches the texture and that its pixel buffer
// is full size, because both SDL calls read by width and height alone.
bool SdlDrawContext::upload(Texture& texture, const Image& image) {
    const std::size_t n = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    upload_.resize(n);
    if (SDL_ConvertPixels(image.width, image.height, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.width * 4,
                          kTextureFormat, upload_.data(), image.width * 4) != 0)
        return false;
    const bool ok = SDL_UpdateTexture(texture.handle(), nullptr, upload_.data(), image.width * 4) == 0;
    // The buffer is kept for the next upload up to 1,048,576 pixels, such as 1024 by 1024; clear()
    // would keep the memory, the swap gives it back.
    if (upload_.size() > (1u << 20)) std::vector<Uint32>().swap(upload_);  // do not hold a big picture's worth
    return ok;
}

TexturePtr SdlDrawContext::create_texture(const Image& image) {
    // A pixel buffer shorter than width * height * 4 would be read past its end during the
    // conversion.
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return nullptr;
    TexturePtr t = make_texture(image.width, image.height, SDL_TEXTUREACCESS_STATIC, false);
    if (t && !upload(*t, image)) return nullptr;
    return t;
}

bool SdlDrawContext::update_texture(Texture& texture, const Image& image) {
    if (!mine(texture) || texture.is_render_target()) return false;
    // upload() replaces the whole texture, so another size is refused and not stretched or cut.
    if (image.width != texture.width() || image.height != texture.height() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    return upload(texture, image);
}

TexturePtr SdlDrawContext::create_render_target(int width, int height) {
    return make_texture(width, height, SDL_TEXTUREACCESS_TARGET, true);
}

Image SdlDrawContext::do_read_pixels() {
    // Both sizes follow target_, and SDL reads from the current target, so the buffer fits what is
    // read.
    const int w = output_width(), h = output_height();
    if (!renderer_ || w <= 0 || h <= 0) return {};
    Image out(w, h);
    if (SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(), w * 4) != 0) return {};
    return out;
}

bool SdlDrawContext::compose_chunk_picture(TexturePtr& picture, std::span<const TileLayer* const> layers,
                                           std::int64_t cx, std::int64_t cy, const LightOverlay* light,
                                           ChunkCover* cover, const ChunkRegion* region) {
    if (!renderer_) return false;
    if (!composer_) composer_ = std::make_unique<TileComposer>();
    // The old picture can be written again only if it is ours, no render target, and square with a
    // side that divides into 16 cells.
    const bool reusable = picture && mine(*picture) && !picture->is_render_target() &&
                          picture->width() == picture->height() && picture->width() % 16 == 0;
    // A part is composed only into a picture that holds the rest already.
    if (region && !(reusable && region->valid())) region = nullptr;
    int side = 0;
    if (!composer_->compose(layers, cx, cy, light, composed_, side, cover, region)) return false;
    // For a region the composer returns just that block, tightly packed, hence the row length of
    // rect.w * 4. With a side of 512 a cell is 32 pixels, so a region from x0 = 2 that is 3 cells
    // wide lands at x = 64 and is 96 wide.
    if (region && picture->width() == side) {
        const int cell = side / 16;
        const SDL_Rect rect{region->x0 * cell, region->y0 * cell, region->width() * cell, region->height() * cell};
        return SDL_UpdateTexture(picture->handle(), &rect, composed_.data(), rect.w * 4) == 0;
    }
    if (region) {
        // The cell size changed under the picture: all of it again.
        if (!composer_->compose(layers, cx, cy, light, composed_, side, cover)) return false;
    }
    // A picture of another size is replaced by a new texture; the caller's pointer then refers to
    // the new one.
    if (!reusable || picture->width() != side) {
        picture = make_texture(side, side, SDL_TEXTUREACCESS_STREAMING, false);
        if (!picture) return false;
    }
    return SDL_UpdateTexture(picture->handle(), nullptr, composed_.data(), side * 4) == 0;
}

bool SdlDrawContext::set_vsync(bool on) { return renderer_ && SDL_RenderSetVSync(renderer_, on ? 1 : 0) == 0; }

void SdlDrawContext::do_clear(const Color& c) {
    if (!renderer_) return;
    // Clearing ignores the clip rectangle in SDL; honour ours by filling instead.
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
    if (SDL_RenderIsClipEnabled(renderer_)) {
        // Blending is off so that the fill overwrites what is there, alpha included, as a real
        // clear would; with blending on, a transparent clear colour would change nothing.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_RenderFillRect(renderer_, &clip);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    } else {
        SDL_RenderClear(renderer_);
    }
}

void SdlDrawContext::do_present() {
    // While a target is set the frame is going into a texture, so nothing is shown.
    if (renderer_ && !target_) SDL_RenderPresent(renderer_);
}

void SdlDrawContext::do_draw(const Texture& texture, const RectI& src, const Placement& dst, const Color& m) {
    if (!renderer_ || !mine(texture)) return;
    SDL_Texture* h = texture.handle();
    // The modulate stays on the texture after the copy, so it is set for each draw, white
    // included; otherwise the last draw's tint would carry over.
    SDL_SetTextureColorMod(h, byte(m.r), byte(m.g), byte(m.b));
    SDL_SetTextureAlphaMod(h, byte(m.a));
    const SDL_Rect s{src.x, src.y, src.w, src.h};
    const SDL_FRect d = to_sdl(dst.rect);
    if (dst.opaque) SDL_SetTextureBlendMode(h, SDL_BLENDMODE_NONE);
    if (dst.angle == 0 && !dst.flip_h && !dst.flip_v) {
        SDL_RenderCopyF(renderer_, h, &s, &d);
    } else {
        const int flip = (dst.flip_h ? SDL_FLIP_HORIZONTAL : 0) | (dst.flip_v ? SDL_FLIP_VERTICAL : 0);
        SDL_RenderCopyExF(renderer_, h, &s, &d, dst.angle, nullptr, static_cast<SDL_RendererFlip>(flip));
    }
    if (dst.opaque) SDL_SetTextureBlendMode(h, SDL_BLENDMODE_BLEND);
}

void SdlDrawContext::do_fill(const Placement& dst, const Color& c) {
    if (!renderer_) return;
    if (dst.angle == 0) {
        SDL_SetRenderDrawColor(renderer_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
        const SDL_FRect r = to_sdl(dst.rect);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    // A turned rectangle: two triangles about its centre.
    const double turn = dst.angle * std::numbers::pi / 180.0;
    const float cs = static_cast<float>(std::cos(turn)), sn = static_cast<float>(std::sin(turn));
    const float cx = dst.rect.x + dst.rect.w / 2, cy = dst.rect.y + dst.rect.h / 2;
    const float hw = dst.rect.w / 2, hh = dst.rect.h / 2;
    const SDL_Color col{byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
    SDL_Vertex v[4];
    const float corners[4][2] = {{-hw, -hh}, {hw, -hh}, {hw, hh}, {-hw, hh}};
    for (int i = 0; i < 4; ++i) {
        // Turns the corner about the centre. With y pointing down a positive angle goes clockwise:
        // at 90 degrees the top-left corner (-hw, -hh) lands at (cx + hh, cy - hw), on the upper
        // right.
        v[i].position = {cx + corners[i][0] * cs - corners[i][1] * sn, cy + corners[i][0] * sn + corners[i][1] * cs};
        v[i].color = col;
        v[i].tex_coord = {0, 0};
    }
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, nullptr, v, 4, indices, 6);
}

const Texture* SdlDrawContext::text_texture(std::string_view text, int size, int wrap_width) {
    if (!renderer_) return nullptr;
    // Size and wrap width are part of the key because both change the picture. They come first and
    // are numbers, so a colon inside the text cannot make two keys equal.
    std::string key = std::to_string(size) + ':' + std::to_string(wrap_width) + ':';
    key.append(text);
    auto it = text_cache_.find(key);
    if (it == text_cache_.end()) {
        const Image glyphs = font().render(text, size, wrap_width);
        // A text that draws nothing is remembered too, so it is not rendered every frame.
        it = text_cache_.emplace(std::move(key), CachedText{glyphs.empty() ? nullptr : create_texture(glyphs), 0}).first;
        text_cache_bytes_ += texture_bytes(it->second.texture);
    }
    it->second.last_used = frame_;
    // The cache keeps ownership; the pointer holds until do_end_frame() drops the entry or
    // shut_down() clears the cache.
    return it->second.texture.get();
}

const Texture* SdlDrawContext::light_texture(const LightOverlay& light) {
    if (!renderer_) return nullptr;
    TexturePtr& t = light.cached_texture();
    // The texture is stored with the light, so it may come from another context, have lost its
    // handle or have an outdated size; in each case a new one is made.
    if (!t || !mine(*t) || t->width() != light.width() || t->height() != light.height()) {
        t = make_texture(light.width(), light.height(), SDL_TEXTUREACCESS_STREAMING, false);
        light.uploaded_revision() = 0;
        if (!t) return nullptr;
        // Multiplies what is already drawn by the light: level 255 leaves a pixel as it is, level
        // 0 makes it black.
        SDL_SetTextureBlendMode(t->handle(), SDL_BLENDMODE_MOD);
        SDL_SetTextureScaleMode(t->handle(), SDL_ScaleModeLinear);
    }
    if (light.uploaded_revision() != light.revision()) {
        const auto& levels = light.levels();
        light_upload_.resize(levels.size());
        // Copies the level into red, green and blue under full alpha: 0x80 becomes 0xFF808080.
        for (std::size_t i = 0; i < levels.size(); ++i) light_upload_[i] = 0xFF000000u | 0x010101u * levels[i];
        if (SDL_UpdateTexture(t->handle(), nullptr, light_upload_.data(), light.width() * 4) != 0) return nullptr;
        // Recorded only after the upload succeeded, so a failed one is tried again at the next
        // call.
        light.uploaded_revision() = light.revision();
    }
    return t.get();
}

void SdlDrawContext::do_set_clip(const RectI* clip) {
    if (!renderer_) return;
    if (!clip) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    const SDL_Rect r{clip->x, clip->y, clip->w, clip->h};
    SDL_RenderSetClipRect(renderer_, &r);
}

bool SdlDrawContext::do_set_target(Texture* target) {
    if (!renderer_) return false;
    if (target && !mine(*target)) return false;
    if (SDL_SetRenderTarget(renderer_, target ? target->handle() : nullptr) != 0) return false;
    // Changed only once SDL has accepted the target, so the reported output size keeps matching
    // where drawing goes.
    target_ = target;
    return true;
}

void SdlDrawContext::do_end_frame() {
    ++frame_;
    if (text_cache_.size() <= kTextCacheSize && text_cache_bytes_ <= kTextCacheBytes) return;
    // Keep what the frame just drawn used; drop the rest.
    std::erase_if(text_cache_, [this](const auto& kv) {
        // The counter has already moved on: after frame 5 it reads 6, so a text last used in 5
        // stays (5 + 1 >= 6) and one from 4 goes.
        if (kv.second.last_used + 1 >= frame_) return false;
        text_cache_bytes_ -= texture_bytes(kv.second.texture);
        return true;
    });
}

}  // namespace stratum
