/*
 * Paints a 16 × 16 picture for a block name, in the look that the pack style sets. BlockArt::paint
 * finds the name in a table of painter functions, makes a canvas and hands both to the painter,
 * with the style and noise source in a Ctx. A painter typically works out a brightness per pixel
 * from salted noise, and the style's tone turns it into a colour from a ramp. Painters work in
 * layers, ground first and details over it, so the order of their steps matters. A name missing
 * from the table gets tinted stone.
 */
#include "BlockArt.h"

#include <cmath>
#include <functional>
#include <map>
#include <numbers>
#include <string_view>

#include "ColorMath.h"

namespace stratum {
namespace {

using color::rgb;
// Many painters use literal pixel positions, such as the ladder's rail at columns 12 and 13, so a
// new SIZE would mean redrawing them too.
constexpr int N = BlockArt::SIZE;

// Holds references to the members of the BlockArt that is painting, so a Ctx must not outlive it.
struct Ctx {
    const PackStyle& s;
    const HashNoise& n;
    bool rich() const { return s.rich(); }
    // Per-pixel noise; the old look reads it in 2 × 2 blocks, for coarser grain.
    double grain(int x, int y, std::uint32_t salt) const { return rich() ? n.unit(x, y, salt) : n.unit(x >> 1, y >> 1, salt); }
};

using Painter = std::function<void(const Ctx&, Canvas&)>;


// Distance on the 16-pixel torus, so features wrap across the tile's edges.
double wrap_delta(double d) {
    // fmod keeps the sign of d, so both folds are needed to reach the range -8 to 8: 13.5 becomes
    // -2.5, and -9 becomes 7.
    d = std::fmod(d, static_cast<double>(N));
    if (d > N / 2.0) d -= N;
    if (d < -N / 2.0) d += N;
    return d;
}

// ---- shared materials ----

ColorRamp stone_ramp(const Ctx& c) {
    // Stops run from dark to light, as in the other ramps, so a low tone picks shadow and a high
    // one highlight.
    return c.s.ramp({rgb(0x58585c), rgb(0x6b6b70), rgb(0x7c7c81), rgb(0x8c8c91), rgb(0x9d9da2)});
}
ColorRamp dirt_ramp(const Ctx& c) {
    return c.s.ramp({rgb(0x553822), rgb(0x6a472b), rgb(0x7b5534), rgb(0x8b623d), rgb(0x9b7150)});
}
ColorRamp planks_ramp(const Ctx& c) {
    return c.s.ramp({rgb(0x6e4c2a), rgb(0x8a6136), rgb(0xa07343), rgb(0xb4854f), rgb(0xc6975c)});
}
ColorRamp bark_ramp(const Ctx& c) {
    return c.s.ramp({rgb(0x3a2815), rgb(0x4b351d), rgb(0x5c4326), rgb(0x6e5331), rgb(0x80643e)});
}
ColorRamp leaf_ramp(const Ctx& c) {
    return c.s.ramp({rgb(0x24541a), rgb(0x2f6b22), rgb(0x3c822b), rgb(0x4a9a35), rgb(0x5cb143)});
}
ColorRamp plant_ramp(const Ctx& c) {
    return c.s.ramp({rgb(0x2e5e1c), rgb(0x3f7a27), rgb(0x529733), rgb(0x69b044), rgb(0x86c95c)});
}

// One salt shifts three noise layers together. The ore painter passes 3 while plain stone uses 1,
// which keeps the two textures from matching.
void stone_fill(const Ctx& c, Canvas& cv, std::uint32_t salt = 1) {
    const ColorRamp r = stone_ramp(c);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v = 0.5 + (c.n.fractal(x, y, 8, 2, salt, N) - 0.5) * 0.9 + (c.grain(x, y, salt + 9) - 0.5) * 0.3;
            cv.set(x, y, c.s.tone(r, v));
        }
    // A few short dark seams: stone reads smooth but not blank.
    for (int i = 0; i < 5; ++i) {
        // A seam may run off the tile, and these canvases wrap: from x = 15 a three-pixel seam
        // goes on at columns 0 and 1, and a highlight above row 0 lands in row 15.
        const int x = static_cast<int>(c.n.hash(i, 0, salt + 20) % N), y = static_cast<int>(c.n.hash(i, 1, salt + 20) % N);
        const int len = 2 + static_cast<int>(c.n.hash(i, 2, salt + 20) % 2);
        for (int k = 0; k < len; ++k) cv.set(x + k, y, c.s.tone(r, 0.12));
        if (c.rich()) cv.set(x, y - 1, c.s.tone(r, 0.85));
    }
}

// ---- natural blocks ----

void paint_stone(const Ctx& c, Canvas& cv) { stone_fill(c, cv); }

// Draws one pebble for each cell of a 4 × 4 grid, shifted and stretched by noise, so the tile
// fills evenly without looking regular. Where pebbles overlap, the later one covers the earlier.
void paint_gravel(const Ctx& c, Canvas& cv) {
    // Loose pebbles of mixed warm and cool greys between dark gaps: busy where stone is calm.
    const Rgba gap = c.s.grade(rgb(0x433c37));
    cv.fill(gap);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (c.grain(x, y, 31) > 0.6) cv.set(x, y, c.s.grade(rgb(0x564e48)));
    const Rgba pebbles[] = {rgb(0x8f867e), rgb(0x6d6763), rgb(0xa39b93), rgb(0x7d7067), rgb(0x9a8d80), rgb(0x5f5955), rgb(0xb0a79e)};
    for (int gy = 0; gy < 4; ++gy)
        for (int gx = 0; gx < 4; ++gx) {
            // The centre lies 1.0 to 3.5 pixels into its cell. Radii reach at most 2.3, so the box
            // of 3 pixels each way below holds the whole pebble.
            const double cx = gx * 4 + 1.0 + c.n.unit(gx, gy, 32) * 2.5, cy = gy * 4 + 1.0 + c.n.unit(gx, gy, 33) * 2.5;
            const double rx = 1.3 + c.n.unit(gx, gy, 34) * 1.0, ry = 1.1 + c.n.unit(gx, gy, 35) * 0.8;
            // The 7 is the length of pebbles; change both together, or the index skips colours or
            // runs past the end.
            const Rgba base = c.s.grade(pebbles[c.n.hash(gx, gy, 36) % 7]);
            const ColorRamp pr({color::scale(base, 0.7), base, color::mix(base, rgb(0xffffff), 0.3)});
            for (int y = static_cast<int>(cy - 3); y <= static_cast<int>(cy + 3); ++y)
                for (int x = static_cast<int>(cx - 3); x <= static_cast<int>(cx + 3); ++x) {
                    // Offsets are measured from the pixel's middle in units of the radius, so the
                    // ellipse is the set of points with squared length up to 1.
                    const double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
                    if (dx * dx + dy * dy > 1.0) continue;
                    double v = 0.5;
                    // Inside the ellipse dx + dy stays within about 1.41 either way, so the tone
                    // runs from about 0.99 at the top left to 0.01 at the bottom right.
                    if (c.rich()) v += (-dx - dy) * 0.35;
                    else if (dx + dy > 0.9) v = 0.1;
                    cv.set(x, y, c.s.tone(pr, v));
                }
        }
}

// Splits the tile into nine stones by nearest seed point. A pixel almost as close to a second seed
// as to its own lies on a border and becomes mortar. Distances go around the edges, so a stone cut
// by one edge continues at the opposite one.
void paint_cobblestone(const Ctx& c, Canvas& cv) {
    struct Seed { double x, y, v; };
    std::vector<Seed> seeds;
    // Seeds keep between 0.2 and 0.8 of their cell, so neighbours are at least 0.4 of a cell,
    // about 2.1 pixels, apart.
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 3; ++gx)
            seeds.push_back({(gx + 0.2 + c.n.unit(gx, gy, 41) * 0.6) * N / 3.0, (gy + 0.2 + c.n.unit(gx, gy, 42) * 0.6) * N / 3.0,
                             0.35 + c.n.unit(gx, gy, 43) * 0.4});
    const ColorRamp r = c.s.ramp({rgb(0x3f3f43), rgb(0x626267), rgb(0x77777c), rgb(0x8d8d92), rgb(0xa8a8ad)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double d1 = 1e9, d2 = 1e9;
            const Seed* best = nullptr;
            double bdx = 0, bdy = 0;
            for (const Seed& s : seeds) {
                const double dx = wrap_delta(x + 0.5 - s.x), dy = wrap_delta(y + 0.5 - s.y);
                const double d = std::sqrt(dx * dx + dy * dy);
                // The old nearest distance must move to d2 before d1 is replaced, or the runner-up
                // is lost and the mortar test fails. bdx and bdy keep the offset from the winning
                // seed for shading.
                if (d < d1) { d2 = d1; d1 = d; best = &s; bdx = dx; bdy = dy; }
                else if (d < d2) d2 = d;
            }
            // Distances of 3.0 and 3.9 differ by 0.9, which is mortar; 2.0 and 5.0 put the pixel
            // well inside a stone.
            if (d2 - d1 < 1.2) {
                cv.set(x, y, c.s.tone(r, 0.02));
                continue;
            }
            double v = best->v + (c.n.unit(x, y, 44) - 0.5) * 0.2;
            if (c.rich()) {
                v += (-bdx - bdy) * 0.05;
                if (d2 - d1 < 2.2) v -= 0.12;
            }
            cv.set(x, y, c.s.tone(r, v));
        }
}

// Also lays the ground for the grass block. A default argument isn't part of a function's type, so
// the table wraps this function in a lambda to fit the two-argument Painter.
void paint_dirt(const Ctx& c, Canvas& cv, std::uint32_t salt = 50) {
    const ColorRamp r = dirt_ramp(c);
    const Rgba pebble = c.s.grade(rgb(0xa8896b));
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double v = 0.5 + (c.n.fractal(x, y, 4, 2, salt, N) - 0.5) * 0.8 + (c.grain(x, y, salt + 1) - 0.5) * 0.45;
            cv.set(x, y, c.s.tone(r, v));
            // The extremes of one noise layer become pale pebbles and dark pits. The old look
            // reads that layer in 2 × 2 blocks, so its pebbles are at least two pixels across.
            const double p = c.grain(x, y, salt + 2);
            if (p > 0.95) cv.set(x, y, pebble);
            else if (p < 0.04) cv.set(x, y, c.s.tone(r, 0.0));
        }
}

