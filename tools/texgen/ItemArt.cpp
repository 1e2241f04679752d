/*
 * Draws 16-pixel item icons from geometric masks shaded with colour ramps. ItemArt::paint tries a
 * name in a fixed order: spawn eggs, tools, bows, the painter table, block pictures, and last a
 * gem coloured by the name's hash. The painters build a Sprite from parts and dots and end with
 * done(), which adds the outline and gives the canvas away. Coordinates are in pixels with y
 * growing downwards, and the tools lie along the diagonal x + y = 16. Random flecks come from
 * HashNoise on the style's seed, so one seed gives the same icon on every run.
 */
#include "ItemArt.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string_view>

#include "ColorMath.h"

namespace stratum {
namespace {

using color::rgb;
constexpr int N = ItemArt::SIZE;
constexpr double PI = std::numbers::pi;

// Folds the name in byte by byte, with unsigned overflow wrapping as intended. The cast to
// unsigned char keeps the result the same whether the platform's char is signed or not.
std::uint32_t name_hash(std::string_view s) {
    std::uint32_t h = 2166136261U;
    for (char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 16777619U;
    return h;
}

// Colours run from dark to light. The names must match the entries of MATERIALS; one that is not
// listed here falls through to the plain grey ramp instead of failing.
ColorRamp material_ramp(const PackStyle& s, std::string_view m) {
    if (m == "WOODEN") return s.ramp({rgb(0x654524), rgb(0x86602f), rgb(0xa77b3f), rgb(0xc39553), rgb(0xd8ad6b)});
    if (m == "STONE") return s.ramp({rgb(0x55555a), rgb(0x6d6d72), rgb(0x86868b), rgb(0x9e9ea3), rgb(0xb9b9bd)});
    if (m == "IRON") return s.ramp({rgb(0x85858c), rgb(0xaaaab1), rgb(0xcacacf), rgb(0xe3e3e7), rgb(0xfafafc)});
    if (m == "GOLDEN") return s.ramp({rgb(0xa8720c), rgb(0xd79f18), rgb(0xf3c833), rgb(0xfde36a), rgb(0xfff6bc)});
    if (m == "DIAMOND") return s.ramp({rgb(0x17857f), rgb(0x2bb8af), rgb(0x53dcd2), rgb(0x93f2e9), rgb(0xd9fffb)});
    return s.ramp({rgb(0x555555), rgb(0x999999), rgb(0xdddddd)});
}

ColorRamp handle_ramp(const PackStyle& s) {
    return s.ramp({rgb(0x3f2a14), rgb(0x56391c), rgb(0x6f4b26), rgb(0x8a5f32), rgb(0xa3753f)});
}

// One icon in progress. It holds the style by reference, so the style must outlive it. The order
// of calls is the order of painting, and done() comes last and once: it outlines what has been
// drawn so far and then takes the canvas out.
struct Sprite {
    const PackStyle& s;
    Canvas cv{N, N};

    void part(const Mask& m, const ColorRamp& r, double base = 0.55) { s.shade_sprite(cv, m, r, base); }
    void dot(int x, int y, Rgba c) { cv.set(x, y, c); }
    Image done() {
        s.outline_sprite(cv);
        return cv.take();
    }
};

Mask blank() { return Mask(N, N); }

// Tools share one handle, from the lower left towards the upper right.
Mask tool_handle(double top_x = 10.5, double top_y = 5.5) {
    // The foot (3, 13) and the default top (10.5, 5.5) both have coordinates that add up to 16,
    // which puts the handle exactly on the icon's diagonal.
    return blank().capsule({3.0, 13.0}, {top_x, top_y}, 1.8);
}

// Returns the head alone, placed to meet the end of tool_handle. A kind without a branch gives an
// empty mask, so only the handle would show; SWORD has none because paint_tool handles it before
// coming here.
Mask tool_head(std::string_view kind) {
    Mask m = blank();
    if (kind == "PICKAXE") {
        const Point c{3.0, 13.0};
        // The arcs are centred on the foot of the handle, and with y pointing down -PI / 4 aims at
        // the upper right, along the handle. The second arc is thinner but reaches further, 0.82
        // radians each way against 0.62, which tapers the two points of the pickaxe.
        const double mid = -PI / 4;
        m.arc(c, 9.0, 10.9, mid - 0.62, mid + 0.62).arc(c, 9.4, 10.4, mid - 0.82, mid + 0.82);
    } else if (kind == "AXE") {
        // A flared blade on the upper-left side of the handle's top, a short poll behind.
        m.polygon({{8.9, 7.1}, {11.6, 4.4}, {9.8, 1.3}, {7.0, 2.9}, {5.3, 5.7}});
        m.polygon({{8.9, 7.1}, {11.6, 4.4}, {12.6, 5.5}, {9.9, 8.2}});
    } else if (kind == "SHOVEL") {
        // Both ends add up to 16, so the blade continues the line of the handle.
        m.capsule({10.2, 5.8}, {12.0, 4.0}, 4.2);
    } else if (kind == "HOE") {
        // A bar running left from the top of the handle, then a short piece turned down at its far
        // end.
        m.capsule({12.0, 4.0}, {6.8, 2.8}, 2.1).capsule({6.8, 2.8}, {6.2, 5.0}, 1.6);
    }
    return m;
}

Image paint_tool(const PackStyle& s, std::string_view material, std::string_view kind) {
    Sprite sp{s};
    const ColorRamp head = material_ramp(s, material);
    if (kind == "SWORD") {
        // The blade follows the same diagonal as the handles, and the polygon joined to it gives
        // the point. Uniting them first lets both be shaded as one part.
        Mask blade = blank().capsule({5.6, 10.4}, {12.2, 3.8}, 2.6);
        blade.unite(blank().polygon({{11.0, 3.2}, {14.2, 1.8}, {12.8, 5.0}}));
        sp.part(blade, head, 0.6);
        // The six dots run from (6, 9) to (11, 4). Their pixel centres, such as (6.5, 9.5), add up
        // to 16, so the shine runs down the middle of the blade.
        if (s.rich())
            for (int k = 0; k < 6; ++k) sp.dot(6 + k, 9 - k, s.tone(head, 0.95));
        // The guard crosses the diagonal at a right angle, centred on (5.4, 10.6). It and the grip
        // are painted after the blade so that they lie over its foot.
        sp.part(blank().capsule({3.4, 8.6}, {7.4, 12.6}, 1.7), handle_ramp(s), 0.3);
        sp.part(blank().capsule({2.4, 13.6}, {4.8, 11.2}, 1.7), handle_ramp(s), 0.6);
        return sp.done();
    }
    // The shovel's handle stops sooner because its blade starts lower, at (10.2, 5.8). Passing 16
    // - top as the second coordinate keeps either length on the diagonal.
    const double top = kind == "SHOVEL" ? 9.6 : 10.6;
    sp.part(tool_handle(top, 16 - top), handle_ramp(s), 0.6);
    sp.part(tool_head(kind), head, 0.6);
    return sp.done();
}

// A stage below 0 is the bow at rest, with a straight string and no arrow. From 0 upwards a higher
// stage pulls the string further back and lengthens the arrow.
Image paint_bow(const PackStyle& s, int stage) {
    // The limb bows out to the upper right; the string is its chord, pulled back
    // towards the lower left while the bow is drawn.
    const Point a{4.0, 2.0}, b{14.0, 12.0}, mid{9.0, 7.0};
    // The unit vector square to the chord, pointing to the lower left. Adding it moves towards the
    // archer's side, subtracting it moves towards the limb.
    const double nx = -std::numbers::sqrt2 / 2, ny = std::numbers::sqrt2 / 2;
    const double bulge = 3.0, half = std::hypot(b.x - a.x, b.y - a.y) / 2;
    // The circle through both tips that rises `bulge` above the chord. Here half squared is 50, so
    // the radius is (50 + 9) / 6, about 9.83, and the centre lies 6.83 behind the chord's
    // midpoint.
    const double radius = (half * half + bulge * bulge) / (2 * bulge), k = radius - bulge;
    const Point centre{mid.x + nx * k, mid.y + ny * k};
    Mask limb = blank();
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double px = x + 0.5, py = y + 0.5;
            const double d = std::hypot(px - centre.x, py - centre.y);
            // Keeps the side of the chord where the limb is; without this test the rest of the
            // circle would be drawn as well. The 0.3 of slack lets the limb reach just past the
            // chord, so its tips meet the string.
            const bool outer = (px - mid.x) * nx + (py - mid.y) * ny < 0.3;
            if (outer && std::abs(d - radius) < 0.8) limb.set(x, y);
        }
    Sprite sp{s};
    const ColorRamp wood = material_ramp(s, "WOODEN");
    sp.part(limb, wood, 0.6);
    const Point apex{mid.x - nx * bulge, mid.y - ny * bulge};
    sp.part(blank().disc(apex.x, apex.y, 1.3), handle_ramp(s), 0.3);  // the grip
    // Stage 0 pulls the string back 1.5 pixels and stage 2 pulls it 3.5. The nocking point is (9,
    // 7) at rest, which is on the chord, (7, 8) at stage 0 and (6, 9) at stage 2.
    const double pull = stage < 0 ? 0.0 : 1.5 + stage;
    const int px = static_cast<int>(std::floor(mid.x + nx * pull)), py = static_cast<int>(std::floor(mid.y + ny * pull));
    if (stage >= 0) {
        // The nocked arrow, lying along the draw.
        const ColorRamp shaft = handle_ramp(s);
        const int len = 6 + stage;
        for (int i = 1; i <= len; ++i) sp.dot(px + i, py - i, s.tone(shaft, 0.75));
        sp.part(blank().disc(px + len + 1.2, py - len - 0.2, 1.1), material_ramp(s, "STONE"), 0.6);
        // Two pale pixels beside the nocking point stand for the arrow's feathers.
        sp.dot(px - 1, py, rgb(0xf0f0f0));
        sp.dot(px, py + 1, rgb(0xf0f0f0));
    }
    const Rgba string = s.grade(rgb(0xdcdcdc));
    // Two lines from the tips meet at the nocking point. They are drawn after the arrow, so the
    // string crosses over its end.
    sp.cv.line(static_cast<int>(a.x), static_cast<int>(a.y), px, py, string);
    sp.cv.line(px, py, static_cast<int>(b.x), static_cast<int>(b.y), string);
    return sp.done();
}

// Fills an ellipse row by row, with t running from -1 at the top to 1 at the bottom. The factor 1
// + 0.12 * t makes it egg-shaped: the half width is scaled by 0.94 at t = -0.5 and by 1.06 at t =
// 0.5. Both egg layers use this mask, which is what makes them line up.
Mask egg_mask() {
    Mask m = blank();
    const double cy = 8.8, ry = 6.3;
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double t = (y + 0.5 - cy) / ry;
            // Rows beyond the ellipse must be skipped before the square root, whose argument would
            // be negative there.
            if (std::abs(t) > 1) continue;
            const double rx = 4.7 * std::sqrt(1 - t * t) * (1 + 0.12 * t);
            if (std::abs(x + 0.5 - 8.0) <= rx) m.set(x, y);
        }
    return m;
}

using ItemPainter = std::function<Image(const PackStyle&)>;

Image paint_arrow(const PackStyle& s) {
    Sprite sp{s};
    sp.part(blank().capsule({3.2, 12.8}, {11.5, 4.5}, 1.3), handle_ramp(s), 0.65);
    sp.part(blank().polygon({{14.5, 1.5}, {10.0, 3.4}, {12.6, 6.0}}), material_ramp(s, "STONE"), 0.6);
    const ColorRamp feather = s.ramp({rgb(0xb8b8b8), rgb(0xe8e8e8), rgb(0xffffff)});
    sp.part(blank().capsule({1.6, 11.2}, {3.2, 12.8}, 1.2).capsule({3.2, 14.4}, {4.8, 12.8}, 1.2), feather, 0.6);
    return sp.done();
}

Image paint_stick(const PackStyle& s) {
    Sprite sp{s};
    sp.part(blank().capsule({4.0, 12.5}, {12.0, 3.5}, 1.7), handle_ramp(s), 0.6);
    return sp.done();
}

Image paint_coal(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x101012), rgb(0x1e1e22), rgb(0x2e2e33), rgb(0x45454c), rgb(0x66666e)});
    // The four discs form a single mask, so they are shaded as one lump and not as four balls.
    sp.part(blank().disc(7.5, 8.5, 3.8).disc(10.2, 6.8, 2.6).disc(6.0, 11.2, 2.4).disc(10.6, 10.6, 2.3), r, 0.45);
    if (s.rich()) {
        sp.dot(6, 6, rgb(0x9a9aa4));
        sp.dot(10, 5, rgb(0x7a7a84));
    }
    return sp.done();
}

