#include "SkinArt.h"

#include <functional>

#include "Canvas.h"
#include "ColorMath.h"
#include "HashNoise.h"
#include "platform/image/ImageOps.h"

namespace stratum {
namespace {

using color::rgb;

enum Face { FRONT, BACK, RIGHT, LEFT, TOP, BOTTOM };

struct Rect {
    int x, y, w, h;
};

// The six rectangles of a part's strip, in face order.
std::array<Rect, 6> strip(int u, int v, int w, int h, int d) {
    return {{{u, v, w, h}, {u + w, v, w, h}, {u + 2 * w, v, d, h}, {u + 2 * w + d, v, d, h}, {u + 2 * w + 2 * d, v, w, d},
             {u + 3 * w + 2 * d, v, w, d}}};
}

// Paints every texel of one face by a function of its face-local position.
void face_fill(Canvas& cv, const Rect& r, const std::function<Rgba(int, int)>& f) {
    for (int y = 0; y < r.h; ++y)
        for (int x = 0; x < r.w; ++x) cv.set(r.x + x, r.y + y, f(x, y));
}

}  // namespace

Image SkinArt::default_skin() const {
    Canvas cv(SIZE, SIZE);
    const HashNoise n(style_.seed() ^ 0x5c1aU);
    const bool rich = style_.rich();
    auto g = [&](std::uint32_t hex) { return style_.grade(rgb(hex)); };
    // Cloth gets a faint weave and a shade towards the bottom in the rich look.
    auto cloth = [&](Rgba base, int x, int y, int h, std::uint32_t salt) {
        if (!rich) return base;
        const double f = 1.0 + (n.unit(x, y, salt) - 0.5) * 0.12 - 0.12 * y / std::max(1, h - 1);
        return color::scale(base, f);
    };
    const Rgba skin = g(0xd9a27c), skin_dark = g(0xbf8662), hair = g(0x4a2f1d), hair_light = g(0x6a4429);
    const Rgba tunic = g(0x2f8c84), tunic_dark = g(0x22695f), belt = g(0x5b3a1f), buckle = g(0xe0c04a);
    const Rgba trousers = g(0x6b4a30), boots = g(0x2e2622), eye_white = g(0xf4f4f4), eye = g(0x2a4e8c), mouth = g(0x9a5a48);

    // Head.
    const auto head = strip(0, 0, 8, 8, 8);
    face_fill(cv, head[FRONT], [&](int x, int y) {
        if (y < 2 || (y < 4 && (x == 0 || x == 7))) return (rich && y == 1 && x % 3 == 1) ? hair_light : hair;
        if (y == 3) return (x >= 1 && x <= 2) || (x >= 5 && x <= 6) ? color::scale(hair, 1.1) : skin;
        if (y == 4) {
            if (x == 1 || x == 6) return eye_white;
            if (x == 2 || x == 5) return eye;
        }
        if (y == 5 && (x == 3 || x == 4)) return skin_dark;
        if (y == 6 && (x >= 3 && x <= 4)) return mouth;
        return (rich && (x == 0 || x == 7)) ? skin_dark : skin;
    });
    face_fill(cv, head[BACK], [&](int x, int y) { return y < 7 ? cloth(hair, x, y, 8, 1) : skin_dark; });
    for (const int side : {RIGHT, LEFT})
        face_fill(cv, head[side], [&, side](int x, int y) {
            // The front edge of the right side is its right column, of the left side its left column.
            const int from_front = side == RIGHT ? 7 - x : x;
            if (y < 3 || from_front > 4 || (y < 7 && from_front > 3)) return cloth(hair, x, y, 8, 2);
            if (y >= 4 && y <= 5 && from_front == 3) return skin_dark;  // the ear
            return skin;
        });
    face_fill(cv, head[TOP], [&](int x, int y) { return cloth(hair, x, y, 8, 3); });
    face_fill(cv, head[BOTTOM], [&](int, int) { return skin_dark; });

    // Body.
    const auto body = strip(0, 8, 8, 12, 4);
    auto tunic_at = [&](int x, int y, int h, bool front) {
        if (y == 8) return (front && (x == 3 || x == 4)) ? buckle : belt;
        if (front && y < 2 && (x == 3 || x == 4) && !(y == 1 && x == 4 && !rich)) return skin;  // the collar
        if (front && rich && y < 8 && (x == 0 || x == 7)) return tunic_dark;
        return cloth(tunic, x, y, h, 4);
    };
    face_fill(cv, body[FRONT], [&](int x, int y) { return tunic_at(x, y, 12, true); });
    face_fill(cv, body[BACK], [&](int x, int y) { return tunic_at(x, y, 12, false); });
    face_fill(cv, body[RIGHT], [&](int x, int y) { return tunic_at(x, y, 12, false); });
    face_fill(cv, body[LEFT], [&](int x, int y) { return tunic_at(x, y, 12, false); });
    face_fill(cv, body[TOP], [&](int x, int y) { return cloth(tunic, x, y, 4, 5); });
    face_fill(cv, body[BOTTOM], [&](int, int) { return trousers; });

    // Arms: sleeves to the elbow, then bare arm and hand.
    for (const int u : {0, 24}) {
        const auto arm = strip(u, 20, 4, 12, 4);
        for (int f = FRONT; f <= LEFT; ++f)
            face_fill(cv, arm[f], [&](int x, int y) {
                if (y < 5) return y == 4 && rich ? tunic_dark : cloth(tunic, x, y, 5, 6);
                if (y >= 10) return skin_dark;
                return skin;
            });
        face_fill(cv, arm[TOP], [&](int x, int y) { return cloth(tunic, x, y, 4, 7); });
        face_fill(cv, arm[BOTTOM], [&](int, int) { return skin_dark; });
    }

    // Legs: trousers, then boots.
    for (const int u : {0, 24}) {
        const auto leg = strip(u, 32, 4, 12, 4);
        for (int f = FRONT; f <= LEFT; ++f)
            face_fill(cv, leg[f], [&](int x, int y) {
                if (y >= 9) return (rich && y == 9) ? color::scale(boots, 1.3) : boots;
                return cloth(trousers, x, y, 9, 8);
            });
        face_fill(cv, leg[TOP], [&](int x, int y) { return cloth(trousers, x, y, 4, 9); });
        face_fill(cv, leg[BOTTOM], [&](int, int) { return color::scale(boots, 0.7); });
    }

    // Head overlay: a few strands of fringe over the brow, the rest clear.
    const auto hat = strip(0, 44, 8, 8, 8);
    for (const int x : {1, 2, 5}) cv.set(hat[FRONT].x + x, hat[FRONT].y + 2, hair);
    return cv.take();
}

Image SkinArt::face(const Image& skin) {
    // The layout maps any multiple of 64 onto the same texels.
    const int k = std::max(1, skin.width / SIZE);
    Image f = sub_image(skin, 0, 0, 8 * k, 8 * k);
    return k == 1 ? f : resize_image(f, 8, 8);
}

}  // namespace stratum