void paint_grass_block(const Ctx& c, Canvas& cv) {
    paint_dirt(c, cv);
    const ColorRamp g = c.s.ramp({rgb(0x336b22), rgb(0x41852b), rgb(0x519d35), rgb(0x63b340), rgb(0x7ac853)});
    for (int x = 0; x < N; ++x) {
        // Each column of turf is 2 to 5 rows deep: 2, plus 0 to 2, plus an occasional extra row.
        // The minimum of 2 keeps the light top row and the dark bottom row from being the same
        // pixel.
        const int depth = 2 + static_cast<int>(c.n.hash(x, 0, 60) % 3) + (c.n.unit(x, 1, 60) > 0.8 ? 1 : 0);
        for (int y = 0; y < depth; ++y) {
            double v = 0.55 + (c.grain(x, y, 61) - 0.5) * 0.5;
            if (c.rich()) {
                if (y == 0) v += 0.25;
                if (y == depth - 1) v -= 0.25;
            }
            cv.set(x, y, c.s.tone(g, v));
        }
        // Shades the first dirt row under the turf; depth is at most 5, so this stays inside the
        // tile.
        if (c.rich()) cv.set(x, depth, c.s.tone(dirt_ramp(c), 0.05));
    }
}

void paint_farm_land(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x30200f), rgb(0x3e2917), rgb(0x4d341f), rgb(0x5c3f27), rgb(0x6d4c30)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v = 0.5 + (c.n.unit(x, y, 70) - 0.5) * 0.5;
            if (y % 4 == 3) v -= 0.4;  // the furrows
            // The row after a furrow catches the light. In row 0 this meets the darkening below
            // and leaves +0.05.
            if (c.rich() && y % 4 == 0) v += 0.2;
            if (y < 2) v -= 0.15;      // wet top
            cv.set(x, y, c.s.tone(r, v));
        }
}