Image paint_ingot(const PackStyle& s, std::string_view material) {
    Sprite sp{s};
    const ColorRamp r = material_ramp(s, material);
    sp.part(blank().rect(2, 9, 12, 3), r, 0.4);
    // The lower edge of this top face, from x = 2 to 14 at y = 9, matches the upper edge of the
    // front face drawn before it.
    Mask top = blank().polygon({{4.0, 6.0}, {12.0, 6.0}, {14.0, 9.0}, {2.0, 9.0}});
    sp.part(top, r, 0.75);
    if (s.rich()) {
        for (int x = 5; x <= 9; ++x) sp.dot(x, 7, s.tone(r, 1.0));
        sp.dot(13, 10, s.tone(r, 0.1));
    }
    return sp.done();
}

Image paint_diamond(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = material_ramp(s, "DIAMOND");
    Mask gem = blank().polygon({{4.5, 3.5}, {11.5, 3.5}, {14.5, 7.0}, {8.0, 14.0}, {1.5, 7.0}});
    sp.part(gem, r, 0.5);
    // The crown is the gem cut to its first seven rows. It is shaded a second time with a higher
    // base, and the facet lines follow because they start on its lower edge at y = 7.
    Mask crown = Mask(gem).intersect(blank().rect(0, 0, 16, 7));
    sp.part(crown, r, 0.8);
    const Rgba facet = s.tone(r, 0.2);
    sp.cv.line(8, 13, 5, 7, facet);
    sp.cv.line(8, 13, 11, 7, facet);
    sp.dot(5, 4, rgb(0xffffff));
    if (s.rich()) sp.dot(6, 5, rgb(0xffffff));
    return sp.done();
}

