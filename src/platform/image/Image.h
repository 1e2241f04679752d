#pragma once
// An RGBA8 picture in memory, row by row, top row first. Shared by the PNG codec,
// the asset generator, the box-model rasterizer and the drawing backends.
#include <cstdint>
#include <vector>

namespace stratum {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width * height * 4 bytes, RGBA

    Image() = default;
    Image(int w, int h, Rgba fill = {}) : width(w), height(h), pixels(w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4 : 0) {
        for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
            pixels[i] = fill.r; pixels[i + 1] = fill.g; pixels[i + 2] = fill.b; pixels[i + 3] = fill.a;
        }
    }
    bool empty() const { return width <= 0 || height <= 0; }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    Rgba at(int x, int y) const {
        if (!contains(x, y)) return {};
        const std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
    void set(int x, int y, Rgba c) {
        if (!contains(x, y)) return;
        std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
        p[0] = c.r; p[1] = c.g; p[2] = c.b; p[3] = c.a;
    }
};

}  // namespace stratum