void paint_sand(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0xc7b47a), rgb(0xd6c489), rgb(0xe1d198), rgb(0xeadca7), rgb(0xf3e8bb)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double v = 0.55 + (c.n.fractal(x, y, 4, 2, 80, N) - 0.5) * 0.5 + (c.grain(x, y, 81) - 0.5) * 0.55;
            cv.set(x, y, c.s.tone(r, v));
        }
}

// Stacks a pale cap in rows 0 to 2, grooves at rows 3 and 12, layered stone between them and a
// base in rows 13 to 15. In the layered part one noise value is read at a fixed x of 0, so a whole
// row shares it and forms a stratum, which weaker per-pixel noise breaks up.
void paint_sandstone(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0xa88d56), rgb(0xc3a96c), rgb(0xd4bc80), rgb(0xe2cc92), rgb(0xeedca6)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v;
            if (y < 3) v = 0.8 + (c.n.unit(x, y, 90) - 0.5) * 0.2;
            else if (y == 3 || y == 12) v = 0.15;
            else if (y > 12) v = 0.45 + (c.n.unit(x, y, 91) - 0.5) * 0.4;
            else v = 0.55 + (c.n.unit(0, y, 92) - 0.5) * 0.35 + (c.n.unit(x, y, 93) - 0.5) * 0.25;
            if (c.rich() && y == 2) v -= 0.15;
            cv.set(x, y, c.s.tone(r, v));
        }
}

void paint_bedrock(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x111111), rgb(0x2a2a2a), rgb(0x444444), rgb(0x5e5e5e), rgb(0x7a7a7a)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const double v = c.n.smooth(x, y, 2, 100, N) * 0.6 + c.grain(x, y, 101) * 0.4;
            // Squaring pulls the middle down while the factor lifts the peaks again: 0.5 drops to
            // about 0.33, but 0.9 goes to 1.05. This sharpens the contrast between patches.
            cv.set(x, y, c.s.tone(r, v * v * 1.3));
        }
}

void paint_log(const Ctx& c, Canvas& cv) {
    const ColorRamp r = bark_ramp(c);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Moves the bark grooves by -1, 0 or 1 pixel. Eight rows make a full turn of the sine,
            // so the wave repeats twice down the tile and grooves meet where logs are stacked.
            const int sway = static_cast<int>(std::lround(std::sin((y * 2.0 + x * 0.5) * std::numbers::pi / 8.0) * 0.8));
            // x + sway can be -1, whose remainder in C++ is -1; adding 4 and reducing again gives
            // 3, so the pattern holds at the left edge.
            const int col = ((x + sway) % 4 + 4) % 4;
            double v = 0.55 + (c.n.unit(x / 2, y / 3, 110) - 0.5) * 0.3 + (c.n.unit(x, y, 111) - 0.5) * 0.2;
            if (col == 0) v = 0.08;
            else if (c.rich() && col == 1) v += 0.25;
            cv.set(x, y, c.s.tone(r, v));
        }
}

void paint_leaves(const Ctx& c, Canvas& cv) {
    const ColorRamp r = leaf_ramp(c);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // A skipped pixel keeps the canvas's starting colour. With the old look's 2 × 2 grain
            // the gaps are whole blocks, not single pixels.
            const double hole = c.grain(x, y, 120);
            if (hole < 0.08) continue;  // see-through gaps
            double v = c.n.fractal(x, y, 4, 2, 121, N) * 0.7 + c.grain(x, y, 122) * 0.3;
            if (!c.rich()) v = 0.3 + v * 0.6;
            cv.set(x, y, c.s.tone(r, v));
        }
}

// Clusters of ore on stone. Each kind differs in colour first and shape second,
// so iron (pinkish tan spots) and gold (bright yellow nuggets) never look alike.
struct OreLook {
    ColorRamp ramp;
    int clusters;
    double fill;    // share of a cluster's 3 × 3 cells that take ore
    bool sparkle;   // a white glint on every other nugget
    std::uint32_t salt;
};