Image paint_lapis(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x10286c), rgb(0x1b3e9e), rgb(0x2c58c4), rgb(0x4c78dc), rgb(0x86a4ee)});
    Mask m = blank().polygon({{3, 6}, {7, 2.5}, {12.5, 4}, {13.5, 9.5}, {9, 13.5}, {3.5, 11.5}});
    sp.part(m, r, 0.5);
    const HashNoise n(s.seed());
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (m.get(x, y) && n.unit(x, y, 500) > 0.84) sp.dot(x, y, s.tone(r, 1.0));
    return sp.done();
}

Image paint_flint(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x1f1f23), rgb(0x2f2f35), rgb(0x45454d), rgb(0x5f5f68), rgb(0x85858f)});
    sp.part(blank().polygon({{7, 1.5}, {11.5, 4.5}, {12.8, 11}, {8, 14.5}, {4, 9.5}, {5.5, 5}}), r, 0.45);
    if (s.rich()) sp.cv.line(6, 5, 5, 9, s.tone(r, 1.0));
    return sp.done();
}

Image paint_feather(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp vane = s.ramp({rgb(0xbcbcc0), rgb(0xdadade), rgb(0xf0f0f2), rgb(0xffffff)});
    sp.part(blank().capsule({5.0, 11.0}, {11.5, 4.0}, 4.2), vane, 0.6);
    sp.cv.line(2, 14, 12, 3, s.grade(rgb(0x8c8c90)));
    return sp.done();
}

