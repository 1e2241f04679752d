#include "platform/image/Png.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstdint>
#include <cstring>

#include "platform/image/ImageOps.h"
#include "platform/io/Files.h"

namespace stratum {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

bool well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

void append_bytes(void* context, void* data, int size) {
    if (size > 0) static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace

Image decode_png(std::string_view bytes, const PngLimits& limits) {
    if (bytes.size() < sizeof kSignature || bytes.size() > limits.max_bytes) return {};
    if (bytes.size() > static_cast<std::size_t>(INT32_MAX)) return {};
    if (std::memcmp(bytes.data(), kSignature, sizeof kSignature) != 0) return {};
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int len = static_cast<int>(bytes.size());
    int w = 0, h = 0, channels = 0;
    if (!stbi_info_from_memory(data, len, &w, &h, &channels)) return {};
    if (w <= 0 || h <= 0 || w > limits.max_side || h > limits.max_side) return {};
    if (static_cast<std::size_t>(w) * static_cast<std::size_t>(h) > limits.max_pixels) return {};
    int dw = 0, dh = 0;
    stbi_uc* px = stbi_load_from_memory(data, len, &dw, &dh, &channels, 4);
    if (!px) return {};
    Image out;
    if (dw == w && dh == h) {
        out.width = w;
        out.height = h;
        out.pixels.assign(px, px + static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    }
    stbi_image_free(px);
    return out;
}

Image load_png_file(const std::string& path, const PngLimits& limits) {
    std::string bytes;
    if (!read_file(path, bytes, limits.max_bytes)) return {};
    return decode_png(bytes, limits);
}

std::string encode_png(const Image& image) {
    if (!well_formed(image)) return {};
    std::string out;
    if (!stbi_write_png_to_func(append_bytes, &out, image.width, image.height, 4, image.pixels.data(), image.width * 4))
        return {};
    return out;
}

bool save_png_file(const std::string& path, const Image& image) {
    const std::string bytes = encode_png(image);
    if (bytes.empty()) return false;
    return write_file_atomic(path, bytes);
}

std::string encode_png_scaled(const Image& image, int w, int h) {
    if (!well_formed(image)) return {};
    if (image.width == w && image.height == h) return encode_png(image);
    return encode_png(resize_image(image, w, h));
}

}  // namespace stratum