// Lays stone, then the clusters, then in the rich look the rims. The mask records ore pixels so
// that rims can wait until the clusters are done; drawn earlier, one cluster's rim could cover or
// be mistaken for part of another.
void paint_ore(const Ctx& c, Canvas& cv, const OreLook& ore) {
    stone_fill(c, cv, 3);
    Mask taken(N, N);
    for (int i = 0; i < ore.clusters; ++i) {
        // One cluster to a quarter of the tile first, then between them.
        int x = static_cast<int>(c.n.hash(i, 0, ore.salt) % 5) + (i % 2) * 8 + 1;
        // i picks left or right by its lowest bit and upper or lower by the next, so corners fall
        // in 1 to 5 or 9 to 13. A 3-pixel cluster then ends at 15 at the latest, and the first
        // four stay in their own quarters.
        int y = static_cast<int>(c.n.hash(i, 1, ore.salt) % 5) + ((i / 2) % 2) * 8 + 1;
        // From the fifth cluster on the quarters repeat, hence the shift by 4: a start of 13
        // becomes 17, then 1.
        if (i >= 4) { x = (x + 4) % N; y = (y + 4) % N; }
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx) {
                const bool centre = dx == 1 && dy == 1;
                // The centre takes ore whatever the noise says, so a cluster is never empty and
                // the glint sits on ore. fill therefore governs the other eight cells: at 0.3,
                // about two or three of them join.
                if (!centre && c.n.unit(i * 9 + dx, dy, ore.salt + 1) > ore.fill) continue;
                double v = 0.55 + (c.n.unit(i, dx * 3 + dy, ore.salt + 2) - 0.5) * 0.3;
                // Light from the top left: +0.24 at the first cell, 0 along the middle diagonal,
                // -0.24 at the last.
                if (c.rich()) v += (2 - dx - dy) * 0.12;
                // A shifted cluster can reach column 17, so the position is wrapped before it goes
                // to the mask, which must agree with the wrapped canvas.
                const int px = (x + dx) % N, py = (y + dy) % N;
                cv.set(px, py, c.s.tone(ore.ramp, v));
                taken.set(px, py);
            }
        if (ore.sparkle && i % 2 == 0) cv.set(x + 1, y + 1, c.s.grade(rgb(0xffffff)));
    }
    // The rim pass darkens a pixel only if it holds no ore, so nuggets stay whole. Its test wraps
    // as the canvas does: ore in column 15 can shade column 0.
    if (!c.rich()) return;
    // A dark rim below and right of each nugget seats it in the stone.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            if (taken.get(x, y) && !taken.get((x + 1) % N, (y + 1) % N)) cv.set(x + 1, y + 1, c.s.tone(stone_ramp(c), 0.05));
}

void paint_coal_ore(const Ctx& c, Canvas& cv) {
    // The values follow OreLook's order: ramp, clusters, fill, sparkle, salt. Salts of the ore
    // kinds lie 10 apart because paint_ore also uses salt + 1 and salt + 2.
    paint_ore(c, cv, {c.s.ramp({rgb(0x141414), rgb(0x232323), rgb(0x333336), rgb(0x4a4a4e)}), 5, 0.75, false, 200});
}
void paint_iron_ore(const Ctx& c, Canvas& cv) {
    paint_ore(c, cv, {c.s.ramp({rgb(0x9a6e52), rgb(0xbd8d6d), rgb(0xd8ab8c), rgb(0xeccab3)}), 5, 0.5, false, 210});
}
void paint_gold_ore(const Ctx& c, Canvas& cv) {
    paint_ore(c, cv, {c.s.ramp({rgb(0xc08a0a), rgb(0xf0c419), rgb(0xffe24a), rgb(0xfff59c)}), 4, 0.6, true, 220});
}
void paint_lapis_ore(const Ctx& c, Canvas& cv) {
    paint_ore(c, cv, {c.s.ramp({rgb(0x14307e), rgb(0x1f49ad), rgb(0x3366d2), rgb(0x5d8ae6)}), 6, 0.3, false, 230});
}
void paint_diamond_ore(const Ctx& c, Canvas& cv) {
    paint_ore(c, cv, {c.s.ramp({rgb(0x1d9a94), rgb(0x3cc9c0), rgb(0x74e8df), rgb(0xc4fff9)}), 4, 0.4, true, 240});
}

// ---- made blocks ----

// A framed block of one material: a darker rim, lit from the top left in the rich look.
void framed(const Ctx& c, Canvas& cv, const ColorRamp& r, const std::function<double(int, int)>& inner) {
    // inner is called only for pixels 1 to 14. In the rich look the corners (1, 14) and (14, 1)
    // take both the light and the dark step, which cancel out, so the two sides of the bevel meet
    // in a neutral pixel.
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v;
            const bool rim = x == 0 || y == 0 || x == N - 1 || y == N - 1;
            if (rim) v = 0.15;
            else {
                v = inner(x, y);
                if (c.rich()) {
                    if (x == 1 || y == 1) v += 0.25;
                    if (x == N - 2 || y == N - 2) v -= 0.25;
                }
            }
            cv.set(x, y, c.s.tone(r, v));
        }
}

void paint_iron_block(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x828288), rgb(0xa4a4aa), rgb(0xc0c0c5), rgb(0xd8d8dc), rgb(0xededf0)});
    framed(c, cv, r, [&](int x, int y) {
        if ((x == 3 || x == 12) && (y == 3 || y == 12)) return 0.05;  // rivets
        return 0.6 + (y % 3 == 0 ? -0.12 : 0.0) + (c.n.unit(x, y, 300) - 0.5) * 0.1;
    });
}

void paint_gold_block(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0xa16a0a), rgb(0xd09414), rgb(0xeebf2a), rgb(0xfadc55), rgb(0xfff2a2)});
    framed(c, cv, r, [&](int x, int y) {
        const int d = x + y;
        // Pixels with equal x + y share a diagonal, so sums 10 to 13 give a broad band of shine
        // and 18 alone a thin one beside it.
        return (d > 9 && d < 14) || (d > 17 && d < 19) ? 0.95 : 0.55 + (c.n.unit(x, y, 310) - 0.5) * 0.12;
    });
}

