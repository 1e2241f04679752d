#pragma once
// One textured box of a model and the rectangles of its skin that feed its faces.
#include <array>

#include "platform/model/Vec3.h"

namespace stratum {

// Faces by the model's own sides: with the model facing the viewer, its right
// side is on the left of the picture (-x) and its left side on the right (+x).
enum class Face : int { front = 0, back, right, left, top, bottom };
inline constexpr int FACE_COUNT = 6;

// A rectangle of texels in a texture's UV space (see BoxModel::add_texture).
// Each face is painted as seen from outside the box, upright: the side faces
// with the model's top up; the top face seen from above with the back edge up;
// the bottom face seen from below with the front edge up. So the top's lower
// edge and the bottom's upper edge meet the front face. flip_x and flip_y
// mirror the rectangle. A rectangle without area hides its face.
struct FaceUv {
    double x = 0, y = 0, w = 0, h = 0;
    bool flip_x = false, flip_y = false;
    bool visible() const { return w > 0 && h > 0; }
};

struct ModelBox {
    Vec3 origin;          // the corner with the smallest x, y and z, in model space at rest
    Vec3 size;
    double inflate = 0;   // grows the box on every side without changing its texture (overlays)
    std::array<FaceUv, FACE_COUNT> uv{};
    int texture = 0;      // slot of the model's textures
    bool double_sided = false;  // draw faces seen from behind too (flat cards)
    bool shaded = true;         // darken faces turned away from the light

    FaceUv& face(Face f) { return uv[static_cast<int>(f)]; }
    const FaceUv& face(Face f) const { return uv[static_cast<int>(f)]; }
};

// Our strip layout of a box of size (w, h, d) in texels, from the corner (u, v):
// one row of six rectangles, left to right: front w×h, back w×h, right d×h,
// left d×h, top w×d, bottom w×d. Top and bottom sit at the row's top edge.
inline std::array<FaceUv, FACE_COUNT> strip_uv(Vec3 size, double u, double v) {
    const double w = size.x, h = size.y, d = size.z;
    std::array<FaceUv, FACE_COUNT> r{};
    r[static_cast<int>(Face::front)] = {u, v, w, h};
    r[static_cast<int>(Face::back)] = {u + w, v, w, h};
    r[static_cast<int>(Face::right)] = {u + 2 * w, v, d, h};
    r[static_cast<int>(Face::left)] = {u + 2 * w + d, v, d, h};
    r[static_cast<int>(Face::top)] = {u + 2 * w + 2 * d, v, w, d};
    r[static_cast<int>(Face::bottom)] = {u + 3 * w + 2 * d, v, w, d};
    return r;
}
// Width of that strip: 4w + 2d; its height is max(h, d).
inline constexpr double strip_width(Vec3 size) { return 4 * size.x + 2 * size.z; }

}  // namespace stratum