Image paint_string(const PackStyle& s) {
    Sprite sp{s};
    const Rgba c = s.grade(rgb(0xe6e6e6));
    int lx = 2, ly = 8;
    for (int x = 2; x <= 13; ++x) {
        // At x = 2 the sine is 0 and y is 8, which matches the starting lx and ly. The wave can
        // move more than one pixel per column, as from 8 to 10 at x = 3, so the points are joined
        // with lines to leave no gaps.
        const int y = static_cast<int>(std::lround(8 + 3.2 * std::sin((x - 2) * 0.75)));
        sp.cv.line(lx, ly, x, y, c);
        lx = x;
        ly = y;
    }
    return sp.done();
}

Image paint_seeds(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x4f6b1f), rgb(0x6f8f2c), rgb(0x94ad45), rgb(0xc2d27a)});
    // Each seed is a part of its own, so each gets its own shading.
    for (const Point p : {Point{4.5, 5.5}, Point{10.0, 4.5}, Point{7.5, 9.5}, Point{11.5, 11.0}, Point{4.0, 11.5}})
        sp.part(blank().ellipse(p.x, p.y, 1.3, 1.8), r, 0.55);
    return sp.done();
}

Image paint_wheat_item(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp straw = s.ramp({rgb(0x8a6a1e), rgb(0xb48c2e), rgb(0xd8b24a), rgb(0xf0d57a)});
    const ColorRamp ears = s.ramp({rgb(0x9c7420), rgb(0xc99a30), rgb(0xe7c150), rgb(0xfbe28c)});
    const Point base{8.0, 14.5};
    const Point tops[] = {{3.0, 3.0}, {8.0, 1.8}, {13.0, 3.0}};
    Mask stalks = blank();
    for (const Point t : tops) stalks.capsule(base, t, 1.0);
    sp.part(stalks, straw, 0.5);
    for (const Point t : tops) {
        // Each ear is a row of kernels, left and right of the stalk in turn.
        const double dx = base.x - t.x, dy = base.y - t.y, len = std::hypot(dx, dy);
        const double ux = dx / len, uy = dy / len;
        for (int k = 0; k < 4; ++k) {
            const double along = 0.8 + k * 1.3, side = (k % 2 ? 1.0 : -1.0) * 0.9;
            sp.part(blank().disc(t.x + ux * along - uy * side, t.y + uy * along + ux * side, 1.05), ears, 0.75 - k * 0.08);
        }
    }
    // The band comes last so that it covers the stalks where they draw together.
    sp.part(blank().rect(6, 10, 5, 2), s.ramp({rgb(0x5a3d18), rgb(0x7a5424), rgb(0x9a6c30)}), 0.5);
    return sp.done();
}

