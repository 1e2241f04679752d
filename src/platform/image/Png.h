#pragma once
// PNG reading and writing. Anything that fails yields an empty Image (or empty
// bytes / false); nothing here throws or aborts on bad input.
#include <cstddef>
#include <string>
#include <string_view>

#include "platform/image/Image.h"

namespace stratum {

// Caps checked before any pixel is decoded, so a tiny file that claims a huge
// picture costs nothing.
struct PngLimits {
    std::size_t max_bytes = 0;
    int max_side = 0;
    std::size_t max_pixels = 0;

    // Our own packaged pictures: the tile atlas and the like.
    static PngLimits packaged() { return {64u << 20, 8192, 8192u * 8192u}; }
    // Pictures that come from outside: a chosen skin, a world's icon, icon bytes
    // sent by a server.
    static PngLimits untrusted() { return {8u << 20, 2048, 2048u * 2048u}; }
};

// Only PNG is accepted (the signature is checked first); the result is RGBA8.
// The caps, and a walk of the chunk layout (IHDR first, every chunk whole inside
// the bytes), come first; libpng then decodes from memory with the same limits.
Image decode_png(std::string_view bytes, const PngLimits& limits = PngLimits::untrusted());
Image load_png_file(const std::string& path, const PngLimits& limits = PngLimits::untrusted());

// Empty string for an empty or malformed Image.
std::string encode_png(const Image& image);
// Written whole or not at all (write_file_atomic).
bool save_png_file(const std::string& path, const Image& image);

// The world icon form: the picture scaled to w x h, encoded as PNG.
std::string encode_png_scaled(const Image& image, int w = 256, int h = 256);

}  // namespace stratum
