#pragma once
// Small helpers for pixel checks of box models.
#include <array>

#include "platform/image/Image.h"
#include "platform/model/BoxModel.h"

namespace stratum::test {

inline constexpr Rgba RED{255, 0, 0, 255}, GREEN{0, 255, 0, 255}, BLUE{0, 0, 255, 255};
inline constexpr Rgba YELLOW{255, 255, 0, 255}, CYAN{0, 255, 255, 255}, MAGENTA{255, 0, 255, 255};
inline constexpr Rgba GREY{100, 100, 100, 255}, CLEAR{0, 0, 0, 0};

inline void fill(Image& img, int x, int y, int w, int h, Rgba c) {
    for (int j = y; j < y + h; ++j)
        for (int i = x; i < x + w; ++i) img.set(i, j, c);
}

// A texture of six 8×8 tiles in a row, one solid colour per face.
inline const std::array<Rgba, 6> FACE_COLOURS = {RED, GREEN, BLUE, YELLOW, CYAN, MAGENTA};
inline Image face_tiles() {
    Image img(48, 8);
    for (int f = 0; f < 6; ++f) fill(img, f * 8, 0, 8, 8, FACE_COLOURS[static_cast<std::size_t>(f)]);
    return img;
}

// One box from `origin` of `size`, face f showing tile f of face_tiles().
inline ModelBox tiled_box(Vec3 origin, Vec3 size) {
    ModelBox box;
    box.origin = origin;
    box.size = size;
    for (int f = 0; f < 6; ++f) box.uv[static_cast<std::size_t>(f)] = {f * 8.0, 0, 8, 8};
    return box;
}

inline int count_pixels(const Image& img, Rgba c) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.at(x, y) == c;
    return n;
}

inline int count_drawn(const Image& img) {
    int n = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x) n += img.at(x, y).a != 0;
    return n;
}

}  // namespace stratum::test