Image paint_bread(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x7c4414), rgb(0xa2601f), rgb(0xc6822f), rgb(0xe2a852), rgb(0xf4cd84)});
    sp.part(blank().ellipse(8.0, 9.5, 6.6, 3.8), r, 0.55);
    const Rgba score = s.tone(r, 0.05);
    for (int x : {5, 8, 11}) {
        sp.dot(x, 7, score);
        sp.dot(x + 1, 8, score);
    }
    return sp.done();
}

Image paint_apple(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x7e0e10), rgb(0xb31a1c), rgb(0xdc3330), rgb(0xf26452), rgb(0xffa090)});
    Mask body = blank().disc(8.0, 9.6, 4.9);
    // Cuts a notch in the top of the apple; the stem drawn below ends inside it.
    body.subtract(blank().disc(8.0, 4.4, 1.3));
    sp.part(body, r, 0.55);
    sp.part(blank().capsule({7.6, 2.6}, {8.2, 5.2}, 1.1), handle_ramp(s), 0.5);
    sp.part(blank().ellipse(10.6, 3.8, 1.9, 1.0), s.ramp({rgb(0x2f6b1c), rgb(0x4f9a2e), rgb(0x7cc24f)}), 0.6);
    if (s.rich()) sp.dot(6, 7, rgb(0xffe0d8));
    return sp.done();
}

// Shared by the raw cuts: `flesh` is the ramp from dark to light, while `bone` and `fat` switch on
// the extras that tell the cuts apart.
Image paint_meat(const PackStyle& s, std::initializer_list<Rgba> flesh, bool bone, bool fat) {
    Sprite sp{s};
    const ColorRamp r = s.ramp(flesh);
    Mask m = blank().polygon({{2.5, 6}, {7, 3}, {12, 3.5}, {14, 8}, {11.5, 12.5}, {5, 13}, {2, 10}});
    sp.part(m, r, 0.55);
    // Changing the seed here gives the marbling a pattern unrelated to the flecks of other icons
    // that use the plain seed.
    const HashNoise n(s.seed() ^ 0x3ea7U);
    const Rgba marble = s.grade(rgb(0xf4d9d2));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (m.get(x, y) && n.unit(x, y, 510) > 0.88) sp.dot(x, y, marble);
    // Columns are the outer loop so that the break stops at the first covered pixel from the top,
    // which leaves a rim one pixel thick.
    if (fat)  // a rim of fat along the top edge
        for (int x = 0; x < N; ++x)
            for (int y = 0; y < N; ++y)
                if (m.get(x, y)) {
                    sp.dot(x, y, marble);
                    break;
                }
    if (bone) sp.part(blank().disc(12.8, 12.6, 1.6), s.ramp({rgb(0xc8c2b0), rgb(0xeee8d8), rgb(0xffffff)}), 0.7);
    return sp.done();
}

