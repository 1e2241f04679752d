/*
 * Declares a DrawContext that works on one SDL renderer, owned or borrowed, together with the
 * caches tied to it. The drawing methods are protected overrides, so drawing comes in through the
 * base class. A subclass can start without a renderer, pass one to attach_renderer(), and has to
 * call shut_down() before it frees what the renderer draws into.
 */
#pragma once
// Drawing through an SDL renderer: a window's (accelerated or software) or the
// software renderer of an offscreen picture.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gfx/DrawContext.h"
#include "platform/gfx/TileComposer.h"

struct SDL_Renderer;

namespace stratum {

class SdlDrawContext : public DrawContext {
public:
    // Takes the renderer over when owns_renderer.
    SdlDrawContext(SDL_Renderer* renderer, bool owns_renderer);
    ~SdlDrawContext() override;

    int output_width() const override;
    int output_height() const override;
    TexturePtr create_texture(const Image& image) override;
    bool update_texture(Texture& texture, const Image& image) override;
    TexturePtr create_render_target(int width, int height) override;
    bool compose_chunk_picture(TexturePtr& picture, std::span<const TileLayer* const> layers, std::int64_t cx,
                               std::int64_t cy, const LightOverlay* light, ChunkCover* cover = nullptr,
                               const ChunkRegion* region = nullptr) override;

    SDL_Renderer* renderer() const { return renderer_; }
    bool set_vsync(bool on);

protected:
    Image do_read_pixels() override;
    void do_clear(const Color& color) override;
    void do_present() override;
    void do_draw(const Texture& texture, const RectI& src, const Placement& dst, const Color& modulate) override;
    void do_fill(const Placement& dst, const Color& color) override;
    void do_set_clip(const RectI* clip) override;
    bool do_set_target(Texture* target) override;
    const Texture* text_texture(std::string_view text, int size, int wrap_width) override;
    const Texture* light_texture(const LightOverlay& light) override;
    void do_end_frame() override;

    SdlDrawContext();
    void attach_renderer(SDL_Renderer* renderer, bool owns_renderer);

    // Frees every texture of this context and the renderer (when owned).
    // Subclasses that own what the renderer draws into call it first.
    void shut_down();

private:
    TexturePtr make_texture(int w, int h, int access, bool render_target);
    bool upload(Texture& texture, const Image& image);
    // The handle test also turns away a texture whose handle has been released.
    bool mine(const Texture& t) const { return t.owner() == this && t.handle() != nullptr; }

    SDL_Renderer* renderer_ = nullptr;
    bool owns_renderer_ = false;
    // Not owned, null for the renderer's own output. Whoever sets a target keeps it alive until
    // another is set.
    Texture* target_ = nullptr;
    // Stays 0 until a renderer reports a limit; 0 turns the size check in make_texture() off.
    int max_texture_side_ = 0;
    // Weak, so the list keeps no texture alive; expired entries stay until make_texture() sweeps
    // them.
    std::vector<std::weak_ptr<Texture>> textures_;
    std::size_t prune_at_ = 64;

    struct CachedText {
        TexturePtr texture;
        std::uint64_t last_used = 0;
    };
    std::unordered_map<std::string, CachedText> text_cache_;
    std::size_t text_cache_bytes_ = 0;
    // Goes up by one at each frame end; last_used is measured against it.
    std::uint64_t frame_ = 0;
    std::vector<std::uint32_t> light_upload_;
    std::vector<std::uint32_t> upload_;
    std::unique_ptr<TileComposer> composer_;
    std::vector<std::uint32_t> composed_;
};

}  // namespace stratum