void paint_diamond_block(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x1a8580), rgb(0x2eb1ab), rgb(0x55d4cc), rgb(0x98eee6), rgb(0xe2fffc)});
    framed(c, cv, r, [&](int x, int y) {
        // Two sets of diagonals, 7 pixels apart, cross to form a lattice of facets.
        const bool facet = (x + y) % 7 == 0 || ((x - y) % 7 + 7) % 7 == 0;
        return facet ? 0.92 : 0.5 + (c.n.unit(x, y, 320) - 0.5) * 0.12;
    });
}

void paint_lapis_block(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x112766), rgb(0x1b3b93), rgb(0x2952b9), rgb(0x436ed4), rgb(0x7d9ee8)});
    framed(c, cv, r, [&](int x, int y) {
        const double f = c.n.unit(x, y, 330);
        // A fleck replaces the mottling instead of adding to it, so flecks are equally bright
        // before the bevel.
        return f > 0.9 ? 0.95 : 0.45 + (c.n.fractal(x, y, 4, 2, 331, N) - 0.5) * 0.5;
    });
}

void paint_coal_block(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x0d0d0f), rgb(0x18181c), rgb(0x252529), rgb(0x333338), rgb(0x4c4c54)});
    framed(c, cv, r, [&](int x, int y) {
        const double f = c.n.unit(x, y, 340);
        return f > 0.92 ? 0.95 : 0.4 + (c.n.smooth(x, y, 3, 341, N) - 0.5) * 0.6;
    });
}

void paint_planks(const Ctx& c, Canvas& cv) {
    const ColorRamp r = planks_ramp(c);
    for (int y = 0; y < N; ++y) {
        const int board = y / 4;
        // Staggers the end joints: boards 0 to 3 get columns 3, 10, 1 and 8, so no two neighbours
        // line up.
        const int joint = (board * 7 + 3) % N;
        for (int x = 0; x < N; ++x) {
            double v;
            if (y % 4 == 3 || x == joint) v = 0.05;
            else {
                // Averaging along the row, not down the column, stretches the noise into
                // horizontal streaks of wood grain.
                const double grain = (c.n.unit(x - 1, y, 400) + c.n.unit(x, y, 400) + c.n.unit(x + 1, y, 400)) / 3.0;
                v = 0.55 + (board % 2 ? -0.06 : 0.06) + (grain - 0.5) * 0.6;
                if (c.rich() && y % 4 == 0) v += 0.18;
                if (c.rich() && y % 4 == 2) v -= 0.1;
            }
            cv.set(x, y, c.s.tone(r, v));
        }
    }
}

void paint_stone_bricks(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x47474b), rgb(0x67676c), rgb(0x7b7b80), rgb(0x8e8e93), rgb(0xa3a3a8)});
    for (int y = 0; y < N; ++y) {
        const int course = y / 4, ry = y % 4;
        for (int x = 0; x < N; ++x) {
            // Odd courses move by half a brick: the joint falls at columns 7 and 15 in even
            // courses, 3 and 11 in odd ones. Since 8 divides 16, the bond continues in the next
            // tile.
            const int rx = (x + (course % 2) * 4) % 8;
            double v;
            if (ry == 3 || rx == 7) v = 0.02;
            else {
                v = 0.55 + (c.n.unit(x, y, 410) - 0.5) * 0.25 + (c.n.unit(x / 8, course, 411) - 0.5) * 0.15;
                if (c.rich()) {
                    // A brick's face is rows 0 to 2 and columns 0 to 6, so its first row and
                    // column are lit and its last ones shaded.
                    if (ry == 0 || rx == 0) v += 0.2;
                    if (ry == 2 || rx == 6) v -= 0.15;
                }
            }
            cv.set(x, y, c.s.tone(r, v));
        }
    }
}

void paint_glass(const Ctx& c, Canvas& cv) {
    const Rgba frame = c.s.grade(rgb(0xd2ecf4)), frame_dark = c.s.grade(rgb(0x9fc4d0));
    // The faint tint must come first, since fill overwrites the whole canvas, frame included.
    if (c.rich()) cv.fill(color::with_alpha(c.s.grade(rgb(0xc8e8f2)), 28));
    // The sides share corners and the last write wins: in the rich look the bottom left and top
    // right corners end up light, the bottom right one dark.
    for (int i = 0; i < N; ++i) {
        cv.set(i, 0, frame);
        cv.set(0, i, frame);
        cv.set(i, N - 1, c.rich() ? frame_dark : frame);
        cv.set(N - 1, i, c.rich() ? frame_dark : frame);
    }
    const Rgba shine = color::with_alpha(rgb(0xffffff), 200);
    // set replaces the pixel, alpha included, so this streak from (3, 7) to (6, 4) isn't mixed
    // with the tint under it.
    for (int k = 0; k < 4; ++k) cv.set(3 + k, 7 - k, shine);
    if (c.rich())
        for (int k = 0; k < 3; ++k) cv.set(5 + k, 9 - k, color::with_alpha(rgb(0xffffff), 140));
    cv.set(11, 12, shine);
}

void paint_wool(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0xbdbdb8), rgb(0xcfcfca), rgb(0xdededa), rgb(0xebebe8), rgb(0xf8f8f6)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            double v = 0.65 + (c.n.unit(x, y, 420) - 0.5) * 0.25;
            if ((x + y) % 4 == 0) v -= 0.22;
            // x - y is negative where x < y, so -2 has to be turned into 2 for the cross weave to
            // run on there.
            if (c.rich() && ((x - y) % 4 + 4) % 4 == 2) v -= 0.1;
            cv.set(x, y, c.s.tone(r, v));
        }
}

