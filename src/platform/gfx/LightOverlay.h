#pragma once
// A grid of 8-bit light levels (0 darkest, 255 full light) that is drawn over
// the world, stretched to a rectangle with linear filtering, multiplying what is
// already drawn: a pixel ends as its colour times level / 255. One per chunk
// (16 x 16 plain or 128 x 128 smoothed) in the game.
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/gfx/Texture.h"
#include "platform/image/Image.h"

namespace stratum {

class LightOverlay {
public:
    LightOverlay();
    LightOverlay(int width, int height, std::uint8_t fill = 255);
    // A copy takes the levels only: it uploads into a texture of its own.
    LightOverlay(const LightOverlay& other);
    LightOverlay& operator=(const LightOverlay& other);
    LightOverlay(LightOverlay&&) noexcept = default;
    LightOverlay& operator=(LightOverlay&&) noexcept = default;

    int width() const { return width_; }
    int height() const { return height_; }
    bool empty() const { return width_ <= 0 || height_ <= 0; }
    const std::vector<std::uint8_t>& levels() const { return levels_; }

    // Replaces the grid. Refused (false, nothing changes) when the levels do not
    // number width x height.
    bool assign(int width, int height, std::span<const std::uint8_t> levels);
    // Takes the red channel of a grey light picture.
    bool assign_image(const Image& image);
    std::uint8_t level(int x, int y) const;  // 0 outside the grid
    void set_level(int x, int y, std::uint8_t level);
    void fill(std::uint8_t level);

    // Changed on every change, and never the same for two overlays' contents;
    // the drawing side re-uploads when it moved on.
    std::uint64_t revision() const { return revision_; }

    // Drawing side state, kept here so an overlay uploads once per change.
    TexturePtr& cached_texture() const { return texture_; }
    std::uint64_t& uploaded_revision() const { return uploaded_revision_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> levels_;
    std::uint64_t revision_ = 0;
    mutable TexturePtr texture_;
    mutable std::uint64_t uploaded_revision_ = 0;
};

}  // namespace stratum
