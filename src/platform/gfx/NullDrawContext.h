#pragma once
// Draws nothing: the dedicated server's context. Textures keep their size only,
// so code that lays things out by texture size runs the same; text is still
// measured with the real font when it can be opened.
#include "platform/gfx/DrawContext.h"

namespace stratum {

class NullDrawContext : public DrawContext {
public:
    explicit NullDrawContext(int width = 0, int height = 0) : width_(width), height_(height) {}

    void set_output_size(int width, int height) {
        width_ = width;
        height_ = height;
    }
    int output_width() const override;
    int output_height() const override;
    TexturePtr create_texture(const Image& image) override;
    bool update_texture(Texture& texture, const Image& image) override;
    TexturePtr create_render_target(int width, int height) override;

protected:
    Image do_read_pixels() override { return {}; }
    void do_clear(const Color&) override {}
    void do_present() override {}
    void do_draw(const Texture&, const RectI&, const Placement&, const Color&) override {}
    void do_fill(const Placement&, const Color&) override {}
    void do_set_clip(const RectI*) override {}
    const Texture* text_texture(std::string_view, int, int) override { return nullptr; }
    const Texture* light_texture(const LightOverlay&) override { return nullptr; }
    bool do_set_target(Texture* target) override;

private:
    int width_ = 0;
    int height_ = 0;
    const Texture* target_ = nullptr;
};

}  // namespace stratum