void paint_crafting_table(const Ctx& c, Canvas& cv) {
    const ColorRamp wood = planks_ramp(c);
    const ColorRamp metal = c.s.ramp({rgb(0x3c3c42), rgb(0x7c7c84), rgb(0xb4b4bc), rgb(0xe2e2e8)});
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            // Each branch relies on the earlier ones having failed: y < 5 in the apron test can
            // only mean row 4. The tools come after this loop because it writes the whole tile.
            double v;
            if (y < 3) v = 0.8 + (c.grain(x, y, 430) - 0.5) * 0.2 - ((x == 5 || x == 10) ? 0.45 : 0.0);  // the top, ruled in three
            else if (y == 3) v = 0.02;
            else if (x < 2 || x > 13) v = 0.45 + (c.grain(x, y, 431) - 0.5) * 0.2;                     // legs
            else if (y < 5 || y == N - 1) v = 0.3;                                                      // apron and foot rail
            else v = 0.15 + (c.grain(x, y, 432) - 0.5) * 0.15;                                          // the dark panel behind the tools
            if (c.rich() && y == 0) v += 0.15;
            if (c.rich() && (x == 1 || x == 14) && y > 3) v -= 0.2;
            cv.set(x, y, c.s.tone(wood, v));
        }
    // A saw hanging on the left: handle, blade, teeth.
    cv.set(3, 6, c.s.tone(wood, 0.9));
    cv.set(3, 7, c.s.tone(wood, 0.9));
    for (int y = 6; y <= 11; ++y)
        for (int x = 4; x <= 6; ++x) {
            // Leaves out the blade's lower right corner in rows 10 and 11, so the saw tapers to
            // the single pixel set below it.
            if (x == 6 && y > 9) continue;
            cv.set(x, y, c.s.tone(metal, x == 4 ? 0.95 : 0.6));
        }
    cv.set(5, 12, c.s.tone(metal, 0.3));
    // A hammer on the right: a light handle and a dark head.
    for (int y = 7; y <= 13; ++y) cv.set(11, y, c.s.tone(wood, 0.95));
    for (int x = 9; x <= 13; ++x) {
        cv.set(x, 5, c.s.tone(metal, 0.8));
        cv.set(x, 6, c.s.tone(metal, c.rich() ? 0.35 : 0.8));
    }
}

// ---- things on a clear background ----

void paint_torch(const Ctx& c, Canvas& cv) {
    const ColorRamp wood = planks_ramp(c);
    for (int y = 6; y < N; ++y) {
        cv.set(7, y, c.s.tone(wood, c.rich() ? 0.8 : 0.6));
        cv.set(8, y, c.s.tone(wood, c.rich() ? 0.35 : 0.6));
    }
    cv.set(7, 6, rgb(0x3a2a1a));
    cv.set(8, 6, rgb(0x2a1d12));
    const ColorRamp flame = c.s.ramp({rgb(0xe8561a), rgb(0xff9a2a), rgb(0xffd447), rgb(0xfff7cf)});
    Mask m(N, N);
    m.ellipse(8.0, 3.8, 1.9, 2.6);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            if (!m.get(x, y)) continue;
            // Heat is measured from y = 4.3, half a pixel below the ellipse's centre, so the
            // brightest part sits low. At pixel (8, 4) the distance is about 0.27, which gives
            // heat 0.73 and a tone of about 1.0.
            const double dx = (x + 0.5 - 8.0) / 1.9, dy = (y + 0.5 - 4.3) / 2.6;
            const double heat = 1.0 - std::sqrt(dx * dx + dy * dy);
            cv.set(x, y, c.s.tone(flame, 0.2 + heat * 1.1));
        }
    if (c.rich()) {
        const Rgba glow = color::with_alpha(rgb(0xffb040), 70);
        for (const Point p : {Point{5, 3}, Point{10, 3}, Point{6, 1}, Point{9, 1}, Point{5, 5}, Point{10, 5}}) cv.blend(static_cast<int>(p.x), static_cast<int>(p.y), glow);
    }
}

void paint_ladder(const Ctx& c, Canvas& cv) {
    const ColorRamp wood = planks_ramp(c);
    for (int y = 0; y < N; ++y) {
        cv.set(2, y, c.s.tone(wood, c.rich() ? 0.85 : 0.6));
        cv.set(3, y, c.s.tone(wood, c.rich() ? 0.45 : 0.6));
        cv.set(12, y, c.s.tone(wood, c.rich() ? 0.85 : 0.6));
        cv.set(13, y, c.s.tone(wood, c.rich() ? 0.45 : 0.6));
    }
    for (int rung = 0; rung < 4; ++rung) {
        // Rungs lie at rows 2, 6, 10 and 14, each with its shadow one row lower, so the last
        // shadow just fits in row 15 and the spacing carries on in the next ladder.
        const int y = rung * 4 + 2;
        for (int x = 4; x < 12; ++x) {
            cv.set(x, y, c.s.tone(wood, c.rich() ? 0.75 : 0.6));
            cv.set(x, y + 1, c.s.tone(wood, 0.2));
        }
    }
}