Image paint_raw_chicken(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0xc98e78), rgb(0xe2ab94), rgb(0xf2c6b2), rgb(0xffe2d4)});
    sp.part(blank().ellipse(9.5, 7.5, 4.6, 3.6), r, 0.55);
    sp.part(blank().capsule({6.5, 10.0}, {3.8, 12.6}, 2.2), r, 0.45);
    sp.part(blank().disc(2.8, 13.4, 1.3), s.ramp({rgb(0xd8d2c0), rgb(0xffffff)}), 0.7);
    return sp.done();
}

Image paint_rotten_flesh(const PackStyle& s) {
    Sprite sp{s};
    const ColorRamp r = s.ramp({rgb(0x3e4320), rgb(0x5b6230), rgb(0x7a7c3e), rgb(0x9c9a58), rgb(0xbdb77a)});
    Mask m = blank().polygon({{3, 6}, {6.5, 2.5}, {11, 4}, {13.5, 8.5}, {10, 13.5}, {4.5, 12}});
    sp.part(m, r, 0.55);
    const HashNoise n(s.seed() ^ 0x0f1eU);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (m.get(x, y) && n.unit(x, y, 520) > 0.8) sp.dot(x, y, s.grade(rgb(0x6e2f28)));
    return sp.done();
}

Image paint_gem(const PackStyle& s, std::uint32_t h) {
    Sprite sp{s};
    // The two masks share no bits, so each channel gets at least 0x30 and keeps the other bits of
    // the hash: 0x00 becomes 0x30 and 0x85 becomes 0xb5. No name can therefore give a nearly black
    // gem.
    const Rgba base = rgb(0x303030 | (h & 0xcfcfcf));
    sp.part(blank().polygon({{8, 2}, {13.5, 8}, {8, 14}, {2.5, 8}}), ColorRamp({color::scale(base, 0.5), base, color::mix(base, rgb(0xffffff), 0.5)}), 0.55);
    return sp.done();
}

// Built on the first call and kept. Both knows() and paint() read it, so a new entry here is
// enough for either to find it. Tools, bows and eggs are missing because their names are parsed
// instead.
const std::map<std::string, ItemPainter, std::less<>>& table() {
    static const std::map<std::string, ItemPainter, std::less<>> t{
        {"ARROW", paint_arrow},
        {"STICK", paint_stick},
        {"COAL", paint_coal},
        {"IRON_INGOT", [](const PackStyle& s) { return paint_ingot(s, "IRON"); }},
        {"GOLD_INGOT", [](const PackStyle& s) { return paint_ingot(s, "GOLDEN"); }},
        {"DIAMOND", paint_diamond},
        {"LAPIS_LAZULI", paint_lapis},
        {"FLINT", paint_flint},
        {"FEATHER", paint_feather},
        {"STRING", paint_string},
        {"SEEDS_WHEAT", paint_seeds},
        {"WHEAT", paint_wheat_item},
        {"BREAD", paint_bread},
        {"APPLE", paint_apple},
        {"RAW_BEEF", [](const PackStyle& s) { return paint_meat(s, {rgb(0x6e1616), rgb(0x9c2222), rgb(0xc33a34), rgb(0xdf5a50)}, false, true); }},
        {"RAW_PORKCHOP", [](const PackStyle& s) { return paint_meat(s, {rgb(0xb25a5e), rgb(0xd57a7c), rgb(0xeb9c9a), rgb(0xf9c2be)}, true, false); }},
        {"RAW_MUTTON", [](const PackStyle& s) { return paint_meat(s, {rgb(0x7a1c24), rgb(0xa72c34), rgb(0xc84a4c), rgb(0xe27470)}, true, true); }},
        {"RAW_CHICKEN", paint_raw_chicken},
        {"ROTTEN_FLESH", paint_rotten_flesh},
    };
    return t;
}

