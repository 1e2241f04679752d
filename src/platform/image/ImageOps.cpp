/*
 * Scales, cuts and pastes RGBA8 pictures. Each operation first checks that the pixel buffer
 * matches the stated size, since the loops index it without further tests. Cutting and pasting
 * clip in 64-bit coordinates, so an offset plus a size cannot overflow int. A refused scale or cut
 * gives an empty image, while a refused paste leaves the target as it was.
 */
#include "platform/image/ImageOps.h"

#include <stb_image_resize.h>

#include <algorithm>
#include <cstdint>

namespace stratum {
namespace {

bool well_formed(const Image& image) {
    return image.width > 0 && image.height > 0 &&
           image.pixels.size() == static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
}

// A picture of more than this many pixels is a caller's mistake, not a request.
constexpr std::int64_t kMaxPixels = std::int64_t{1} << 28;

}  // namespace

Image resize_image(const Image& src, int w, int h) {
    // The product is taken in 64 bits before the comparison; 16384 x 16384 is exactly 2^28 and
    // still passes.
    if (!well_formed(src) || w <= 0 || h <= 0 || std::int64_t{w} * h > kMaxPixels) return {};
    if (src.width == w && src.height == h) return src;
    Image out(w, h);
    // Four channels with alpha at index 3 and no flags: colours are weighted by alpha while
    // filtering, so transparent pixels do not bleed into the edges. The linear colour space
    // averages the stored values without an sRGB conversion.
    const int ok = stbir_resize_uint8_generic(src.pixels.data(), src.width, src.height, src.width * 4,
                                              out.pixels.data(), w, h, w * 4, 4, 3, 0, STBIR_EDGE_CLAMP,
                                              STBIR_FILTER_DEFAULT, STBIR_COLORSPACE_LINEAR, nullptr);
    if (!ok) return {};
    return out;
}

Image sub_image(const Image& src, int x, int y, int w, int h) {
    if (!well_formed(src) || w <= 0 || h <= 0) return {};
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    // With x = -3 and w = 10 on a source 5 wide, x0 is 0 and x1 is min(7, 5) = 5, so 5 columns
    // remain.
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + w, src.width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + h, src.height);
    if (x1 <= x0 || y1 <= y0) return {};
    Image out(static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    const std::size_t row = static_cast<std::size_t>(out.width) * 4;
    for (int r = 0; r < out.height; ++r) {
        const std::uint8_t* from = &src.pixels[((static_cast<std::size_t>(y0) + r) * src.width + x0) * 4];
        std::copy(from, from + row, &out.pixels[static_cast<std::size_t>(r) * row]);
    }
    return out;
}

void blit_image(Image& dst, const Image& src, int x, int y, bool blend) {
    if (!well_formed(dst) || !well_formed(src)) return;
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), y0 = std::max<std::int64_t>(y, 0);
    const std::int64_t x1 = std::min<std::int64_t>(std::int64_t{x} + src.width, dst.width);
    const std::int64_t y1 = std::min<std::int64_t>(std::int64_t{y} + src.height, dst.height);
    // If the pictures do not overlap, the end is not past the start and nothing is written.
    for (std::int64_t dy = y0; dy < y1; ++dy) {
        for (std::int64_t dx = x0; dx < x1; ++dx) {
            const std::uint8_t* s = &src.pixels[((static_cast<std::size_t>(dy - y)) * src.width + (dx - x)) * 4];
            std::uint8_t* d = &dst.pixels[(static_cast<std::size_t>(dy) * dst.width + dx) * 4];
            if (!blend || s[3] == 255) {
                std::copy(s, s + 4, d);
                continue;
            }
            if (s[3] == 0) continue;
            // Source over, straight alpha, in 0..255*255 fixed point.
            const int sa = s[3], da = d[3];
            // Source alpha 128 over an opaque pixel: 128 * 255 + 255 * 127 = 65025, which is 255 *
            // 255, so the result stays opaque.
            const int out_a = sa * 255 + da * (255 - sa);  // scaled by 255
            if (out_a == 0) {
                d[0] = d[1] = d[2] = d[3] = 0;
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                // Dividing by out_a undoes the alpha weighting, as colours are stored straight.
                // With those alphas, 200 over 100 gives (6528000 + 3238500 + 32512) / 65025 = 150.
                // The sum stays near 16.6 million at most, well within int.
                const int v = (s[c] * sa * 255 + d[c] * da * (255 - sa) + out_a / 2) / out_a;
                d[c] = static_cast<std::uint8_t>(std::min(v, 255));
            }
            d[3] = static_cast<std::uint8_t>((out_a + 127) / 255);
        }
    }
}

}  // namespace stratum