void paint_sign(const Ctx& c, Canvas& cv) {
    const ColorRamp wood = planks_ramp(c);
    for (int y = 10; y < N; ++y) {
        cv.set(7, y, c.s.tone(wood, 0.3));
        cv.set(8, y, c.s.tone(wood, c.rich() ? 0.15 : 0.3));
    }
    for (int y = 2; y <= 9; ++y)
        for (int x = 1; x <= 14; ++x) {
            const bool rim = y == 2 || y == 9 || x == 1 || x == 14;
            double v = rim ? 0.2 : 0.7 + (c.n.unit(x, y, 440) - 0.5) * 0.2;
            if (c.rich() && !rim && y == 3) v += 0.15;
            cv.set(x, y, c.s.tone(wood, v));
        }
    // Scribbled lines of writing.
    const Rgba ink = color::rgb(0x3b2a1a);
    // Noise leaves gaps that break the rows into words, and the last row stops at column 8 like a
    // short final line.
    for (int row : {4, 6, 8})
        for (int x = 3; x <= 12; ++x)
            if (row != 8 || x < 9)
                if (c.n.unit(x, row, 441) > 0.25) cv.set(x, row, ink);
}

void paint_reeds(const Ctx& c, Canvas& cv) {
    const ColorRamp r = c.s.ramp({rgb(0x3f6e25), rgb(0x5b9236), rgb(0x79b04a), rgb(0x9acb6a), rgb(0xbfe294)});
    for (const int sx : {3, 8, 12}) {
        const int offset = static_cast<int>(c.n.hash(sx, 0, 450) % 5);
        for (int y = 0; y < N; ++y) {
            const bool joint = (y + offset) % 5 == 0;
            cv.set(sx, y, c.s.tone(r, joint ? 0.95 : (c.rich() ? 0.65 : 0.55)));
            cv.set(sx + 1, y, c.s.tone(r, joint ? 0.7 : (c.rich() ? 0.3 : 0.55)));
        }
        // Offsets 0 to 4 give leaf rows 8, 11, 2, 5 and 8, so the tip one row higher stays on the
        // canvas. The leaf's two columns fall clear of the neighbouring stalk.
        const int ly = (offset * 3 + 6) % 12 + 2;
        cv.set(sx - 1, ly, c.s.tone(r, 0.6));
        cv.set(sx - 2, ly - 1, c.s.tone(r, 0.7));
    }
}

// The flowers call this before drawing their heads. The leaves have fixed rows 11 to 13, so a top
// beyond 12 would leave the left one hanging.
void stem(const Ctx& c, Canvas& cv, int top) {
    const ColorRamp r = plant_ramp(c);
    for (int y = top; y < N; ++y) cv.set(8, y, c.s.tone(r, c.rich() ? 0.45 : 0.5));
    cv.set(7, 12, c.s.tone(r, 0.7));
    cv.set(6, 11, c.s.tone(r, 0.7));
    cv.set(9, 13, c.s.tone(r, 0.6));
    cv.set(10, 12, c.s.tone(r, 0.6));
}

void paint_dandelion(const Ctx& c, Canvas& cv) {
    stem(c, cv, 8);
    const ColorRamp r = c.s.ramp({rgb(0xd18d0b), rgb(0xf2c418), rgb(0xffe34d), rgb(0xfff6a8)});
    Mask m(N, N);
    // (8.5, 6.5) is the middle of pixel (8, 6), so the head is centred on the dark eye, which is
    // set last or the shading would cover it.
    m.disc(8.5, 6.5, 2.6);
    c.s.shade_sprite(cv, m, r, 0.6);
    cv.set(8, 6, c.s.tone(r, 0.0));
}

void paint_rose(const Ctx& c, Canvas& cv) {
    stem(c, cv, 8);
    const ColorRamp r = c.s.ramp({rgb(0x7a0c14), rgb(0xb5161f), rgb(0xe02a33), rgb(0xff6d6d)});
    Mask m(N, N);
    m.disc(8.5, 5.5, 2.9);
    c.s.shade_sprite(cv, m, r, 0.6);
    cv.set(8, 5, c.s.tone(r, 0.0));
    cv.set(9, 4, c.s.tone(r, 0.1));
    if (c.rich()) cv.set(7, 6, c.s.tone(r, 0.2));
}

void paint_sapling(const Ctx& c, Canvas& cv) {
    const ColorRamp bark = bark_ramp(c);
    for (int y = 9; y < N; ++y) cv.set(8, y, c.s.tone(bark, 0.6));
    cv.set(7, 11, c.s.tone(bark, 0.6));
    Mask m(N, N);
    // The discs merge in one mask, so the crown is shaded as a single shape and not as three
    // balls.
    m.disc(6.0, 8.0, 2.4).disc(10.5, 7.5, 2.4).disc(8.3, 4.8, 2.8);
    c.s.shade_sprite(cv, m, leaf_ramp(c), 0.55);
}

void paint_wheat(const Ctx& c, Canvas& cv, int stage) {
    const double ripe = stage / 7.0;
    const ColorRamp g = c.s.ramp({rgb(0x3b6e1f), rgb(0x55922d), rgb(0x73b03f)});
    const ColorRamp gold = c.s.ramp({rgb(0x8e6a1d), rgb(0xc49a33), rgb(0xe4c25a)});
    // Multiplying before the integer division keeps the growth gradual: stage 3 gives 3 + 33 / 7 =
    // 7, and stage 7 gives 14, which leaves two rows free at the top.
    const int height = 3 + stage * 11 / 7;
    const int xs[] = {1, 4, 7, 10, 13};
    for (int i = 0; i < 5; ++i) {
        const int h = height - static_cast<int>(c.n.hash(i, stage, 460) % 2);
        const int lean = (i % 2 == 0) ? 0 : 1;
        for (int k = 0; k < h; ++k) {
            const int y = N - 1 - k;
            // Odd stalks bend one pixel to the right above half their height.
            const int x = xs[i] + (k > h / 2 ? lean : 0);
            const Rgba green = c.s.tone(g, 0.5 + (k % 3 == 0 ? 0.2 : 0.0));
            const Rgba straw = c.s.tone(gold, 0.5);
            cv.set(x, y, color::mix(green, straw, ripe * 0.9));
        }
        if (stage >= 4) {
            // Repeats the lean because the ear sits on the bent part: at stage 4 a stalk is 8 or 9
            // pixels high, so its top three pixels lie above the bend.
            const int top = N - h, x = xs[i] + lean;
            for (int k = 0; k < 3; ++k) {
                const Rgba ear = color::mix(c.s.tone(g, 0.9), c.s.tone(gold, k == 0 ? 0.9 : 0.45), ripe);
                cv.set(x, top + k, ear);
                if (stage >= 6) cv.set(x + 1, top + k + 1, color::mix(c.s.tone(g, 0.6), c.s.tone(gold, 0.2), ripe));
            }
        }
    }
}

