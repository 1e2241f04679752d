/*
 * Stores a row-major grid of light levels and stamps it with a new revision whenever its contents
 * may have changed. The drawing side compares that stamp with the one it last uploaded, so a path
 * that writes levels_ must also renew revision_.
 */
#include "platform/gfx/LightOverlay.h"

#include <algorithm>
#include <atomic>

namespace stratum {

namespace {

// Revisions are unique among all overlays, so a revision alone names what an
// overlay held (a picture built from it knows when it is stale, whichever
// overlay it was).
std::uint64_t fresh_revision() {
    // Starts at 1 because a new overlay's uploaded_revision_ is 0, which must not match a real
    // revision. Relaxed order is enough, as only uniqueness matters.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

LightOverlay::LightOverlay() : revision_(fresh_revision()) {}

LightOverlay::LightOverlay(int width, int height, std::uint8_t fill) : revision_(fresh_revision()) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        levels_.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), fill);
    }
}

// Keeps the revision, since the contents are equal, but leaves texture_ null and
// uploaded_revision_ 0.
LightOverlay::LightOverlay(const LightOverlay& other)
    : width_(other.width_), height_(other.height_), levels_(other.levels_), revision_(other.revision_) {}

LightOverlay& LightOverlay::operator=(const LightOverlay& other) {
    if (this == &other) return *this;
    width_ = other.width_;
    height_ = other.height_;
    levels_ = other.levels_;
    // The target keeps the texture it already had, so a new revision is needed to mark that
    // texture as stale.
    revision_ = fresh_revision();
    return *this;
}

bool LightOverlay::assign(int width, int height, std::span<const std::uint8_t> levels) {
    if (width <= 0 || height <= 0) return false;
    if (levels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height)) return false;
    width_ = width;
    height_ = height;
    levels_.assign(levels.begin(), levels.end());
    revision_ = fresh_revision();
    return true;
}

bool LightOverlay::assign_image(const Image& image) {
    if (image.empty() ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4)
        return false;
    std::vector<std::uint8_t> reds(image.pixels.size() / 4);
    // Four bytes per pixel with red first: pixel 2 is read from byte 8.
    for (std::size_t i = 0; i < reds.size(); ++i) reds[i] = image.pixels[i * 4];
    return assign(image.width, image.height, reds);
}

std::uint8_t LightOverlay::level(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return levels_[static_cast<std::size_t>(y) * width_ + x];
}

void LightOverlay::set_level(int x, int y, std::uint8_t level) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    levels_[static_cast<std::size_t>(y) * width_ + x] = level;
    // Renewed even when the level stays the same; a write outside the grid has already returned.
    revision_ = fresh_revision();
}

void LightOverlay::fill(std::uint8_t level) {
    std::fill(levels_.begin(), levels_.end(), level);
    revision_ = fresh_revision();
}

}  // namespace stratum