// Every material is combined with every kind, giving 25 tool names. A new material also needs a
// ramp in material_ramp, and a new kind needs a shape in tool_head.
const char* const MATERIALS[] = {"WOODEN", "STONE", "IRON", "GOLDEN", "DIAMOND"};
const char* const KINDS[] = {"PICKAXE", "AXE", "SHOVEL", "HOE", "SWORD"};

// "IRON_PICKAXE" -> ("IRON", "PICKAXE"); empty when the name is no tool.
std::pair<std::string, std::string> split_tool(const std::string& name) {
    for (const char* m : MATERIALS)
        for (const char* k : KINDS)
            if (name == std::string(m) + "_" + k) return {m, k};
    return {};
}

// -1 for the bow at rest, 0.. for the draw stages.
int bow_stage(const std::string& name) {
    if (name == "BOW") return -1;
    const std::string prefix = "BOW_PULLING_";
    // Exactly one digit may follow the prefix, and it is capped at 2: BOW_PULLING_7 gives stage 2,
    // while BOW_PULLING_10 gives -2, the answer for a name that is no bow.
    if (name.size() == prefix.size() + 1 && name.compare(0, prefix.size(), prefix) == 0 && name.back() >= '0' && name.back() <= '9')
        return std::min(name.back() - '0', 2);
    return -2;
}

}  // namespace

bool ItemArt::knows(const std::string& name) {
    return table().count(name) > 0 || !split_tool(name).first.empty() || bow_stage(name) > -2 ||
           name.find("SPAWN_EGG") != std::string::npos;
}

Image ItemArt::tool(const std::string& material, const std::string& kind) const { return paint_tool(style_, material, kind); }
Image ItemArt::bow(int stage) const { return paint_bow(style_, stage); }

// The greys are light because the layer is multiplied by a colour later: white takes the tint in
// full and darker greys shade it.
Image ItemArt::spawn_egg() const {
    Sprite sp{style_};
    sp.part(egg_mask(), style_.ramp({rgb(0x8c8c8c), rgb(0xbdbdbd), rgb(0xdedede), rgb(0xf2f2f2), rgb(0xffffff)}), 0.7);
    return sp.done();
}

// Paints on a bare canvas instead of a Sprite, since done() would put an outline around every
// spot.
Image ItemArt::spawn_egg_overlay() const {
    // Spots only, each lying exactly on the egg, so the two layers stack.
    Canvas cv(N, N);
    const Mask egg = egg_mask();
    const ColorRamp r = style_.ramp({rgb(0xc8c8c8), rgb(0xe8e8e8), rgb(0xffffff)});
    for (const auto& [p, rad] : {std::pair{Point{6.0, 7.0}, 1.6}, {Point{10.2, 10.2}, 1.8}, {Point{9.6, 5.0}, 1.2}, {Point{5.8, 12.0}, 1.3}}) {
        Mask spot = blank().disc(p.x, p.y, rad);
        spot.intersect(egg);
        style_.shade_sprite(cv, spot, r, 0.6);
    }
    return cv.take();
}

Image ItemArt::paint(const std::string& name) const {
    if (name.find("SPAWN_EGG") != std::string::npos) {
        // The icon as the game shows it: both layers tinted with the mob's colours.
        Image base = spawn_egg(), spots = spawn_egg_overlay();
        Rgba a{255, 255, 255, 255}, b{255, 255, 255, 255};
        // An egg without an entry keeps white for both tints, so it shows the untinted greys.
        if (auto it = eggs_.find(name); it != eggs_.end()) std::tie(a, b) = it->second;
        Canvas cv(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                // The base is written first and the spots are blended over it, so the egg shows
                // through wherever the spot layer is clear.
                cv.set(x, y, color::multiply(base.at(x, y), a));
                cv.blend(x, y, color::multiply(spots.at(x, y), b));
            }
        return cv.take();
    }
    if (auto [m, k] = split_tool(name); !m.empty()) return tool(m, k);
    if (const int st = bow_stage(name); st > -2) return bow(st);
    // The table is asked before BlockArt, so an item's own drawing wins when a block has the same
    // name.
    if (auto it = table().find(name); it != table().end()) return it->second(style_);
    if (BlockArt::knows(name)) return blocks_.paint(name);
    return paint_gem(style_, name_hash(name));
}

}  // namespace stratum