// Ignores the style, so the checks look the same in each pack.
void paint_missing(const Ctx&, Canvas& cv) {
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) cv.set(x, y, ((x / 4) + (y / 4)) % 2 ? rgb(0x141414) : rgb(0xe324d6));
}

// clear_background clears nothing itself; BlockArt::paint uses it to switch wrapping off.
struct Entry {
    Painter paint;
    bool clear_background;
};

const std::map<std::string, Entry, std::less<>>& table() {
    // Built on the first call and shared afterwards; C++ runs this initialiser once even if
    // several threads arrive together.
    static const std::map<std::string, Entry, std::less<>> t = [] {
        std::map<std::string, Entry, std::less<>> m{
            {"STONE", {paint_stone, false}},
            {"GRASS_BLOCK", {paint_grass_block, false}},
            {"DIRT", {[](const Ctx& c, Canvas& cv) { paint_dirt(c, cv); }, false}},
            {"COBBLESTONE", {paint_cobblestone, false}},
            {"PLANKS_OAK", {paint_planks, false}},
            {"SAPLING_OAK", {paint_sapling, true}},
            {"BEDROCK", {paint_bedrock, false}},
            {"SAND", {paint_sand, false}},
            {"GRAVEL", {paint_gravel, false}},
            {"GOLD_ORE", {paint_gold_ore, false}},
            {"IRON_ORE", {paint_iron_ore, false}},
            {"COAL_ORE", {paint_coal_ore, false}},
            {"LOG_OAK", {paint_log, false}},
            {"LEAVES", {paint_leaves, true}},
            {"GLASS", {paint_glass, true}},
            {"LAPIS_ORE", {paint_lapis_ore, false}},
            {"DIAMOND_ORE", {paint_diamond_ore, false}},
            {"SANDSTONE", {paint_sandstone, false}},
            {"WOOL", {paint_wool, false}},
            {"CRAFTING_TABLE", {paint_crafting_table, false}},
            {"FARM_LAND", {paint_farm_land, false}},
            {"TORCH", {paint_torch, true}},
            {"LADDER", {paint_ladder, true}},
            {"SIGN", {paint_sign, true}},
            {"REEDS", {paint_reeds, true}},
            {"DANDELION", {paint_dandelion, true}},
            {"ROSE", {paint_rose, true}},
            {"STONE_BRICKS", {paint_stone_bricks, false}},
            {"GOLD_BLOCK", {paint_gold_block, false}},
            {"IRON_BLOCK", {paint_iron_block, false}},
            {"DIAMOND_BLOCK", {paint_diamond_block, false}},
            {"LAPIS_BLOCK", {paint_lapis_block, false}},
            {"COAL_BLOCK", {paint_coal_block, false}},
            {"MISSING_TEXTURE", {paint_missing, false}},
        };
        // s is captured by value because the painters run after the loop has ended.
        for (int s = 0; s < 8; ++s)
            m.emplace("WHEAT_STAGE_" + std::to_string(s), Entry{[s](const Ctx& c, Canvas& cv) { paint_wheat(c, cv, s); }, true});
        return m;
    }();
    return t;
}

// 32-bit FNV-1a, which relies on unsigned overflow wrapping. Unlike std::hash its result is fixed
// across platforms and runs, so an unknown name keeps its salt and tint.
std::uint32_t name_hash(std::string_view s) {
    std::uint32_t h = 2166136261U;
    // The cast matters where char is signed: a byte above 127 would otherwise be negative and
    // change the hash.
    for (char ch : s) h = (h ^ static_cast<unsigned char>(ch)) * 16777619U;
    return h;
}

}  // namespace

// False doesn't mean that paint fails, only that it would fall back to tinted stone.
bool BlockArt::knows(const std::string& name) { return table().count(name) > 0; }

Image BlockArt::paint(const std::string& name) const {
    const Ctx ctx{style_, noise_};
    const auto it = table().find(name);
    if (it == table().end()) {
        Canvas cv(N, N, {}, true);
        // The hash serves as salt too, so unknown blocks can differ in pattern as well as in tint.
        stone_fill(ctx, cv, name_hash(name));
        // Bit 6 of each channel is cleared and then set, so none falls below 0x40 and the multiply
        // can't black out the stone: 0x00 becomes 0x40, and 0x95 becomes 0xd5.
        const Rgba tint = color::rgb(0x404040 | (name_hash(name) & 0xbfbfbf));
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) cv.set(x, y, color::mix(cv.get(x, y), color::multiply(cv.get(x, y), tint), 0.7));
        return cv.take();
    }
    // Filled blocks wrap so their patterns cross the edges; clear ones stay inside.
    Canvas cv(N, N, {}, !it->second.clear_background);
    it->second.paint(ctx, cv);
    return cv.take();
}

}  // namespace stratum
